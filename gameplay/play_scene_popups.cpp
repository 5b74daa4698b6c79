#include "gameplay/play_scene_popups.h"

#include <functional>
#include <utility>

#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/ui_lose_popup.h"
#include "gameplay/ui_win_popup.h"
#include "level/level_loader.h"
#include "ui/animated_button.h"
#include "ui/popup_opener.h"
#include "ui/popup_templates.h"
#include "ui/transition.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

SceneTransition* AddMapTransition(GameObject& root, const std::string& mapScene) {
  auto* toMap = root.AddComponent<SceneTransition>();
  toMap->scene = mapScene;
  return toMap;
}

// The goal popup: the level's goal text, as large as it fits.
void BuildGoalPopup(GameObject& root, const std::string& text) {
  constexpr Vec2 kBox{500, 300};
  GameObject* panel = MakePopupPanel(root, 580, 500, "Goals");
  MakeText(panel, "Text", text, {0, -40}, kBox, ui_kit::FittingFontSize(text, kBox, 44, 24));
}

}  // namespace

void BuildWinPopup(GameObject& root, const std::string& mapScene) {
  GameObject* panel = MakePopupPanel(root, 600, 700, "Well done!");
  auto* win = root.AddComponent<UIWinPopup>();
  win->levelText = MakeText(panel, "levelText", "", {0, 195}, {500, 56}, 40);
  // Grey marks stay behind; the gold stars appear over them one by one.
  engine::Image** stars[] = {&win->star1, &win->star2, &win->star3};
  for (int k = 0; k < 3; ++k) {
    const Vec2 at{(k - 1) * 150.f, 75 + (k == 1 ? 30.f : 0.f)};
    MakeImage(panel, "star" + std::to_string(k + 1) + "Mark", "Prefabs/PlayScene/UI/StarGrey", at, {120, 120});
    *stars[k] = MakeImage(panel, "star" + std::to_string(k + 1), "Prefabs/PlayScene/UI/StarGold", at, {120, 120});
  }
  MakeText(panel, "ScoreLabel", "Score", {0, -28}, {300, 40}, 28);
  win->scoreText = MakeText(panel, "scoreText", "", {0, -70}, {500, 60}, 50, kTitle);
  // The bonus: the amount in the middle with a coin before it; a win without a bonus shows its
  // text alone.
  win->bonusCoin = MakeImage(panel, "BonusCoin", "UI/icon_coin", {-50, -140}, {44, 44});
  win->bonusText = MakeText(panel, "bonusText", "", {0, -140}, {520, 50}, 30);
  win->toMap = AddMapTransition(root, mapScene);
  MakeButton(panel, "MapButton", "UI/button_blue", {-132, -250}, {250, 90}, "Map", [win] { win->MapClick(); },
             "UI/icon_home");
  AnimatedButton* next = MakeButton(panel, "NextButton", "UI/button_green", {132, -250}, {250, 90}, "",
                                    [win] { win->NextLevelClick(); });
  win->buttonText = MakeText(next->gameObject, "buttonText", "Next level", {0, 8}, {220, 56}, 36, kCream);
}

namespace {

// A button with a label on the left and a coin with the price on the right; returns the price text.
engine::Text* MakePaidButton(GameObject* panel, const std::string& name, const std::string& sprite, Vec2 at,
                             const std::string& label, const std::string& priceName, std::function<void()> onClick,
                             AnimatedButton** button) {
  *button = MakeButton(panel, name, sprite, at, {440, 110}, "", std::move(onClick));
  GameObject* face = (*button)->gameObject;
  MakeText(face, "Label", label, {-70, 11}, {260, 60}, 38, kCream);
  MakeImage(face, "Coin", "UI/icon_coin", {95, 11}, {50, 50});
  return MakeText(face, priceName, "", {158, 11}, {90, 56}, 38, kCream);
}

}  // namespace

void BuildLosePopup(GameObject& root, const std::string& mapScene) {
  GameObject* panel = MakePopupPanel(root, 600, 860, "Out of moves");
  auto* lose = root.AddComponent<UILosePopup>();
  MakeText(panel, "Text", "Still to go:", {0, 280}, {480, 50}, 34);
  // The goals with what is left of each, so the offers below can be weighed.
  lose->goalsLeft = panel->world().CreateObject("GoalsLeft", panel);
  lose->goalsLeft->transform.localPosition = {0, 185, 0};
  // The balance, so that a dimmed offer explains itself.
  engine::Text* balance = MakeText(panel, "BalanceLabel", "Your coins", {-80, 85}, {240, 44}, 30);
  balance->alignment = engine::Text::Align::Right;
  MakeImage(panel, "BalanceCoin", "UI/icon_coin", {70, 85}, {40, 40});
  lose->coinText = MakeText(panel, "coinText", "", {255, 85}, {320, 44}, 32);
  lose->coinText->alignment = engine::Text::Align::Left;
  lose->toMap = AddMapTransition(root, mapScene);
  lose->keepCost = MakePaidButton(panel, "KeepPlayingButton", "UI/button_green", {0, -10}, "+5 moves", "keepCost",
                                  [lose] { lose->KeepPlayingBtn(); }, &lose->keepButton);
  lose->skipCost = MakePaidButton(panel, "SkipButton", "UI/button_orange", {0, -135}, "Skip level", "skipCost",
                                  [lose] { lose->SkipButtonClick(); }, &lose->skipButton);
  MakeButton(panel, "ReplayButton", "UI/button_blue", {-132, -270}, {250, 90}, "Replay",
             [lose] { lose->ReplayButtonClick(); }, "UI/icon_replay");
  MakeButton(panel, "ExitButton", "UI/button_red", {132, -270}, {250, 90}, "Leave",
             [lose] { lose->ExitButtonClick(); }, "UI/icon_home");
}

void RegisterPlayScenePopups(engine::World& world, const std::string& mapScene) {
  auto& r = world.resources();
  // The goal popup says the level's own goal text, read when it opens.
  r.RegisterTemplate(PopupPrefabs::TargetPopup, [](GameObject& o) {
    const LevelLoader* level = LevelLoader::instance;
    const bool own = level && level->IsLoaded() && !level->targetText.empty();
    BuildGoalPopup(o, own ? level->targetText : "Meet every goal before the moves run out!");
  });
  RegisterBannerPopup(world, PopupPrefabs::CompletedPopup, "Goals complete!", "UI/button_green", 0.6f);
  RegisterNoticePopup(world, PopupPrefabs::NoMatchesdPopup, "No more moves", "Shuffling the cookies...");
  RegisterNoticePopup(world, PopupPrefabs::Plus5MovesPopup, "+5 moves", "Five more moves to play this level",
                      "UI/booster_five_moves");
  // Praise comes during play: the board behind stays in view.
  RegisterBannerPopup(world, PopupPrefabs::AmazingPopup, "Amazing!", "UI/button_orange", 0.2f);
  RegisterBannerPopup(world, PopupPrefabs::ExcellentPopup, "Excellent!", "UI/button_blue", 0.2f);
  RegisterBannerPopup(world, PopupPrefabs::GreatPopup, "Great!", "UI/button_red", 0.2f);
  r.RegisterTemplate(PopupPrefabs::WinPopup, [mapScene](GameObject& o) { BuildWinPopup(o, mapScene); });
  r.RegisterTemplate(PopupPrefabs::LosePopup, [mapScene](GameObject& o) { BuildLosePopup(o, mapScene); });
}
