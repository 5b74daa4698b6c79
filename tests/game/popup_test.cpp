// Popups: opening on the canvas with the dimming layer, closing with and without the "Open"
// state, stacking, sprite popups fitted to the screen, and the dialogs made in code.
#include <gtest/gtest.h>

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "progress/life_popup.h"
#include "scenes/install_game.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"
#include "ui/background_music.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"
#include "ui/screen_widgets.h"
#include "ui/ui_kit.h"

using engine::GameObject;
using testing_support::TestWorld;
using ui_tap::FindUnder;

namespace {

// Opens popups in a small world with a canvas and one opener, then follows them through animation,
// dimming layer, finger taps and removal. PopupWorld registers the game's dialogs, and tests point
// its opener at another template by changing popupPrefab before OpenPopup. Opening is immediate,
// while fades, clicks and removal need frames, so most checks follow a timed Run. The last test
// needs no world and checks only how a font size is fitted to a box.
struct PopupWorld {
  TestWorld w;
  GameObject* canvas = nullptr;
  PopupOpener* opener = nullptr;
  PopupWorld() {
    canvas = w->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Takes child index 0 of the canvas, so layers and popups have to be placed after existing
    // content; the stacking test counts it too.
    w->CreateObject("Decoration", canvas);  // something already on the canvas
    RegisterGameDialogs(*w);
    opener = AddPopupOpener(*w->CreateObject("Board"), PopupPrefabs::TargetPopup);
  }
  // Goes through the popup's own handle to its layer, so two open popups never get mixed up. The
  // popup must be alive and carry a Popup; null comes back only when the layer is gone.
  engine::Image* BackgroundOf(GameObject* popup) {
    GameObject* bg = popup->GetComponent<Popup>()->m_background.get();
    return bg ? bg->GetComponent<engine::Image>() : nullptr;
  }
};

TEST(Popup, OpensOnTheCanvasOverAFadingDimmingLayer) {
  PopupWorld p;
  GameObject* popup = p.opener->OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->name, "TargetPopup(Clone)");
  EXPECT_EQ(p.w->Find("TargetPopup(Clone)"), popup);
  EXPECT_EQ(popup->parent(), p.canvas);
  auto* animator = popup->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), "Open");
  // The first pose is on before the first frame: no longer the scale 0 the opener set.
  EXPECT_GT(popup->transform.localScale.x, 0.f);
  // The upper bound shows that the animation has only just begun and did not jump to full size.
  EXPECT_LT(popup->transform.localScale.x, 0.2f);

  GameObject* bg = popup->GetComponent<Popup>()->m_background.get();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->name, "PopupBackground");
  EXPECT_EQ(bg->parent(), p.canvas);
  EXPECT_EQ(bg->GetSiblingIndex() + 1, popup->GetSiblingIndex()) << "directly behind the popup";
  EXPECT_EQ(bg->size, p.canvas->size);
  engine::Image* image = p.BackgroundOf(popup);
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
  // Only the alpha starts at 0; the red is already the final one, so the fade changes opacity and
  // not the tint.
  EXPECT_NEAR(image->color.r, 10 / 255.f, 1e-6);
  p.w.Run(0.2);
  // Half of the final 0.6 after 0.2 s, which fits an even fade over 0.4 s: 0.6 * 0.2 / 0.4 = 0.3.
  EXPECT_NEAR(image->color.a, 0.3f, 0.02f);
  p.w.Run(0.25);
  EXPECT_FLOAT_EQ(image->color.a, 0.6f) << "the layer's own colour, fully faded in";
  EXPECT_FLOAT_EQ(popup->transform.localScale.x, 1.f) << "the opening animation has ended";
}

TEST(Popup, ClosePlaysCloseFadesTheLayerAndRemovesBothAfterHalfASecond) {
  PopupWorld p;
  GameObject* popup = p.opener->OpenPopup();
  // Lets the opening finish first, so that the closing fade starts from the full 0.6 and the
  // animator can go from "Open" to "Close".
  p.w.Run(0.5);
  engine::Image* image = p.BackgroundOf(popup);
  EXPECT_TRUE(ClosePopupNamed(*p.w, "TargetPopup(Clone)"));
  EXPECT_EQ(popup->GetComponent<engine::Animator>()->currentState(), "Close");
  p.w.Run(0.1);
  // Closing fades faster than opening: 0.3 is reached after 0.1 s, and the alpha is 0 at the next
  // check, 0.25 s after the close.
  EXPECT_NEAR(image->color.a, 0.3f, 0.05f);
  p.w.Run(0.15);
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
  EXPECT_FLOAT_EQ(popup->transform.localScale.x, 0.f);
  p.w.Run(0.2);  // 0.45 s after the close
  // Popup and layer can no longer be seen here, yet both objects still exist. Code that looks for
  // an open popup by name keeps finding it until the half second is over.
  EXPECT_NE(p.w->Find("TargetPopup(Clone)"), nullptr);
  EXPECT_NE(p.w->Find("PopupBackground"), nullptr);
  p.w.Run(0.1);
  EXPECT_EQ(p.w->Find("TargetPopup(Clone)"), nullptr);
  EXPECT_EQ(p.w->Find("PopupBackground"), nullptr);
  // With nothing left under that name the call reports false, so a caller can tell that it closed
  // nothing.
  EXPECT_FALSE(ClosePopupNamed(*p.w, "TargetPopup(Clone)"));
}

TEST(Popup, ClosingBeforeTheOpenStateSkipsTheAnimationButStillRemovesIt) {
  PopupWorld p;
  // A template whose animation waits a second before its "Open" state.
  p.w->resources().RegisterTemplate("Prefabs/Popups/Slow", [](GameObject& o) {
    o.AddComponent<Popup>();
    auto* animator = o.AddComponent<engine::Animator>();
    // "Wait" lasts 1 s and leads to "Open", so a close sent right after opening finds the animator
    // outside "Open".
    animator->AddState({"Wait", 1.f, false, "Open", {}});
    animator->AddState({"Open", 0.3f, false, "", {}});
    animator->AddState({"Close", 0.3f, false, "", {}});
  });
  p.opener->popupPrefab = "Prefabs/Popups/Slow";
  GameObject* popup = p.opener->OpenPopup();
  auto* animator = popup->GetComponent<engine::Animator>();
  popup->GetComponent<Popup>()->Close();
  // The close leaves the animator where it was. Removal runs on its own clock: still there at 0.45
  // s, gone at 0.55 s, well before "Wait" would have ended.
  EXPECT_EQ(animator->currentState(), "Wait");
  p.w.Run(0.45);
  EXPECT_NE(p.w->Find("Slow(Clone)"), nullptr);
  p.w.Run(0.1);
  EXPECT_EQ(p.w->Find("Slow(Clone)"), nullptr);
}

TEST(Popup, TwoOpenedInOneFrameStackEachWithItsOwnLayer) {
  PopupWorld p;
  GameObject* first = p.opener->OpenPopup();
  auto* second_opener = AddPopupOpener(*p.w->CreateObject("Other"), PopupPrefabs::NoMatchesdPopup);
  GameObject* second = second_opener->OpenPopup();
  const auto& kids = p.canvas->children();
  // One decoration plus a layer and a popup for each opening: 1 + 2 + 2. No frame runs between the
  // two openings, so the order cannot depend on a later update.
  ASSERT_EQ(kids.size(), 5u);
  EXPECT_EQ(kids[1], first->GetComponent<Popup>()->m_background.get());
  EXPECT_EQ(kids[2], first);
  EXPECT_EQ(kids[3], second->GetComponent<Popup>()->m_background.get());
  EXPECT_EQ(kids[4], second);
  EXPECT_EQ(second->name, "NoMatchesdPopup(Clone)");
}

TEST(Popup, FindsTheCanvasAgainWhenTheStoredOneIsGoneAndReportsAMissingTemplate) {
  PopupWorld p;
  p.w->Step(1.0 / 60);  // the opener's Start takes the canvas
  EXPECT_EQ(p.opener->m_canvas.get(), p.canvas);
  p.w->Destroy(p.canvas);
  // Lets the destruction take effect before the new canvas is made, so the opener has to drop its
  // stored one and search again.
  p.w->Step(1.0 / 60);
  GameObject* canvas2 = p.w->CreateObject("Canvas");
  canvas2->AddComponent<engine::Canvas>();
  EXPECT_EQ(p.opener->OpenPopup()->parent(), canvas2);

  // Has to exist before the failing call, since it is what catches the message.
  engine::LogCapture log;
  p.opener->popupPrefab = "Prefabs/Popups/NoSuchPopup";
  // A missing template gives null, not an empty popup, so whoever uses the returned object must be
  // ready for that.
  EXPECT_EQ(p.opener->OpenPopup(), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchPopup"));
}

TEST(Popup, ASpritePopupAndScaleToScreenSizeCoverTheCameraView) {
  PopupWorld p;
  p.w->resources().RegisterTemplate("Prefabs/Popups/Picture", [](GameObject& o) {
    o.AddComponent<Popup>();
    o.AddComponent<engine::SpriteRenderer>()->sprite = "UI/splash_bg";  // 720 x 1280 picture units
  });
  p.opener->popupPrefab = "Prefabs/Popups/Picture";
  GameObject* popup = p.opener->OpenPopup();
  // Camera: half height 8.5 on a 405 x 720 screen, so the view is 9.5625 x 17 world units.
  EXPECT_NEAR(popup->transform.localScale.x, 9.5625f / 7.2f, 1e-4);
  // The picture is 12.8 units high at 100 picture units to a world unit. Both axes come to about
  // 1.328 because picture and screen share the shape 9:16.
  EXPECT_NEAR(popup->transform.localScale.y, 17.f / 12.8f, 1e-4);

  GameObject* picture = p.w->CreateObject("Backdrop");
  picture->AddComponent<engine::SpriteRenderer>()->sprite = "UI/white";  // 1 x 1
  picture->AddComponent<ScaleToScreenSize>();
  // ScaleToScreenSize needs a frame to act, whereas the popup above was already scaled when
  // OpenPopup returned.
  p.w->Step(1.0 / 60);
  // One picture unit is 0.01 world units, so the scales are 9.5625 / 0.01 and 17 / 0.01. A square
  // picture shows that each axis is stretched separately, without keeping the proportions.
  EXPECT_NEAR(picture->transform.localScale.x, 956.25f, 1e-2);
  EXPECT_NEAR(picture->transform.localScale.y, 1700.f, 1e-2);
}

TEST(PopupTemplates, EveryDialogOpensUnderItsCloneNameWithPanelAndAnimation) {
  PopupWorld p;
  const std::string paths[] = {
      PopupPrefabs::TargetPopup,    PopupPrefabs::CompletedPopup, PopupPrefabs::WinPopup,
      PopupPrefabs::LosePopup,      PopupPrefabs::NoMatchesdPopup, PopupPrefabs::Plus5MovesPopup,
      PopupPrefabs::AmazingPopup,   PopupPrefabs::ExcellentPopup, PopupPrefabs::GreatPopup,
      PopupPrefabs::SettingsPopup,  PopupPrefabs::SettingsPanel,  PopupPrefabs::AreYouSure,
      PopupPrefabs::LifePopup};
  // Nothing is closed between rounds, so the dialogs pile up on the canvas. The checks therefore
  // use the returned object and search only beneath it.
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    p.opener->popupPrefab = path;
    GameObject* popup = p.opener->OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The part after the last slash names the object: "Prefabs/Popups/WinPopup" opens as
    // "WinPopup(Clone)".
    EXPECT_EQ(popup->name, path.substr(path.rfind('/') + 1) + "(Clone)");
    EXPECT_EQ(PopupCloneName(path), popup->name) << "the open-once checks look the popup up by this name";
    ASSERT_NE(popup->GetComponent<Popup>(), nullptr);
    EXPECT_EQ(popup->GetComponent<engine::Animator>()->currentState(), "Open");
    GameObject* panel = FindUnder(popup, "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(p.w->resources().FindPicture(panel->GetComponent<engine::Image>()->sprite).has_value());
    // Every picture a dialog shows is in the content.
    std::function<void(GameObject*)> pictures = [&](GameObject* o) {
      // An image without a sprite name is allowed and skipped; only a name that leads to no
      // picture fails.
      if (auto* image = o->GetComponent<engine::Image>(); image && !image->sprite.empty()) {
        EXPECT_TRUE(p.w->resources().FindPicture(image->sprite).has_value()) << image->sprite;
      }
      for (GameObject* c : o->children()) pictures(c);
    };
    pictures(popup);
  }
}

TEST(PopupTemplates, TheButtonsOfADialogWorkThroughTheFinger) {
  PopupWorld p;
  p.w->prefs().SetInt("sound_on", 1);
  p.w->CreateObject("AudioManager")->AddComponent<AudioManager>();
  p.opener->popupPrefab = PopupPrefabs::AreYouSure;
  GameObject* popup = p.opener->OpenPopup();
  // The popup starts at almost no size, so the tap waits until the button is at its full place.
  p.w.Run(0.4);  // opened
  ui_tap::Tap(*p.w, FindUnder(popup, "NoButton"));
  EXPECT_EQ(p.w.audio->CountPlayed("buttonClick"), 0) << "the click follows the press by 0.1 s";
  p.w.Run(0.1);
  EXPECT_EQ(p.w.audio->CountPlayed("buttonClick"), 1);
  EXPECT_EQ(popup->GetComponent<engine::Animator>()->currentState(), "Close");
  p.w.Run(0.6);
  EXPECT_EQ(p.w->Find("AreYouSure(Clone)"), nullptr);
  // The "No" answer only closes the dialog and must not ask the application to quit.
  EXPECT_FALSE(p.w->application().quitRequested());
}

TEST(PopupTemplates, TheMusicSwitchOfTheSettingsPanelSwitchesAndShowsIt) {
  PopupWorld p;
  p.w->prefs().SetInt("music_on", 1);
  auto* music = p.w->CreateObject("BackgroundMusic")->AddComponent<BackgroundMusic>();
  p.opener->popupPrefab = PopupPrefabs::SettingsPanel;
  GameObject* popup = p.opener->OpenPopup();
  p.w.Run(0.4);
  GameObject* button = FindUnder(popup, "MusicButton");
  auto* image = FindUnder(button, "Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite, "UI/icon_music_on");
  ui_tap::Tap(*p.w, button);
  // Longer than the 0.1 s between press and click, so the switch has acted by now.
  p.w.Run(0.15);
  EXPECT_FLOAT_EQ(music->m_audioSource->volume(), 0.f);
  // The default of -1 tells a stored 0 from a setting that was never written.
  EXPECT_EQ(p.w->prefs().GetInt("music_on", -1), 0);
  EXPECT_EQ(image->sprite, "UI/icon_music_off");
  ui_tap::Tap(*p.w, button);
  p.w.Run(0.15);
  EXPECT_FLOAT_EQ(music->m_audioSource->volume(), 1.f);
  EXPECT_EQ(image->sprite, "UI/icon_music_on");

  // Opened again with music off, the switch starts showing "off".
  ui_tap::Tap(*p.w, button);
  p.w.Run(0.15);
  ClosePopupNamed(*p.w, "SettingsPanel(Clone)");
  // Outlasts the half second until removal, so the old panel is gone before the next one opens.
  p.w.Run(0.6);
  // This is a new copy of the template, so its icon can only follow the music setting and not what
  // the old panel showed.
  GameObject* again = FindUnder(p.opener->OpenPopup(), "MusicButton");
  p.w.Run(0.1);
  EXPECT_EQ(FindUnder(again, "Icon")->GetComponent<engine::Image>()->sprite, "UI/icon_music_off");
}

TEST(PopupTemplates, TheLivesPopupRefillsThroughItsButton) {
  PopupWorld p;
  auto* config = p.w->CreateObject("Configure")->AddComponent<Configure>();
  config->maxLife = 5;
  config->life = 2;
  config->recoveryCostPerLife = 30;
  auto* data = p.w->CreateObject("GameData")->AddComponent<GameData>();
  data->SavePlayerCoin(100);
  p.opener->popupPrefab = PopupPrefabs::LifePopup;
  GameObject* popup = p.opener->OpenPopup();
  p.w.Run(0.4);
  EXPECT_EQ(FindUnder(popup, "lifeRemain")->GetComponent<engine::Text>()->text, "Life: 2/5");
  // The price covers the missing lives only: (5 - 2) * 30 = 90, which leaves 10 of the 100 coins
  // after the tap.
  EXPECT_EQ(FindUnder(popup, "recoveryCost")->GetComponent<engine::Text>()->text, "90");
  ui_tap::Tap(*p.w, FindUnder(popup, "recoveryButton"));
  p.w.Run(0.15);
  EXPECT_EQ(data->GetPlayerCoin(), 10);
  EXPECT_EQ(config->life, 5);
  // With all lives back there is nothing more to buy, so the button hides itself.
  EXPECT_FALSE(FindUnder(popup, "recoveryButton")->activeSelf());
}

TEST(AnimatedButton, ShowsThePressAndClicksATenthOfASecondLater) {
  PopupWorld p;
  GameObject* o = p.w->CreateObject("Button", p.canvas);
  o->size = {200, 100};
  o->AddComponent<engine::Image>();
  auto* button = o->AddComponent<AnimatedButton>();
  AddDefaultButtonAnimation(*o);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // Pressed and held, without a release, which shows that the click is timed from the press.
  p.w->input().Press(ui_tap::ScreenPoint(*p.w, o));
  p.w->Step(1.0 / 60);
  EXPECT_EQ(button->m_animator->currentState(), "Pressed");
  // One frame and 0.07 s make about 0.087 s, just short of the click; the next 0.05 s carry it
  // past 0.1 s.
  p.w.Run(0.07);
  EXPECT_EQ(clicks, 0);
  p.w.Run(0.05);
  EXPECT_EQ(clicks, 1);
  p.w->input().Release(ui_tap::ScreenPoint(*p.w, o));
  p.w.Run(0.3);
  EXPECT_EQ(button->m_animator->currentState(), "Normal");
  EXPECT_EQ(clicks, 1) << "the release adds no click";

  // A button that is not interactable ignores the finger altogether: no click, and no "Pressed"
  // state left behind.
  button->interactable = false;
  ui_tap::Tap(*p.w, o);
  p.w.Run(0.2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->m_animator->currentState(), "Normal");
}

}  // namespace

// The last two arguments are the largest and smallest size allowed. Short text gets the largest,
// and longer text gets a size between them at which its wrapped lines fit.
TEST(UiKit, AFittingFontSizeShrinksWithTheTextAndStopsAtTheSmallest) {
  const engine::Vec2 box{500, 300};
  const std::string longText(190, 'x');
  std::string words;
  for (int k = 0; k < 32; ++k) words += "cookie ";  // 224 letters in words of six
  EXPECT_EQ(ui_kit::FittingFontSize("Collect 12 blue cookies", box, 44, 24), 44);
  const float forWords = ui_kit::FittingFontSize(words, box, 44, 24);
  // Strictly between the two limits, so the size was worked out from the text and not just
  // clamped.
  EXPECT_LT(forWords, 44);
  EXPECT_GT(forWords, 24);
  // At that size the words wrap into lines that fill at most the box's height.
  const int perLine = static_cast<int>(box.x / (0.62f * forWords)) / 7;  // whole words a line
  // Rounds up, so a last line that is only partly filled still counts. At size 28, for instance,
  // 28 letters fit across, which is 4 words a line and 8 lines.
  const int lines = (32 + perLine - 1) / perLine;
  // With a line height of 1.2 times the size, 8 lines at 28 take 268.8 of the 300. At 29 only 3
  // words fit across, and 11 lines would need 382.8.
  EXPECT_LE(lines * forWords * 1.2f, box.y);
  // Text too long for the box even at the smallest size still gets 24. The result is no promise
  // that the text fits, so very long texts can run over.
  EXPECT_EQ(ui_kit::FittingFontSize(std::string(2000, 'x') + " " + std::string(2000, 'x'), box, 44, 24), 24);
  EXPECT_EQ(ui_kit::FittingFontSize(longText, {500, 60}, 44, 24), 24);
}
