// Every number and word of the play scene and its dialogs is readable: the contrast between the
// drawn letters and what lies behind them reaches 4.5:1 (WCAG AA), measured on rendered pixels;
// and its letters stay in the rectangle it is laid out in (a line that wraps where it should not
// spills over what is next to it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "board/board.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "core/store_keys.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/window.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/booster.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "progress/lucky_spin_popup.h"
#include "progress/map_scene_builder.h"
#include "scenes/install_game.h"
#include "scenes/player_notes.h"
#include "services/account_popup.h"
#include "services/score_board_popup.h"
#include "tests/game/ui_tap.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/test_world.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

namespace {

constexpr double kAA = 4.5;

double Channel(int c) {
  const double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
double Luminance(const uint8_t* p) { return 0.2126 * Channel(p[0]) + 0.7152 * Channel(p[1]) + 0.0722 * Channel(p[2]); }
double Contrast(const uint8_t* a, const uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measure {
  int letterPixels = 0;  // pixels drawn in the text's own colour
  int outlinePixels = 0;  // and in its outline's, for an outlined text
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // the box round them, in pixels
  double worst = 0;      // the lowest contrast of such a pixel against the ground under it
  std::string at;        // where that pixel is, and the ground's colour there
};

class TextContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reference canvas size, so a canvas unit is a pixel and small captions are measured at
    // the size a phone shows them.
    window = sdl_test::HiddenWindow(width, height);
    world = sdl_test::GameWorld(*window, data.path());
    InstallGame(*world);  // with GameData: the dialogs show the coins
    world->RegisterScene("Play", [](engine::World& w) {
      LevelLoader::instance->level = 3;  // two goals and the five in-level boosters' bar
      LevelLoader::instance->LoadLevel(false);
      BuildFullPlayScene(w);
    });
    world->LoadSceneNow("Play");
    board = world->Find("Board")->GetComponent<Board>();
    Run(4.5);  // the goal popup has come and gone
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world->Step(1.0 / 60);
    settled = false;
  }
  std::vector<uint8_t> Draw() {
    window->Render(*world);
    int w = 0, h = 0;
    return window->ReadPixels(&w, &h);
  }

  // Draws the frame with and without the text: the pixels that change and show the text's colour
  // are its letters; the frame without it gives the ground under each of them.
  Measure Of(engine::Text& text) {
    // The first drawing after a step may still differ elsewhere (pictures rasterised anew).
    if (!settled) Draw();
    settled = true;
    const std::vector<uint8_t> with = Draw();
    // An outlined text's letters lie on their outline: the ground under them is the outline, drawn
    // with the letters in its colour.
    const engine::Color letters = text.color;
    if (text.outlineWidth > 0) text.color = text.outlineColor;
    else text.enabled = false;
    const std::vector<uint8_t> without = Draw();
    text.color = letters;
    // and the outline itself is drawn: pixels of its colour that go with the whole text
    std::vector<uint8_t> bare;
    if (text.outlineWidth > 0) {
      text.enabled = false;
      bare = Draw();
    }
    text.enabled = true;
    const int ink[3] = {static_cast<int>(std::lround(text.color.r * 255)),
                        static_cast<int>(std::lround(text.color.g * 255)),
                        static_cast<int>(std::lround(text.color.b * 255))};
    Measure m;
    m.worst = 1e9;
    for (size_t i = 0; i + 3 < bare.size(); i += 4) {
      const uint8_t* a = &with[i];
      const float ring[3] = {text.outlineColor.r, text.outlineColor.g, text.outlineColor.b};
      bool dark = a[0] != bare[i] || a[1] != bare[i + 1] || a[2] != bare[i + 2];
      for (int c = 0; c < 3; ++c) dark = dark && std::abs(a[c] - std::lround(ring[c] * 255)) <= 12;
      m.outlinePixels += dark;
    }
    for (size_t i = 0; i + 3 < with.size(); i += 4) {
      const uint8_t* a = &with[i];
      const uint8_t* b = &without[i];
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      bool letter = true;
      for (int c = 0; c < 3; ++c) letter = letter && std::abs(a[c] - ink[c]) <= 12;
      if (!letter) continue;  // the soft edge of a letter
      ++m.letterPixels;
      const int x = static_cast<int>(i / 4 % width), y = static_cast<int>(i / 4 / width);
      m.left = std::min(m.left, x), m.right = std::max(m.right, x);
      m.top = std::min(m.top, y), m.bottom = std::max(m.bottom, y);
      if (const double c = Contrast(a, b); c < m.worst) {
        m.worst = c;
        const size_t pixel = i / 4;
        std::ostringstream o;
        o << "pixel (" << pixel % width << ", " << pixel / width << ") over (" << int(b[0]) << ", " << int(b[1]) << ", "
          << int(b[2]) << ")";
        m.at = o.str();
      }
    }
    return m;
  }

  // Letters outside the text's rectangle (in window pixels, with a pixel of slack for the
  // rounding of its place), or "" when they all lie inside it.
  std::string Spill(const engine::Text& text, const Measure& m) const {
    const engine::GameObject& o = *text.gameObject;
    const engine::Camera& camera = world->camera();
    const engine::Vec2 centre = camera.WorldToScreen(o.position());
    const engine::Vec3 scale = o.lossyScale();
    const float halfW = std::abs(o.size.x * scale.x) * camera.pixelsPerUnit() * 0.5f + 1;
    const float halfH = std::abs(o.size.y * scale.y) * camera.pixelsPerUnit() * 0.5f + 1;
    if (m.left >= centre.x - halfW && m.right <= centre.x + halfW && m.top >= centre.y - halfH &&
        m.bottom <= centre.y + halfH)
      return "";
    std::ostringstream out;
    out << "letters in x " << m.left << "-" << m.right << ", y " << m.top << "-" << m.bottom << " outside x "
        << centre.x - halfW << "-" << centre.x + halfW << ", y " << centre.y - halfH << "-" << centre.y + halfH;
    return out.str();
  }

  // Every shown text under the object, by path of names.
  void ExpectReadable(engine::GameObject* root, const std::string& where) {
    std::function<void(engine::GameObject*, std::string)> visit = [&](engine::GameObject* o, std::string path) {
      if (!o->activeInHierarchy()) return;
      path += "/" + o->name;
      if (auto* text = o->GetComponent<engine::Text>(); text && text->enabled && !text->text.empty()) {
        ++texts;
        const Measure m = Of(*text);
        EXPECT_GT(m.letterPixels, 20) << where << path << " \"" << text->text << "\" draws no letters";
        EXPECT_GE(m.worst, kAA) << where << path << " \"" << text->text << "\" at " << m.at;
        // The wheel's values are turned with their sectors: their rectangles are not upright.
        if (o->worldRotationZ() == 0) {
          EXPECT_EQ(Spill(*text, m), "") << where << path << " \"" << text->text << "\"";
        }
      }
      for (engine::GameObject* c : o->children()) visit(c, path);
    };
    visit(root, "");
  }

  // Opens each dialog in turn, measures every text on it, and closes it.
  void ExpectDialogsReadable(const std::vector<std::string>& paths) {
    PopupOpener* opener = AddPopupOpener(*world->CreateObject("Opener"), paths.front());
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      opener->popupPrefab = path;
      engine::GameObject* popup = opener->OpenPopup();
      ASSERT_NE(popup, nullptr);
      Run(0.8);  // fully open
      texts = 0;
      ExpectReadable(popup, path);
      EXPECT_GT(texts, 0);
      popup->GetComponent<Popup>()->Close();
      Run(0.6);
    }
  }

  static std::vector<std::string> PlayDialogs() {
    return {PopupPrefabs::TargetPopup,  PopupPrefabs::CompletedPopup, PopupPrefabs::WinPopup,
            PopupPrefabs::LosePopup,    PopupPrefabs::NoMatchesdPopup, PopupPrefabs::Plus5MovesPopup,
            PopupPrefabs::AmazingPopup, PopupPrefabs::ExcellentPopup, PopupPrefabs::GreatPopup,
            PopupPrefabs::SettingsPopup, PopupPrefabs::AreYouSure,    PopupPrefabs::LifePopup,
            BoosterPopupPrefab(BOOSTER_TYPE::SINGLE_BREAKER)};
  }

  // The map of a player on level 8 with coins and start boosters, level 8 chosen (its goal text
  // is long) and two lives; gives the map's dialogs (the wheel has a test of its own).
  std::vector<std::string> EnterMapForDialogs() {
    world->RegisterScene("Map", [](engine::World& w) { BuildMapScene(w); });
    world->LoadSceneNow("Map");
    Run(1.0);
    GameData::instance->SavePlayerCoin(10000);
    GameData::instance->SaveBeginFiveMoves(3);  // stocks on the slots' badges
    GameData::instance->SaveBeginRainbow(1);
    GameData::instance->SaveBeginBombBreaker(12);
    GameData::instance->SaveOpendedLevel(8);
    LevelLoader::instance->level = 8;
    LevelLoader::instance->LoadLevel(false);
    EXPECT_GT(LevelLoader::instance->targetText.size(), 100u) << "a long goal text";
    Configure::instance->life = 2;
    return {"Prefabs/Popups/LevelPopup", BoosterPopupPrefab(BOOSTER_TYPE::BEGIN_FIVE_MOVES),
            PopupPrefabs::AreYouSure,    PopupPrefabs::LifePopup,
            kAccountPopup,               kScoreBoardPopup};
  }

  const int width = 720, height = 1280;
  testing_support::TempDir data;
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::World> world;
  Board* board = nullptr;
  int texts = 0;
  bool settled = false;
};

TEST_F(TextContrast, GoalCountsMovesAndScoreReachAA) {
  engine::GameObject* canvas = world->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  for (const char* name : {"MovesText", "ScoreText"}) {
    engine::GameObject* o = ui_tap::FindUnder(canvas, name);
    ASSERT_NE(o, nullptr) << name;
    const Measure m = Of(*o->GetComponent<engine::Text>());
    EXPECT_GT(m.letterPixels, 100) << name;
    EXPECT_GE(m.worst, kAA) << name;
  }
  int counts = 0;
  for (const char* slot : {"Target1", "Target2", "Target3", "Target4"}) {
    engine::GameObject* s = ui_tap::FindUnder(canvas, slot);
    if (!s || !s->activeInHierarchy()) continue;
    engine::GameObject* amount = ui_tap::FindUnder(s, "Amount");
    ASSERT_NE(amount, nullptr) << slot;
    const Measure m = Of(*amount->GetComponent<engine::Text>());
    EXPECT_GT(m.letterPixels, 50) << slot;
    EXPECT_GE(m.worst, kAA) << slot;
    ++counts;
  }
  EXPECT_EQ(counts, 2) << "level 3 has two goals";
  // And the captions, the booster stocks and whatever else the scene writes.
  ExpectReadable(canvas, "play scene");
  EXPECT_GE(texts, 8) << "the six texts of the top bar and the two goal counts";
}

// A long score is drawn smaller on its one line in the panel, not wrapped onto a second line
// that runs into the caption above it.
TEST_F(TextContrast, ASevenDigitScoreStaysOnOneLineInItsPanel) {
  engine::GameObject* score = ui_tap::FindUnder(world->Find("Canvas"), "ScoreText");
  ASSERT_NE(score, nullptr);
  auto* text = score->GetComponent<engine::Text>();
  text->text = "12345";
  const Measure five = Of(*text);
  text->text = "1234567";
  const Measure seven = Of(*text);
  for (const Measure* m : {&five, &seven}) {
    EXPECT_GE(m->worst, kAA) << m->at;
    EXPECT_LE(m->right - m->left + 1, score->size.x) << "wider than its rectangle";
  }
  const int fiveHigh = five.bottom - five.top + 1, sevenHigh = seven.bottom - seven.top + 1;
  EXPECT_LE(sevenHigh, fiveHigh) << "a second line";
  EXPECT_GT(sevenHigh, fiveHigh * 0.6) << "shrunk further than it needs";
  EXPECT_GT(seven.right - seven.left + 1, 0.8 * score->size.x) << "shrunk further than it needs";
}

// A notice's title is drawn larger than the text under it, also where the title shrinks to
// its line (a canvas unit is a pixel here).
TEST_F(TextContrast, ANoticesTitleIsDrawnLargerThanItsText) {
  engine::sdl::TextCache fonts(window->sdlRenderer());
  ASSERT_TRUE(fonts.hasFont());
  auto drawnSize = [&](const engine::Text& t) {
    const int size = static_cast<int>(std::lround(t.fontSize));
    return t.shrinkToFit ? fonts.FittingSize(t.text, size, t.bold, static_cast<int>(std::lround(t.gameObject->size.x)))
                         : size;
  };
  PopupOpener* opener = AddPopupOpener(*world->CreateObject("Opener"), PopupPrefabs::NoMatchesdPopup);
  for (const std::string& path : {PopupPrefabs::NoMatchesdPopup, PopupPrefabs::Plus5MovesPopup}) {
    SCOPED_TRACE(path);
    opener->popupPrefab = path;
    engine::GameObject* popup = opener->OpenPopup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* title = ui_tap::FindUnder(popup, "Title");
    engine::GameObject* text = ui_tap::FindUnder(popup, "Text");
    ASSERT_TRUE(title && text);
    EXPECT_FALSE(text->GetComponent<engine::Text>()->text.empty()) << "a notice says more than its title";
    EXPECT_GT(drawnSize(*title->GetComponent<engine::Text>()), drawnSize(*text->GetComponent<engine::Text>()));
    popup->GetComponent<Popup>()->Close();
    Run(0.6);
  }
}

TEST_F(TextContrast, EveryDialogOfThePlaySceneReachesAA) {
  // Enough coins for every offer: a dimmed offer the player cannot pay for is not meant to be read
  // as an action.
  GameData::instance->SavePlayerCoin(10000);
  ExpectDialogsReadable(PlayDialogs());
}

// The map's wheel: its twelve values stand on sectors of six colours, and its buttons and timer.
// Opened over the play scene, which has the same canvas and coins.
TEST_F(TextContrast, TheLuckySpinWheelAndItsValuesReachAA) {
  RegisterLuckySpinPopupTemplate(*world);
  PopupOpener* opener = AddPopupOpener(*world->CreateObject("Opener"), kLuckySpinPopupPrefab);
  engine::GameObject* popup = opener->OpenPopup();
  ASSERT_NE(popup, nullptr);
  Run(0.8);
  texts = 0;
  ExpectReadable(popup, "lucky spin");
  EXPECT_GE(texts, 12) << "every sector writes its value";
  for (int n = 1; n <= 12; ++n) {
    engine::GameObject* label = ui_tap::FindUnder(popup, "Sector" + std::to_string(n) + "Text");
    ASSERT_NE(label, nullptr) << n;
    EXPECT_FALSE(label->GetComponent<engine::Text>()->text.empty()) << n;
  }
}

// The map's top bar (the life count on its heart, the countdown, the stars and coins), the
// captions of the rewards beside the strip (the chest counting down to its next opening), and the
// numbers on the level buttons of every face: won, current and locked.
TEST_F(TextContrast, TheMapsTopBarAndRewardCaptionsReachAA) {
  GameData::instance->SaveLevelStatistics(1, 5000, 3);
  GameData::instance->SaveLevelStatistics(2, 5000, 1);
  GameData::instance->SaveOpendedLevel(3);
  world->prefs().SetString(StoreKeys::LastChestOpen, std::to_string(world->Now()));
  world->RegisterScene("Map", [](engine::World& w) { BuildMapScene(w); });
  world->LoadSceneNow("Map");
  Run(1.5);
  engine::GameObject* canvas = world->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* levels = world->Find("Levels");
  ASSERT_NE(levels, nullptr);
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    engine::GameObject* number = ui_tap::FindUnder(levels->FindChild("Level" + std::to_string(level)), "number");
    ASSERT_NE(number, nullptr);
    auto* text = number->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, std::to_string(level));
    const Measure m = Of(*text);
    EXPECT_GT(m.letterPixels, 50) << "on screen";
    EXPECT_GT(m.outlinePixels, m.letterPixels / 2) << "the letters' outline is drawn";
    EXPECT_GE(m.worst, kAA) << m.at;
  }
  EXPECT_NE(ui_tap::FindUnder(canvas, "chestTimer")->GetComponent<engine::Text>()->text.find("h "), std::string::npos)
      << "the chest counts down";
  for (const char* name : {"TopBar", "DailyRewardButton", "ChestButton"}) {
    engine::GameObject* o = ui_tap::FindUnder(canvas, name);
    ASSERT_NE(o, nullptr) << name;
    texts = 0;
    ExpectReadable(o, "map");
    EXPECT_GT(texts, 0) << name;
  }
}

// The chest's "+10" while it opens, over the map's light green.
TEST_F(TextContrast, TheChestsCoinsReachAAWhileItOpens) {
  world->RegisterScene("Map", [](engine::World& w) { BuildMapScene(w); });
  world->LoadSceneNow("Map");
  Run(1.0);
  engine::GameObject* chest = world->Find("ChestButton");
  ASSERT_NE(chest, nullptr);
  ui_tap::Tap(*world, chest);
  Run(1.4);
  engine::GameObject* delta = ui_tap::FindUnder(chest, "deltaCoins_txt");
  ASSERT_TRUE(delta && delta->activeInHierarchy());
  auto* text = delta->GetComponent<engine::Text>();
  EXPECT_EQ(text->text, "+10");
  const Measure m = Of(*text);
  EXPECT_GT(m.letterPixels, 50);
  EXPECT_GE(m.worst, kAA) << m.at;
}

// The map's dialogs: the level popup of a level with a long goal text and all three start
// boosters open, the purchase of a start booster, the quit question, the lives popup with a refill
// on offer, the account and the best scores.
TEST_F(TextContrast, EveryDialogOfTheMapReachesAA) {
  ExpectDialogsReadable(EnterMapForDialogs());
}

TEST_F(TextContrast, TheNotesToThePlayerReachAA) {
  ASSERT_NE(PlayerNotes::instance, nullptr);
  PlayerNotes::instance->Show(PlayerNotes::SaveFailedText(), 2);
  PlayerNotes::instance->Show(PlayerNotes::ResetText(data.path() / "cookie.dat.damaged-1", std::nullopt), 2);
  for (int note = 0; note < 2; ++note) {
    Run(0.1);
    engine::GameObject* canvas = world->Find("NotesCanvas");
    ASSERT_NE(canvas, nullptr) << note;
    texts = 0;
    ExpectReadable(canvas, "note");
    EXPECT_EQ(texts, 1);
    Run(2.3);
  }
}

}  // namespace

