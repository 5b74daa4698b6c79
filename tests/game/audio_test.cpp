// Sound: the throttled cascade sounds, the plain ones, the switches and the music fades.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "tests/support/test_world.h"
#include "ui/audio_manager.h"
#include "ui/audio_switches.h"
#include "ui/background_music.h"

using testing_support::TestWorld;

namespace {

// A world with an AudioManager and a recording audio device: tests call the manager and then read
// from w.audio which clips were started.
struct AudioWorld {
  TestWorld w;
  AudioManager* audio = nullptr;
  // For both switches 1 is on, 0 is off, and a negative value leaves the key out of the
  // preferences, as on a first run. The preferences are written before the manager is created, so
  // it can't start with other values.
  explicit AudioWorld(int soundOn = 1, int musicOn = 1) {
    if (soundOn >= 0) w->prefs().SetInt("sound_on", soundOn);
    if (musicOn >= 0) w->prefs().SetInt("music_on", musicOn);
    audio = w->CreateObject("AudioManager")->AddComponent<AudioManager>();
  }
  // Counts starts since the world was made, whether or not the clip has ended.
  int Played(const std::string& clip) const { return w.audio->CountPlayed(clip); }
};

using Op = void (AudioManager::*)();
// One row of the tables below: a method of AudioManager, called through its member pointer, and
// the clip that call should start.
struct Sound {
  Op op;
  const char* clip;
};

// Sounds with a guard: a call while the guard is closed starts nothing. A new throttled sound
// belongs in this table, since the one below expects every call to be heard.
const Sound kThrottled[] = {
    {&AudioManager::CookieCrushAudio, "cookieCrush"},
    {&AudioManager::BombBreakerAudio, "bomb"},
    {&AudioManager::BombExplodeAudio, "bombExplode"},
    {&AudioManager::ColRowBreakerAudio, "colRowBreaker"},
    {&AudioManager::ColRowBreakerExplodeAudio, "colRowBreakerExplode"},
    {&AudioManager::RainbowAudio, "rainbow"},
    {&AudioManager::RainbowExplodeAudio, "rainbowExplode"},
    {&AudioManager::DropAudio, "drop"},
    {&AudioManager::IceExplodeAudio, "iceExplode"},
    {&AudioManager::CageExplodeAudio, "cageExplode"},
    {&AudioManager::MarshmallowExplodeAudio, "marshmallowExplode"},
    {&AudioManager::ChocolateExplodeAudio, "chocolateExplode"},
    {&AudioManager::RockCandyExplodeAudio, "rockCandyExplode"},
};

// Sounds without a guard. The clip names are written out because they don't always follow the
// method names, as with KissAudio and "kisses".
const Sound kPlain[] = {
    {&AudioManager::SwapAudio, "swap"},
    {&AudioManager::SwapBackAudio, "swapBack"},
    {&AudioManager::CollectTargetAudio, "collectTarget"},
    {&AudioManager::GingerbreadExplodeAudio, "gingerbreadExplode"},
    {&AudioManager::GingerbreadAudio, "gingerbread"},
    {&AudioManager::CollectibleExplodeAudio, "collectibleExplode"},
    {&AudioManager::ButtonClickAudio, "buttonClick"},
    {&AudioManager::PopupTargetAudio, "UIPopupTarget"},
    {&AudioManager::PopupCompletedAudio, "UIPopupCompleted"},
    {&AudioManager::PopupWinAudio, "UIPopupWin"},
    {&AudioManager::PopupLoseAudio, "UIPopupLose"},
    {&AudioManager::PopupLevelSkippedAudio, "UIPopupLevelSkipped"},
    {&AudioManager::PopupNoMatchesAudio, "UIPopupNoMatches"},
    {&AudioManager::CoinPayAudio, "coinPay"},
    {&AudioManager::CoinAddAudio, "coinAdd"},
    {&AudioManager::SingleBoosterAudio, "singleBooster"},
    {&AudioManager::RowBoosterAudio, "rowBooster"},
    {&AudioManager::ColumnBoosterAudio, "columnBooster"},
    {&AudioManager::RainbowBoosterAudio, "rainbowBooster"},
    {&AudioManager::OvenBoosterAudio, "ovenBooster"},
    {&AudioManager::AmazingAudio, "amazing"},
    {&AudioManager::ExcellentAudio, "excellent"},
    {&AudioManager::GreatAudio, "great"},
    {&AudioManager::Star1Audio, "star1"},
    {&AudioManager::Star2Audio, "star2"},
    {&AudioManager::Star3Audio, "star3"},
    {&AudioManager::KissAudio, "kisses"},
    {&AudioManager::BloodSplashAudio, "bloodSplash"},
    {&AudioManager::ClappingAudio, "clapping"},
    {&AudioManager::FireworkAudio, "fireworks"},
    {&AudioManager::CroudClappingAudio, "croudClapping"},
    {&AudioManager::HandClappingAudio, "handClapping"},
    {&AudioManager::LoseGameAudio, "loseGame"},
};

// Bounds the window from both sides: still closed in the last frame of the loop, which begins at
// 17/64 = 0.27 s, and open again at 0.31 s. Each sound gets its own world, so no guard or count
// carries over.
TEST(AudioManager, EachThrottledSoundStartsOncePerWindow) {
  for (const auto& s : kThrottled) {
    SCOPED_TRACE(s.clip);
    AudioWorld a;
    // Odd frames call twice, which makes 18 + 9 = 27 calls for a single start; this covers repeats
    // within a frame as well as across frames.
    for (int frame = 0; frame < 18; ++frame) {  // 0.28 s of frames, a call or two in each
      (a.audio->*s.op)();
      if (frame % 2) (a.audio->*s.op)();
      a.w->Step(1.0 / 64);
    }
    EXPECT_EQ(a.Played(s.clip), 1);
    // 18/64 s is about 0.281 s, and this step brings it to 0.311 s.
    a.w->Step(0.03);  // 0.31 s after the first call
    (a.audio->*s.op)();
    EXPECT_EQ(a.Played(s.clip), 2);
    EXPECT_EQ(a.w.audio->played().size(), 2u) << "no other clip";
  }
}

// The guard must run by time alone. If it closed but reopened only when a clip was played, a sound
// switched on again later would stay shut. The checks fall at 0.25 s, still closed, and 0.35 s,
// open.
TEST(AudioManager, GuardsCloseAndReopenWithSoundOff) {
  for (int soundOn : {0, -1}) {  // switched off, and never stored (counts as off)
    AudioWorld a(soundOn);
    a.audio->DropAudio();
    EXPECT_TRUE(a.audio->playingDrop);
    a.w.Run(0.25);
    EXPECT_TRUE(a.audio->playingDrop);
    a.w.Run(0.1);
    EXPECT_FALSE(a.audio->playingDrop);
    // With the guard open again, a throttled sound is tried along with the plain ones, so an empty
    // list means the switch held them back and not the guard.
    for (const auto& s : kPlain) (a.audio->*s.op)();
    a.audio->CookieCrushAudio();
    EXPECT_TRUE(a.w.audio->played().empty());
  }
}

// No time passes between the calls, so any throttling would leave a count at 1. Two rows naming
// the same clip would fail too, with a count of 4 at the second.
TEST(AudioManager, PlainSoundsPlayTheirClipOnEveryCall) {
  AudioWorld a;
  for (const auto& s : kPlain) {
    (a.audio->*s.op)();
    (a.audio->*s.op)();
    EXPECT_EQ(a.Played(s.clip), 2) << s.clip;
  }
  // 33 rows, called twice each, give 66 starts; more would mean that some method also plays a clip
  // of another.
  EXPECT_EQ(a.w.audio->played().size(), 2 * std::size(kPlain));
}

// The holder is named "SoundFX" plus the clip's name and lives as long as the clip: it is there
// 0.05 s before the end and gone 0.05 s after it.
TEST(AudioManager, PlayClipAtPointMakesASelfRemovingSource) {
  AudioWorld a;
  engine::AudioSource* source = a.audio->PlayClipAtPoint(a.audio->coinAdd, {1, 2, 0}, 0.4f);
  ASSERT_NE(source, nullptr);
  engine::GameObject* holder = a.w->Find("SoundFXcoinAdd");
  ASSERT_EQ(holder, source->gameObject);
  EXPECT_EQ(holder->position(), engine::Vec3(1, 2, 0));
  ASSERT_EQ(a.w.audio->played().size(), 1u);
  EXPECT_FLOAT_EQ(a.w.audio->played()[0].volume, 0.4f);
  const float length = a.audio->coinAdd->length;
  // A length of zero would make the wait below negative.
  ASSERT_GT(length, 0.f);
  a.w.Run(length - 0.05);
  EXPECT_NE(a.w->Find("SoundFXcoinAdd"), nullptr);
  a.w.Run(0.1);
  EXPECT_EQ(a.w->Find("SoundFXcoinAdd"), nullptr);

  // With no clip, or with sound off, the caller gets null and must be ready for it. The count
  // staying at 1 shows that nothing was started on the side.
  EXPECT_EQ(a.audio->PlayClipAtPoint(std::nullopt, {}, 1), nullptr);
  a.w->prefs().SetInt("sound_on", 0);
  EXPECT_EQ(a.audio->PlayClipAtPoint(a.audio->coinAdd, {}, 1), nullptr);
  EXPECT_EQ(a.w.audio->played().size(), 1u);
}

// The first manager keeps the instance, and the later one takes its whole object away with it, not
// just the component.
TEST(AudioManager, ALaterInstanceRemovesItself) {
  AudioWorld a;
  a.w->CreateObject("Second")->AddComponent<AudioManager>();
  a.w.Run(0.02);
  EXPECT_EQ(AudioManager::instance, a.audio);
  EXPECT_EQ(a.w->Find("Second"), nullptr);
}

// Adds the music to an AudioWorld with sound on. The base is built first, so the stored music
// switch is in place before BackgroundMusic exists.
struct MusicWorld : AudioWorld {
  BackgroundMusic* music = nullptr;
  explicit MusicWorld(int musicOn) : AudioWorld(1, musicOn) {
    music = w->CreateObject("BackgroundMusic")->AddComponent<BackgroundMusic>();
  }
  float Volume() const { return music->m_audioSource->volume(); }
};

// A full fade takes one second, so the volume is about 0.5 after 0.5 s and 0 by 1.05 s. The
// tolerance of 0.05 leaves room for a few frames.
TEST(BackgroundMusic, PlaysLoopingAtTheStoredVolumeAndFades) {
  MusicWorld on(1);
  ASSERT_TRUE(on.music->m_audioSource->isPlaying());
  EXPECT_EQ(on.w.audio->played().back().clip, "music");
  EXPECT_TRUE(on.w.audio->played().back().loop);
  EXPECT_FLOAT_EQ(on.Volume(), 1.f);
  on.music->FadeOut();
  on.w.Run(0.5);
  EXPECT_NEAR(on.Volume(), 0.5f, 0.05f);
  on.w.Run(0.55);
  EXPECT_FLOAT_EQ(on.Volume(), 0.f);
  EXPECT_FALSE(on.music->IsRoutineRunning("FadeAudio"));
  on.music->FadeIn();
  on.w.Run(0.25);
  EXPECT_NEAR(on.Volume(), 0.25f, 0.05f);
  on.music->FadeOut();  // a fade the other way takes over from the running one
  // If the fade in were still running next to the fade out, the two would both be writing the
  // volume; ending at exactly 0 shows that only the later one was left.
  on.w.Run(1.1);
  EXPECT_FLOAT_EQ(on.Volume(), 0.f);
}

TEST(BackgroundMusic, StoredOffMeansSilentAndNoFade) {
  MusicWorld off(0);
  EXPECT_FLOAT_EQ(off.Volume(), 0.f);
  off.music->FadeIn();
  // Half a second longer than a fade takes, so a late start would still be heard.
  off.w.Run(1.5);
  EXPECT_FLOAT_EQ(off.Volume(), 0.f);
}

// Plain pointers into the world that made the objects; they are good only while that world lives.
struct Switch {
  engine::GameObject* object;
  engine::Image* image;
  SpriteSwapper* swapper;
};
Switch MakeSwitch(engine::World& w, const char* name) {
  engine::GameObject* o = w.CreateObject(name);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = "UI/icon_on";
  auto* swapper = o->AddComponent<SpriteSwapper>();
  // The pictures look crossed on purpose of the check: the switch starts on icon_on, which is the
  // swapper's disabled sprite. IsEnabled() is therefore true while the "off" picture shows, the
  // reverse of m_on in the buttons.
  swapper->enabledSprite = "UI/icon_off";
  swapper->disabledSprite = "UI/icon_on";
  return {o, image, swapper};
}

TEST(SoundSwitches, SpriteSwapperAlternatesItsPictures) {
  TestWorld w;
  Switch s = MakeSwitch(*w, "Swapper");
  EXPECT_FALSE(s.swapper->IsEnabled());
  s.swapper->SwapSprite();
  EXPECT_EQ(s.image->sprite, "UI/icon_off");
  EXPECT_TRUE(s.swapper->IsEnabled());
  s.swapper->SwapSprite();
  EXPECT_EQ(s.image->sprite, "UI/icon_on");
  EXPECT_FALSE(s.swapper->IsEnabled());
}

TEST(SoundSwitches, MusicSwitchMutesOnlyTheMusicAndRemembers) {
  MusicWorld m(1);
  Switch s = MakeSwitch(*m.w, "MusicButton");
  auto* button = s.object->AddComponent<MusicButton>();
  m.w.Run(0.02);
  EXPECT_TRUE(button->m_on);
  EXPECT_EQ(s.image->sprite, "UI/icon_on") << "on: the picture stays";
  button->Toggle();
  EXPECT_FLOAT_EQ(m.Volume(), 0.f);
  // Opens the file with a second store, so this proves the choice was written to disk and not only
  // kept in memory.
  EXPECT_EQ(engine::KeyValueStore(m.w.data.path() / "prefs.json").GetInt("music_on", -1), 0);
  m.audio->SwapAudio();
  EXPECT_EQ(m.Played("swap"), 1) << "effects go on";
  button->Toggle();
  EXPECT_FLOAT_EQ(m.Volume(), 1.f);
  EXPECT_EQ(m.w->prefs().GetInt("music_on", -1), 1);
  // ToggleSprite flips m_on and the picture but leaves volume and preference alone, unlike Toggle.
  button->ToggleSprite();
  EXPECT_FALSE(button->m_on);
  EXPECT_EQ(s.image->sprite, "UI/icon_off");
  EXPECT_FLOAT_EQ(m.Volume(), 1.f) << "the picture alone changes no sound";
}

// Needs a sound that is already playing when the switch is used, hence the looping effect: one
// that ended by itself would prove nothing.
TEST(SoundSwitches, SoundSwitchSilencesEffectsAlreadyPlayingButNotTheMusic) {
  MusicWorld m(1);
  engine::GameObject* loopObject = m.w->CreateObject("Sizzle");
  auto* loopingEffect = loopObject->AddComponent<engine::AudioSource>();
  loopingEffect->clip = m.audio->cookieCrush;
  loopingEffect->loop = true;
  loopingEffect->Play();
  // The music started first and has voice 1, so the number of starts so far, 2, is the voice of
  // the effect just played.
  const int effectVoice = m.w.audio->played().size();  // voices are numbered from 1
  const int musicVoice = 1;
  Switch s = MakeSwitch(*m.w, "SoundButton");
  auto* button = s.object->AddComponent<SoundButton>();
  m.w.Run(0.02);
  ASSERT_TRUE(button->m_on);
  button->Toggle();
  EXPECT_FLOAT_EQ(m.w->audio().listenerVolume(), 0.f);
  EXPECT_FLOAT_EQ(m.w.audio->VolumeOf(effectVoice), 0.f);
  // The listener's volume is 0 here, yet the music keeps its 1: the music source does not follow
  // the listener.
  EXPECT_FLOAT_EQ(m.w.audio->VolumeOf(musicVoice), 1.f);
  EXPECT_EQ(m.w->prefs().GetInt("sound_on", -1), 0);
  m.audio->SwapAudio();
  EXPECT_EQ(m.Played("swap"), 0);
  button->Toggle();
  // The same voice is heard again, so switching off had muted the loop and not stopped it.
  EXPECT_FLOAT_EQ(m.w.audio->VolumeOf(effectVoice), 1.f);
  m.audio->SwapAudio();
  EXPECT_EQ(m.Played("swap"), 1);
}

TEST(SoundSwitches, ASwitchStoredOffStartsOffWithItsPictureSwapped) {
  AudioWorld a(0, 0);
  Switch music = MakeSwitch(*a.w, "MusicButton");
  Switch sound = MakeSwitch(*a.w, "SoundButton");
  auto* musicButton = music.object->AddComponent<MusicButton>();
  auto* soundButton = sound.object->AddComponent<SoundButton>();
  // MakeSwitch gives both the "on" picture; the buttons read the stored 0 as they start and swap
  // it themselves.
  a.w.Run(0.02);
  EXPECT_FALSE(musicButton->m_on);
  EXPECT_FALSE(soundButton->m_on);
  EXPECT_EQ(music.image->sprite, "UI/icon_off");
  EXPECT_EQ(sound.image->sprite, "UI/icon_off");
}

}  // namespace
