#include "gameplay/play_scene_display.h"

#include "board/board.h"
#include "board/play_scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/ui_target.h"
#include "gameplay/ui_top.h"
#include "presentation/popup_opener.h"
#include "presentation/popup_templates.h"
#include "presentation/ui_kit.h"
#include "presentation/ui_settings.h"

namespace {

using engine::Vec2;

// Canvas layout (720 x 1280, origin at the centre, y up). A 9 x 9 board reaches up to y = 250.
constexpr float kBarY = 540;         // the top bar, 200 high
constexpr float kGoalsY = 345;       // the goal panel between the bar and the board
constexpr float kProgressX = 40, kProgressY = 495, kProgressWidth = 400;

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
  engine::GameObject* bar = MakeImage(canvas, "TopBar", "UI/top_bar", {0, kBarY}, {720, 200})->gameObject;
  auto* top = bar->AddComponent<UITop>();
  top->levelText = MakeText(bar, "LevelText", "Level", {-250, 62}, {200, 44}, 30, kCream);
  MakeText(bar, "MovesLabel", "Moves", {-250, 20}, {200, 36}, 26, kCream);
  top->movesText = MakeText(bar, "MovesText", "0", {-250, -35}, {200, 70}, 62, kCream);
  MakeText(bar, "ScoreLabel", "Score", {kProgressX - 80, 62}, {160, 40}, 26, kCream);
  top->scoreText = MakeText(bar, "ScoreText", "0", {kProgressX + 60, 62}, {220, 48}, 40, kCream);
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
                          {x, barAt.y}, {48, 48});
  }
  top->cake = MakeImage(bar, "Cake", "", {290, 0}, {140, 140});
  return top;
}

UITarget* BuildGoalPanel(engine::GameObject* canvas, Board& board) {
  using namespace ui_kit;
  engine::GameObject* panel = canvas->world().CreateObject("TargetPanel", canvas);
  panel->transform.localPosition = {0, kGoalsY, 0};
  auto* goals = panel->AddComponent<UITarget>();
  engine::Image** images[] = {&goals->target1, &goals->target2, &goals->target3, &goals->target4};
  engine::Text** amounts[] = {&goals->target1Amount, &goals->target2Amount, &goals->target3Amount, &goals->target4Amount};
  engine::Image** ticks[] = {&goals->target1Tick, &goals->target2Tick, &goals->target3Tick, &goals->target4Tick};
  engine::GameObject** icons[] = {&board.target1, &board.target2, &board.target3, &board.target4};
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    engine::Image* slot = MakeImage(panel, "Target" + n, "UI/button_round", {-210.f + 140.f * k, 0}, {124, 124});
    *images[k] = MakeImage(slot->gameObject, "Image", "", {0, 14}, {76, 76});
    *amounts[k] = MakeText(slot->gameObject, "Amount", "0", {0, -40}, {110, 38}, 32, kInk);
    *ticks[k] = MakeImage(slot->gameObject, "Tick", "UI/icon_tick", {34, -34}, {46, 46});
    (*ticks[k])->gameObject->SetActive(false);
    *icons[k] = (*images[k])->gameObject;  // where the flying goal icons land
  }
  return goals;
}

void BuildSettingsButton(engine::GameObject* canvas) {
  engine::GameObject* holder = canvas->world().CreateObject("Settings", canvas);
  auto* settings = holder->AddComponent<UISettings>();
  settings->settingsPopup = AddPopupOpener(*holder, PopupPrefabs::SettingsPopup);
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

void BuildFullPlayScene(engine::World& world, const std::string& mapScene) {
  RegisterPopupTemplates(world, {mapScene});
  BuildPlayScene(world);
  engine::GameObject* boardObject = world.Find("Board");
  if (auto* board = boardObject ? boardObject->GetComponent<Board>() : nullptr) BuildPlaySceneDisplay(world, *board);
}
