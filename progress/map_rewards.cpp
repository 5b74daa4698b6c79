#include "progress/map_rewards.h"

#include "core/settings.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/collecting_effect_controller.h"
#include "progress/chest.h"
#include "progress/daily_rewards.h"
#include "progress/get_coins_to_watch_ad.h"
#include "progress/lucky_spin_popup.h"
#include "progress/map_layout.h"
#include "ui/animated_button.h"
#include "ui/back_key.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

namespace {

// The upper limit for both configured waits; the chest counts in milliseconds, so its limit is
// this times 1000.
constexpr float kWeekSeconds = 7 * 24 * 3600;

// Adds a new source on each call and loads its clip without playing it; the component that
// receives the source decides when it sounds.
engine::AudioSource* AddSound(GameObject& owner, const std::string& clip) {
  auto* source = owner.AddComponent<engine::AudioSource>();
  source->clip = owner.world().resources().LoadClip(clip);
  return source;
}

// The holder and the pop position are separate children of the canvas, so the place the coins
// burst from can be moved without moving the effect. A null counter is stored as it is.
CollectingEffectController* BuildCollectingEffect(GameObject& canvas, GameObject* coinCounter) {
  engine::World& world = canvas.world();
  GameObject* holder = world.CreateObject("CollectingEffect", &canvas);
  auto* effect = holder->AddComponent<CollectingEffectController>();
  effect->_playSoundMode = PLAY_SOUND_MODE::AT_THE_END;
  effect->_expansionMode = EXPANSION_MODE::EXPLOSION;
  effect->_itemDisplayer = coinCounter;
  effect->_popPosition = world.CreateObject("PopPosition", &canvas);
  effect->_itemPrefab = kCollectingCoinPrefab;
  effect->_audioSource = AddSound(*holder, "coinCollect");
  return effect;
}

Chest* BuildChest(GameObject& canvas, Vec2 at, engine::Text* coinLabel) {
  engine::World& world = canvas.world();
  const Settings& settings = Settings::Of(world);
  // As wide as the side column (the picture's own proportion), so it keeps clear of the road.
  AnimatedButton* button = MakeButton(&canvas, "ChestButton", "UI/chest_closed", at, {120, 109}, "", {});
  GameObject* o = button->gameObject;
  auto* chest = o->AddComponent<Chest>();
  chest->msToWait = settings.Float("Chest", "msToWait", chest->msToWait, 0, kWeekSeconds * 1000);
  chest->switchSprites = {"UI/chest_closed", "UI/chest_open"};
  chest->switchImage = o->GetComponent<engine::Image>();
  chest->chestBtn = button;
  chest->chest_open = world.resources().LoadClip("chestOpen");
  chest->_popSound = AddSound(*o, "coinCollect");
  chest->currentCoins_txt = coinLabel;
  engine::Image* plate = MakeImage(o, "TimerPlate", "UI/white", {0, -72}, {124, 40}, {0.25f, 0.12f, 0.04f, 0.8f});
  chest->chestTimer = MakeText(plate->gameObject, "chestTimer", "", {0, 0}, {118, 36}, 26, kCream);
  // "2h 59m 55s" is wider than the plate at this size; digits are all one width, so the
  // countdown keeps one size as it runs.
  chest->chestTimer->shrinkToFit = true;
  // Dark brown: gold and orange letters were lost on the map's light green.
  chest->deltaCoins_txt = MakeText(o, "deltaCoins_txt", "", {0, 84}, {120, 56}, 48, kInk);
  chest->deltaCoins_txt->gameObject->SetActive(false);
  return chest;
}

DailyRewards* BuildDailyRewards(GameObject& canvas, Vec2 at, GameObject*& panelOut) {
  engine::World& world = canvas.world();
  const Settings& settings = Settings::Of(world);
  AnimatedButton* button = MakeButton(&canvas, "DailyRewardButton", "UI/button_round", at, {120, 120}, "", {});
  GameObject* o = button->gameObject;
  MakeImage(o, "Icon", "UI/icon_gift", {0, 6}, {88, 88});
  // On a dark plate like the chest's timer: the map's light green shows through round the button.
  MakeImage(o, "CaptionPlate", "UI/white", {0, -80}, {110, 40}, {0.25f, 0.12f, 0.04f, 0.8f});
  MakeText(o, "Caption", "Daily", {0, -78}, {110, 40}, 28, kCream);
  auto* daily = o->AddComponent<DailyRewards>();
  daily->rewardsDB = RewardsDatabase::Load(world);
  daily->nextRewardDelay =
      settings.Float("DailyRewards", "nextRewardDelay", static_cast<float>(daily->nextRewardDelay), 0, kWeekSeconds);
  daily->checkForRewardDelay = settings.Float("DailyRewards", "checkForRewardDelay", daily->checkForRewardDelay, 0.1f, 3600);
  daily->coinSound = AddSound(*o, "coinAdd");
  daily->rewardsNotification = MakeImage(o, "rewardsNotification", "UI/notification_mark", {44, 44}, {40, 40})->gameObject;
  daily->rewardsNotification->SetActive(false);

  // Behind the panel while it is open: the map dimmed, as under every dialog, and a tap on it
  // closes the panel instead of reaching the map's buttons.
  engine::Image* shade =
      MakeImage(&canvas, "DailyRewardShade", "", {0, 0}, {720, 2600}, {10 / 255.f, 10 / 255.f, 10 / 255.f, 0.6f});
  shade->raycastTarget = true;
  // The panel: shown and hidden by the button, kept on the canvas so the checks run while it is hidden.
  engine::Image* panel = MakeImage(&canvas, "DailyRewardPanel", "UI/panel", {0, 60}, {560, 640});
  panel->raycastTarget = true;
  GameObject* p = panel->gameObject;
  p->AddComponent<BackKeyDialog>();  // the back key presses its close button while it is shown
  MakeText(p, "Title", "Daily Reward", {0, 240}, {420, 70}, 48, kTitle);
  daily->rewardImage = MakeImage(p, "rewardImage", daily->iconCoinsSprite, {-60, 110}, {120, 120});
  daily->rewardAmountText = MakeText(p, "rewardAmountText", "", {80, 110}, {160, 70}, 52);
  daily->claimButton = MakeButton(p, "ClaimButton", "UI/button_green", {0, -30}, {300, 104}, "Claim", {});
  daily->nextRewardText = MakeText(p, "nextRewardText", "", {0, -110}, {460, 44}, 30);
  engine::Image* later = MakeImage(p, "noMoreRewardsPanel", "UI/white", {0, -30}, {420, 110}, {1, 0.97f, 0.9f, 1});
  MakeText(later->gameObject, "Text", "Claimed! Come back later for the next reward.", {0, 0}, {400, 100}, 30);
  daily->noMoreRewardsPanel = later->gameObject;
  later->gameObject->SetActive(false);
  // The three balances.
  const struct {
    const char* name;
    const std::string& icon;
    engine::Text** label;
    float x;
  } balances[] = {{"Metals", daily->iconMetalsSprite, &daily->metalsText, -170},
                  {"Coins", daily->iconCoinsSprite, &daily->coinsText, 0},
                  {"Gems", daily->iconGemsSprite, &daily->gemsText, 170}};
  for (const auto& b : balances) {
    MakeImage(p, std::string(b.name) + "Icon", b.icon, {b.x - 40, -190}, {60, 60});
    *b.label = MakeText(p, std::string(b.name).append("Text"), "0", {b.x + 30, -190}, {90, 50}, 36);
    (*b.label)->alignment = engine::Text::Align::Left;
  }
  const Vec2 half = panel->gameObject->size * 0.5f;
  engine::Handle<GameObject> panelHandle(p), shadeHandle(shade->gameObject);
  auto show = [panelHandle, shadeHandle](bool open) {
    GameObject* q = panelHandle.get();
    GameObject* s = shadeHandle.get();
    if (!q || !s) return;
    q->SetActive(open);
    s->SetActive(open);
    s->SetAsLastSibling();
    q->SetAsLastSibling();
  };
  MakeButton(p, "CloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88}, "", [show] { show(false); });
  shade->gameObject->AddComponent<engine::Button>()->onClick.AddListener([show] { show(false); });
  show(false);
  button->onClick().AddListener([show, panelHandle] {
    if (GameObject* q = panelHandle.get()) show(!q->activeSelf());
  });
  panelOut = p;
  return daily;
}

}  // namespace

void RegisterRewardTemplates(engine::World& world) {
  RegisterCollectingCoinTemplate(world);
  RegisterLuckySpinPopupTemplate(world);
}

MapRewardsLayout MapRewardsLayout::Below(float canvasHeight) {
  const float top = canvasHeight * 0.5f;
  return {.chest = {-map_layout::kSideColumnX, top - 240}, .dailyReward = {-map_layout::kSideColumnX, top - 420}};
}

MapRewards BuildMapRewards(GameObject& canvas, GameObject* coinCounter, engine::Text* coinLabel,
                           const MapRewardsLayout& layout) {
  MapRewards r;
  r.chest = BuildChest(canvas, layout.chest, coinLabel);
  r.dailyRewards = BuildDailyRewards(canvas, layout.dailyReward, r.dailyRewardPanel);

  // The coins fly to the counter; they pop out of whatever pays them.
  r.collectingEffect = BuildCollectingEffect(canvas, coinCounter);
  // Without a counter there is no object to carry the advert grant, and `advertCoins` stays null.
  if (coinCounter) {
    r.advertCoins = coinCounter->AddComponent<GetCoinsToWatchAd>();
    r.advertCoins->currentCoins = coinLabel;
  }
  return r;
}
