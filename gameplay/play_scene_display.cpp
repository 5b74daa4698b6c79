#include "gameplay/play_scene_display.h"

#include "board/board.h"
#include "board/play_scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/board_guide.h"
#include "gameplay/booster.h"
#include "gameplay/goal_panel_tap.h"
#include "gameplay/tutorial_hand.h"
#include "gameplay/ui_target.h"
#include "gameplay/ui_top.h"
#include "level/level_loader.h"
#include "ui/back_key.h"
#include "ui/popup_opener.h"
#include "ui/settings_button.h"
#include "ui/ui_kit.h"

namespace {

using engine::Vec2;

// Canvas layout (720 x 1280, origin at the centre, y up). A 9 x 9 board reaches up to y = 250.
constexpr float kBarY = 540;         // the top bar, 200 high
constexpr float kGoalsY = 345;       // the goal panel between the bar and the board
constexpr float kProgressX = 0, kProgressY = 488, kProgressWidth = 460;

void BuildBackground(engine::World& world) {
  // Behind the board, so a world sprite on the lowest layer rather than a canvas picture.
  engine::GameObject* bg = world.CreateObject("Background");
  auto* sprite = bg->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "UI/play_bg";
  sprite->sortingLayer = "Background";
  const float height = 2 * world.camera().orthographicSize;
  sprite->drawSize = {height * 720.f / 1280.f, height};
}

UITop* BuildTopBar(engine::GameObject* canvas) {
  using namespace ui_kit;
  // The bar's picture has three light panels: moves on the left, level and score in the middle,
  // the stars won so far and the cake they bake on the right; the progress bar runs along the
  // bar's lower edge. Every number has its caption above it.
  engine::GameObject* bar = MakeImage(canvas, "TopBar", "UI/top_bar", {0, kBarY}, {720, 200})->gameObject;
  auto* top = bar->AddComponent<UITop>();
  constexpr float kPanelY = 24, kSide = 239;
  MakeText(bar, "MovesLabel", "Moves", {-kSide, kPanelY + 36}, {190, 36}, 28, kInk);
  top->movesText = MakeText(bar, "MovesText", "0", {-kSide, kPanelY - 14}, {190, 70}, 64, kTitle);
  top->levelText = MakeText(bar, "LevelText", "Level", {0, kPanelY + 41}, {200, 34}, 28, kInk);
  MakeText(bar, "ScoreLabel", "Score", {0, kPanelY + 13}, {200, 26}, 22, kInk);
  top->scoreText = MakeText(bar, "ScoreText", "0", {0, kPanelY - 22}, {200, 46}, 42, kTitle);
  top->scoreText->shrinkToFit = true;  // a long score stays on its one line in the panel
  top->starsText = MakeText(bar, "StarsText", "", {kSide, kPanelY + 40}, {190, 32}, 26, kInk);
  top->cake = MakeImage(bar, "Cake", "", {kSide, kPanelY - 16}, {84, 84});
  const Vec2 barAt{kProgressX, kProgressY - kBarY};
  MakeImage(bar, "ProgressBack", "UI/progress_back", barAt, {kProgressWidth, 30});
  top->progess = MakeImage(bar, "Progress", "UI/progress_fill", barAt, {kProgressWidth, 30});
  top->progess->fillMethod = engine::Image::FillMethod::Horizontal;
  top->progess->fillAmount = 0;
  engine::Image** stars[] = {&top->progressStar1, &top->progressStar2, &top->progressStar3};
  const float marks[] = {top->progress1, top->progress2, top->progress3};
  for (int k = 0; k < 3; ++k) {
    const float x = kProgressX - kProgressWidth / 2 + marks[k] * kProgressWidth;
    *stars[k] = MakeImage(bar, "ProgressStar" + std::to_string(k + 1), "Prefabs/PlayScene/UI/StarGrey",
                          {x, barAt.y}, {46, 46});
  }
  return top;
}

UITarget* BuildGoalPanel(engine::GameObject* canvas, Board& board) {
  using namespace ui_kit;
  engine::GameObject* panel = canvas->world().CreateObject("TargetPanel", canvas);
  panel->transform.localPosition = {0, kGoalsY, 0};
  auto* goals = panel->AddComponent<UITarget>();
  // An unseen surface over the slots, so a tap anywhere on the goals reopens the goal popup.
  panel->size = {580, 150};
  panel->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0};
  panel->AddComponent<GoalPanelTap>()->board = &board;
  engine::Image** images[] = {&goals->target1, &goals->target2, &goals->target3, &goals->target4};
  engine::Text** amounts[] = {&goals->target1Amount, &goals->target2Amount, &goals->target3Amount, &goals->target4Amount};
  engine::Image** ticks[] = {&goals->target1Tick, &goals->target2Tick, &goals->target3Tick, &goals->target4Tick};
  engine::GameObject** icons[] = {&board.target1, &board.target2, &board.target3, &board.target4};
  // The slots the level uses sit side by side in the middle; the panel hides the others.
  int used[4] = {-1, -1, -1, -1}, count = 0;
  if (const LevelLoader* level = LevelLoader::instance) {
    const TARGET_TYPE types[] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    for (int k = 0; k < 4; ++k)
      if (static_cast<int>(types[k]) >= 2 && static_cast<int>(types[k]) <= 13) used[k] = count++;
  }
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    const float x = used[k] >= 0 ? (used[k] - (count - 1) * 0.5f) * 140.f : -210.f + 140.f * k;
    engine::Image* slot = MakeImage(panel, "Target" + n, "UI/button_round", {x, 0}, {124, 124});
    *images[k] = MakeImage(slot->gameObject, "Image", "", {0, 10}, {76, 76});
    // The number sits on a cream plate of its own: dark ink on the orange would be hard to read.
    engine::Image* plate = MakeImage(slot->gameObject, "CountPlate", "UI/count_plate", {0, -50}, {92, 40});
    *amounts[k] = MakeText(plate->gameObject, "Amount", "0", {0, 1}, {84, 36}, 30, kInk);
    *ticks[k] = MakeImage(plate->gameObject, "Tick", "UI/icon_tick", {0, 2}, {44, 44});
    (*ticks[k])->gameObject->SetActive(false);
    *icons[k] = (*images[k])->gameObject;  // where the flying goal icons land
  }
  return goals;
}

void BuildSettingsButton(engine::GameObject* canvas) {
  engine::GameObject* holder = canvas->world().CreateObject("Settings", canvas);
  auto* settings = holder->AddComponent<UISettings>();
  settings->settingsPopup = AddPopupOpener(*holder, PopupPrefabs::SettingsPopup);
  // The back key opens the same popup when nothing else is open.
  holder->AddComponent<PlaySceneBackKey>()->settings = settings;
  ui_kit::MakeButton(holder, "SettingsButton", "UI/button_round", {-300, -575}, {100, 100}, "",
                     [settings] { settings->SettingsClick(); }, "UI/icon_settings");
}

}  // namespace

void BuildPlaySceneDisplay(engine::World& world, Board& board) {
  BuildBackground(world);
  engine::GameObject* canvas = ui_kit::MakeCanvas(world);
  board.UITop = BuildTopBar(canvas);
  board.UITarget = BuildGoalPanel(canvas, board);
  BuildSettingsButton(canvas);
  Booster* booster = BuildBoosterBar(canvas, board);
  AddTutorialHand(world, board);
  AddBoardGuides(world, board, booster);
  engine::GameObject& owner = *board.gameObject;
  board.targetPopup = AddPopupOpener(owner, PopupPrefabs::TargetPopup);
  board.completedPopup = AddPopupOpener(owner, PopupPrefabs::CompletedPopup);
  board.winPopup = AddPopupOpener(owner, PopupPrefabs::WinPopup);
  board.losePopup = AddPopupOpener(owner, PopupPrefabs::LosePopup);
  board.noMatchesPopup = AddPopupOpener(owner, PopupPrefabs::NoMatchesdPopup);
  board.plus5MovesPopup = AddPopupOpener(owner, PopupPrefabs::Plus5MovesPopup);
  board.amazingPopup = AddPopupOpener(owner, PopupPrefabs::AmazingPopup);
  board.excellentPopup = AddPopupOpener(owner, PopupPrefabs::ExcellentPopup);
  board.greatPopup = AddPopupOpener(owner, PopupPrefabs::GreatPopup);
}

void BuildFullPlayScene(engine::World& world) {
  BuildPlayScene(world);
  engine::GameObject* boardObject = world.Find("Board");
  if (auto* board = boardObject ? boardObject->GetComponent<Board>() : nullptr) BuildPlaySceneDisplay(world, *board);
}
