#include "progress/map_scene_builder.h"

#include "core/configure.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "progress/life.h"
#include "progress/life_popup.h"
#include "progress/map_layout.h"
#include "progress/map_rewards.h"
#include "progress/map_scene.h"
#include "progress/ui_booster_popup.h"
#include "progress/ui_level.h"
#include "progress/ui_level_popup.h"
#include "ui/animated_button.h"
#include "ui/popup_opener.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

const std::string kLevelPopup = "Prefabs/Popups/LevelPopup";
const std::string kLuckySpinPopup = "Prefabs/Popups/LuckySpinPopup";
constexpr float kSideButtonSize = 100, kSideButtonPitch = 120;
static_assert(kSideButtonSize <= map_layout::kSideColumnWidth);
constexpr engine::Color kNumberOutline{0.25f, 0.12f, 0.04f, 1};

float CanvasHeightOf(const engine::World& world) {
  const engine::Camera& camera = world.camera();
  return camera.screenWidth > 0 ? static_cast<float>(camera.screenHeight) / camera.screenWidth * 720.f : 1280.f;
}

void BuildLevelButton(GameObject* levels, int level) {
  engine::World& world = levels->world();
  const float y = map_layout::LevelY(level);
  engine::Image* face =
      MakeImage(levels, "Level" + std::to_string(level), "UI/level_button", {map_layout::RoadX(y), y},
                {map_layout::kLevelButtonSize, map_layout::kLevelButtonSize});
  face->raycastTarget = true;
  GameObject* o = face->gameObject;
  o->keepsChildrenNear = true;  // its number and stars: a long map walks only the buttons in view
  auto* press = o->AddComponent<AnimatedButton>();
  press->clickOnRelease = true;  // a drag begun on a button scrolls the strip
  AddDefaultButtonAnimation(*o);
  auto* button = o->AddComponent<UILevel>();
  button->background = face;
  button->button = o;
  button->openedBackgroundSprite = "UI/level_button";
  button->currentBackgroundSprite = "UI/level_button_current";
  button->lockedBackgroundSprite = "UI/level_button_locked";
  button->starGoldSprite = "Prefabs/PlayScene/UI/StarGold";
  button->starGreySprite = "Prefabs/PlayScene/UI/StarGrey";
  // Light numbers with a dark outline: readable on the cookie, the pink and the grey faces alike.
  button->number = MakeText(o, "number", "", {0, 2}, {100, 56}, 44, kCream);
  button->number->outlineWidth = 3.5f;
  button->number->outlineColor = kNumberOutline;
  engine::Image** stars[] = {&button->star1, &button->star2, &button->star3};
  for (int k = 0; k < 3; ++k)
    *stars[k] = MakeImage(o, "star" + std::to_string(k + 1), button->starGreySprite,
                          {(k - 1) * 38.f, -58.f - (k == 1 ? 8.f : 0.f)}, {42, 42});
  button->levelPopup = AddPopupOpener(*o, kLevelPopup);
  press->onClick().AddListener([button] { button->LevelClick(); });
  (void)world;
}

// The strip: tiles of painted ground with the road, the level buttons along it and the marker.
GameObject* BuildStrip(GameObject* canvas, float canvasHeight, int maxLevel, engine::ScrollView** view) {
  engine::World& world = canvas->world();
  GameObject* viewport = world.CreateObject("ScrollView", canvas);
  viewport->transform.localPosition = {0, -canvasHeight * 0.5f, 0};
  viewport->size = {720, canvasHeight};
  GameObject* content = world.CreateObject("ScrollContent", viewport);
  const int tiles = map_layout::TileCount(maxLevel);
  for (int j = 0; j < tiles; ++j) {
    const float y = map_layout::kTileHeight * (j + 0.5f);
    // The ground with the road on it; it takes the presses that start a drag.
    // A little taller than its pitch: tiles meeting between two pixels leave no seam.
    MakeImage(content, "Ground" + std::to_string(j), "UI/map_tile", {0, y}, {720, map_layout::kTileHeight + 4})
        ->raycastTarget = true;
  }
  GameObject* levels = world.CreateObject("Levels", content);
  // Child k is level k: the first child stands for no level.
  world.CreateObject("Level0", levels)->SetActive(false);
  for (int level = 1; level <= maxLevel; ++level) BuildLevelButton(levels, level);
  // The player's marker; the current level's button puts it above itself.
  MakeImage(content, "Person", "Prefabs/Items/gingerbread_generic", {0, map_layout::kFirstLevelY + 80}, {84, 84});

  auto* scroll = viewport->AddComponent<engine::ScrollView>();
  scroll->content = content;
  scroll->maxY = 0;
  scroll->minY = std::min(0.f, canvasHeight - map_layout::StripLength(maxLevel));
  *view = scroll;
  return content;
}

void BuildTopBar(GameObject* canvas, float canvasHeight, MapScene& map) {
  engine::World& world = canvas->world();
  engine::Image* bar =
      MakeImage(canvas, "TopBar", "", {0, canvasHeight * 0.5f - 60}, {720, 120}, {0.35f, 0.2f, 0.09f, 0.88f});
  bar->raycastTarget = true;  // a press on the bar does not drag the strip
  GameObject* top = bar->gameObject;

  // The lives bar: the heart with the count on it, the countdown beside it; a tap opens the popup.
  engine::Image* lifeFace = MakeImage(top, "LifeBar", "UI/icon_heart", {-290, 0}, {96, 96});
  lifeFace->raycastTarget = true;
  GameObject* lifeBar = lifeFace->gameObject;
  auto* life = lifeBar->AddComponent<Life>();
  // The count on a cream plate, as the goal counts in a level: the heart's bright middle is too
  // light for cream letters and its red too dark for brown ones.
  MakeImage(lifeBar, "CountPlate", "UI/count_plate", {0, 0}, {62, 42});
  life->lifeText = MakeText(lifeBar, "lifeText", "", {0, 2}, {80, 50}, 34, kInk);
  life->timerText = MakeText(lifeBar, "timerText", "", {115, 0}, {140, 50}, 34, kCream);
  auto* lifeButton = lifeBar->AddComponent<AnimatedButton>();
  AddDefaultButtonAnimation(*lifeBar);
  lifeButton->onClick().AddListener([&map] { map.LifeButtonClick(); });

  MakeImage(top, "StarIcon", "Prefabs/PlayScene/UI/StarGold", {-10, 0}, {70, 70});
  map.starText = MakeText(top, "starText", "", {85, 0}, {130, 50}, 36, kCream);
  map.starText->alignment = engine::Text::Align::Left;
  MakeImage(top, "CoinIcon", "UI/icon_coin", {190, 0}, {64, 64});
  // Clear of the screen's edge; a balance of six digits gets smaller instead of a second line.
  map.coinText = MakeText(top, "coinText", "", {280, 0}, {110, 50}, 36, kCream);
  map.coinText->alignment = engine::Text::Align::Left;
  map.coinText->shrinkToFit = true;
  (void)world;
}

void BuildSideButtons(GameObject* canvas, float canvasHeight, MapScene& map) {
  GameObject* column = canvas->world().CreateObject("SideButtons", canvas);
  column->transform.localPosition = {map_layout::kSideColumnX, canvasHeight * 0.5f - 200, 0};
  AddMapSideButton(canvas->world(), "SettingsButton", "UI/icon_settings", [&map] { map.SettingsButtonClick(); });
  AddMapSideButton(canvas->world(), "LuckySpinButton", "UI/icon_wheel", [&map] { map.LuckySpinButtonClick(); });
  AddMapSideButton(canvas->world(), "QuitButton", "UI/icon_close", [&map] { map.AreYouSure(); });
}

}  // namespace

AnimatedButton* AddMapSideButton(engine::World& world, const std::string& name, const std::string& icon,
                                 std::function<void()> onClick) {
  GameObject* column = world.Find("SideButtons");
  if (!column) return nullptr;
  const float y = -kSideButtonPitch * static_cast<float>(column->children().size());
  return MakeButton(column, name, "UI/button_round", {0, y}, {kSideButtonSize, kSideButtonSize}, "", std::move(onClick),
                    icon);
}

void BuildMapScene(engine::World& world) {
  const int maxLevel = std::max(Configure::instance ? Configure::instance->maxLevel : 1, 1);
  const float canvasHeight = CanvasHeightOf(world);

  GameObject* canvas = MakeCanvas(world);
  engine::ScrollView* scroll = nullptr;
  GameObject* content = BuildStrip(canvas, canvasHeight, maxLevel, &scroll);

  // The controller comes after the buttons, so that their statuses are set when it first runs.
  GameObject* holder = world.CreateObject("MapScene", canvas);
  auto* map = holder->AddComponent<MapScene>();
  map->canvasHeight = canvasHeight;
  map->scrollContent = content;
  map->scrollView = scroll;
  map->levels = world.Find("Levels");
  map->levelPopup = AddPopupOpener(*holder, kLevelPopup);
  map->lifePopup = AddPopupOpener(*holder, PopupPrefabs::LifePopup);
  map->luckySpinPopup = AddPopupOpener(*holder, kLuckySpinPopup);
  map->settingsPopup = AddPopupOpener(*holder, PopupPrefabs::SettingsPanel);
  map->areYouSure = AddPopupOpener(*holder, PopupPrefabs::AreYouSure);

  BuildTopBar(canvas, canvasHeight, *map);
  BuildSideButtons(canvas, canvasHeight, *map);
  AnimatedButton* found = MakeButton(canvas, "FoundTargetButton", "UI/button_round",
                                     {-map_layout::kSideColumnX, -canvasHeight * 0.5f + 110}, {110, 110}, "",
                                     [map] { map->FoundTargetButtonClick(); }, "Prefabs/Items/gingerbread_generic");
  map->foundTarget = found->gameObject;

  // The chest and the daily reward in the left column; their coins fly to the top bar's coin.
  GameObject* coinIcon = map->coinText->gameObject->parent()->FindChild("CoinIcon");
  BuildMapRewards(*canvas, coinIcon, map->coinText, MapRewardsLayout::Below(canvasHeight));
}

void RegisterProgressPopups(engine::World& world, const std::string& playScene) {
  RegisterLifePopupTemplate(world);
  RegisterBoosterPopupTemplates(world);
  RegisterLevelPopupTemplates(world, playScene);
  RegisterRewardTemplates(world);
}
