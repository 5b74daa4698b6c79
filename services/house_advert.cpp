#include "services/house_advert.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/translation.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "progress/lucky_spin_popup.h"
#include "ui/animated_button.h"
#include "ui/back_key.h"
#include "ui/ui_kit.h"

using namespace ui_kit;

// (marked here, translated where the card shows them)
const std::vector<HouseFeature>& HouseFeatures() {
  static const std::vector<HouseFeature> features = {
      {N_("Spin the Lucky Wheel!"), "UI/wheel", N_("A free spin every day, and coins on every sector."), ShowWheelValues},
      {N_("Open the Chest!"), "UI/chest_closed", N_("Ten coins each time it is ready. Come back and claim them!")},
      {N_("Bake with Boosters!"), "UI/booster_rainbow", N_("A rainbow clears every cookie of one colour in one go.")},
  };
  return features;
}

void HouseAdvert::Start() {
  // Counting begins here, so the first Update adds only the time since Start and not the whole
  // running time of the world.
  lastTime_ = world().unscaledTime();
  service->Report(format, {AdEventType::Opened, ""});
  Refresh();
}

void HouseAdvert::Update() {
  if (closed_) return;
  // The advert's own clock: a game paused under it does not stop the video.
  const double now = world().unscaledTime();
  // The difference is taken in double and only then narrowed, so small frame steps are not lost
  // after a long run.
  elapsed_ += static_cast<float>(now - lastTime_);
  lastTime_ = now;
  if (format == AdFormat::RewardedVideo && !rewarded_ && elapsed_ >= duration) {
    // Set before the report, because the time test stays true on each later frame and would earn
    // the reward again. The reward is given here and not at closing, so closing afterwards does
    // not take it back.
    rewarded_ = true;
    service->Report(format, {AdEventType::RewardEarned, ""});
  }
  Refresh();
}

void HouseAdvert::Refresh() {
  const float left = std::max(duration - elapsed_, 0.f);
  if (picture) {
    // The "video": the feature's picture bobs and turns a little.
    const float s = 1.f + 0.08f * std::sin(elapsed_ * 4.f);
    picture->transform.localScale = {s, s, 1};
    picture->transform.localEulerAngles = {0, 0, 6.f * std::sin(elapsed_ * 2.f)};
  }
  if (progressFill) progressFill->fillAmount = std::min(elapsed_ / duration, 1.f);
  if (format == AdFormat::RewardedVideo) {
    const int seconds = static_cast<int>(std::ceil(left));
    if (countdown)
      countdown->text = rewarded_ ? _("Reward earned! Thanks for watching")
                                  // TRANSLATORS: {seconds} is a whole number of seconds; "s" is the unit.
                                  : _("Reward in {seconds} s", {{"seconds", seconds}});
  } else {
    if (closeButton) closeButton->SetActive(left <= 0);
    // TRANSLATORS: {seconds} is the whole number of seconds before the advert's close button shows.
    if (countdown) countdown->text = left > 0 ? _("Close in {seconds}", {{"seconds", static_cast<int>(std::ceil(left))}}) : "";
  }
}

bool HouseAdvert::End() {
  if (closed_) return false;
  // Raised before the service is called, so a call that comes back into End during the reports
  // gets false and sends nothing.
  closed_ = true;
  service->Ended();
  service->Report(format, {AdEventType::Closed, ""});
  return true;
}

void HouseAdvert::Close() {
  // Destroying the root later brings OnDestroy to End once more, which by then finds the advert
  // closed.
  if (!End()) return;
  // The whole canvas goes with the card.
  engine::GameObject* root = gameObject;
  while (root->parent()) root = root->parent();
  root->Destroy();
}

// Taken away by a scene change or the end of the run: the advert is over all the same.
void HouseAdvert::OnDestroy() { End(); }

HouseAdvert* ShowHouseAdvert(engine::World& world, LocalAdvertService& service, AdFormat format,
                             const HouseFeature& feature) {
  engine::GameObject* canvas = MakeCanvas(world, "AdvertCanvas", 1000);
  // Covers the game and takes every tap, as an advert's screen does.
  engine::Image* shade = MakeImage(canvas, "AdvertShade", "", {0, 0}, {900, 1440}, {0.05f, 0.03f, 0.02f, 0.85f});
  shade->raycastTarget = true;
  engine::Image* card = MakeImage(canvas, "AdvertCard", "UI/panel", {0, 0}, {640, 980});
  card->raycastTarget = true;
  engine::GameObject* c = card->gameObject;
  auto* ad = c->AddComponent<HouseAdvert>();
  ad->service = &service;
  ad->format = format;
  const bool rewarded = format == AdFormat::RewardedVideo;
  ad->duration = rewarded ? service.rewardedSeconds : service.interstitialCloseAfter;

  MakeText(c, "Sponsor", rewarded ? _("Watch to earn coins")
                                  // TRANSLATORS: the game's name "Cookie Cascade" stays as it is.
                                  : _("Cookie Cascade presents"),
           {0, 420}, {440, 50}, 30);
  // One line, as a dialog's title.
  const std::string title = engine::Translate(feature.title);
  MakeText(c, "Headline", title, {0, 340}, {580, 80}, FittingFontSize(title, {580, 70}, 52, 30), kTitle)->shrinkToFit =
      true;
  constexpr float kPictureSide = 340;
  ad->picture = MakeImage(c, "Picture", feature.picture, {0, 90}, {kPictureSide, kPictureSide})->gameObject;
  if (feature.dress) feature.dress(*ad->picture, kPictureSide);
  MakeText(c, "Body", engine::Translate(feature.text), {0, -170}, {540, 130}, 32);
  ad->countdown = MakeText(c, "Countdown", "", {0, -330}, {560, 50}, 30);
  if (rewarded) {
    MakeImage(c, "ProgressBack", "UI/progress_back", {0, -270}, {520, 40});
    engine::Image* fill = MakeImage(c, "ProgressFill", "UI/progress_fill", {0, -270}, {510, 30});
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    ad->progressFill = fill;
  }
  // The close button of every dialog, at the card's corner.
  const engine::Vec2 half = c->size * 0.5f;
  AnimatedButton* close = MakeButton(c, "AdvertCloseButton", "UI/icon_close", {half.x - 30, half.y - 30}, {88, 88},
                                     "", [ad] { ad->Close(); });
  ad->closeButton = close->gameObject;
  // Back closes the advert once its close button shows; a video before its end keeps the key,
  // so that a stray press does not throw the player's reward away (the button still can).
  c->AddComponent<BackKeyDialog>()->back = [ad, close] {
    if (!close->gameObject->activeInHierarchy()) return;
    if (ad->format == AdFormat::RewardedVideo && !ad->rewarded()) return;
    close->Press();
  };
  return ad;
}
