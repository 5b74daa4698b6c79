// Sound through SDL_mixer, and the silent fallback when no device opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/log.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/sleeping_audio.h"
#include "tests/support/test_world.h"

namespace {

// A mono 16-bit sine of that many seconds.
std::filesystem::path WriteTone(const std::filesystem::path& dir, const std::string& name, float seconds) {
  const int rate = 22050;
  const auto n = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(dir / name, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + n * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(n * 2);
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
  return dir / name;
}

class DriverOverride {
 public:
  explicit DriverOverride(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverOverride() { setenv("SDL_AUDIODRIVER", old_.c_str(), 1); }

 private:
  std::string old_ = "dummy";
};

TEST(MixerAudio, WithNoDeviceTheGameGoesOnSilentlyAfterOneLine) {
  DriverOverride none("no-such-sound-driver");
  engine::LogCapture log;
  auto device = engine::sdl::OpenAudioDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(device.get()), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("silently"));
  engine::AudioClip clip{"x", "/nowhere/x.wav", 0};
  EXPECT_NE(device->Play(clip, 1, false), 0);  // the silent device takes it and carries on
}

TEST(MixerAudio, PlaysStopsAndSetsTheVolumeOfEachVoice) {
  testing_support::TempDir dir;
  std::string why;
  auto device = engine::sdl::MixerAudioDevice::Open(&why);
  ASSERT_NE(device, nullptr) << why;
  const engine::AudioClip tone{"tone", WriteTone(dir.path(), "tone.wav", 5), 5};
  const int a = device->Play(tone, 0.5f, false);
  const int b = device->Play(tone, 1.0f, true);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  EXPECT_NEAR(device->VolumeOf(a), 0.5f, 0.01f);
  EXPECT_NEAR(device->VolumeOf(b), 1.0f, 0.01f);
  device->SetVolume(a, 0.25f);
  EXPECT_NEAR(device->VolumeOf(a), 0.25f, 0.01f);
  EXPECT_NEAR(device->VolumeOf(b), 1.0f, 0.01f);  // the other voice keeps its own
  device->Stop(a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  device->SetVolume(a, 1.0f);  // a stopped voice is left alone
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_FALSE(device->IsPlaying(0));
}

TEST(MixerAudio, ALoopingOggStreamsAsMusicAndAnUnreadableClipIsRefused) {
  testing_support::TempDir dir;
  std::string why;
  auto device = engine::sdl::MixerAudioDevice::Open(&why);
  ASSERT_NE(device, nullptr) << why;
  const auto music = std::filesystem::path(testing_support::ContentDir()) / "Sounds/music.ogg";
  if (!std::filesystem::exists(music)) GTEST_SKIP() << "no music in content/";
  const engine::AudioClip clip{"music", music, 0};
  const int voice = device->Play(clip, 0.6f, true);
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(device->streamsMusic(voice));
  EXPECT_NEAR(device->VolumeOf(voice), 0.6f, 0.01f);
  const int second = device->Play(clip, 0.6f, true);  // the stream is taken: a chunk then
  EXPECT_FALSE(device->streamsMusic(second));
  EXPECT_TRUE(device->IsPlaying(second));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));

  std::ofstream(dir.path() / "broken.wav") << "not a sound";
  engine::LogCapture log;
  const engine::AudioClip broken{"broken", dir.path() / "broken.wav", 0};
  EXPECT_EQ(device->Play(broken, 1, false), 0);
  EXPECT_EQ(device->Play(broken, 1, false), 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(MixerAudio, TheWorldsListenerVolumeReachesTheMixer) {
  std::string why;
  auto owned = engine::sdl::MixerAudioDevice::Open(&why);
  ASSERT_NE(owned, nullptr) << why;
  testing_support::TempDir dir, data;
  engine::sdl::MixerAudioDevice* device = owned.get();
  engine::WorldConfig config;
  config.contentDir = dir.path();
  config.dataDir = data.path();
  config.audio = std::move(owned);
  engine::World world(std::move(config));
  const engine::AudioClip tone{"tone", WriteTone(dir.path(), "tone.wav", 5), 5};
  const int voice = world.audio().Play(tone, 0.8f, true, false);
  world.audio().SetListenerVolume(0.5f);
  EXPECT_NEAR(device->VolumeOf(voice), 0.4f, 0.01f);
}

// Mixes that held sound over a while of real time.
long long AudibleMixesOver(const engine::sdl::MixerAudioDevice& device, double seconds) {
  const long long before = device.audibleMixes();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return device.audibleMixes() - before;
}

TEST(MixerAudio, PausedItMixesSilenceAndGoesOnWhenBack) {
  testing_support::TempDir dir;
  std::string why;
  auto device = engine::sdl::MixerAudioDevice::Open(&why);
  ASSERT_NE(device, nullptr) << why;
  const engine::AudioClip tone{"tone", WriteTone(dir.path(), "tone.wav", 5), 5};
  const int loop = device->Play(tone, 1, true);
  ASSERT_NE(loop, 0);
  EXPECT_GT(AudibleMixesOver(*device, 0.2), 0);
  device->SetApplicationPaused(true);
  AudibleMixesOver(*device, 0.05);  // (a mix already under way when it paused)
  EXPECT_EQ(AudibleMixesOver(*device, 0.3), 0);
  // A sound started in the background waits too.
  const int later = device->Play(tone, 1, false);
  EXPECT_EQ(AudibleMixesOver(*device, 0.2), 0);
  device->SetApplicationPaused(false);
  EXPECT_GT(AudibleMixesOver(*device, 0.2), 0);
  EXPECT_TRUE(device->IsPlaying(loop));
  EXPECT_TRUE(device->IsPlaying(later));
}

// Ticks the device, as the world does once a frame, for a while of real time.
void TickFor(engine::sdl::SleepingAudioDevice& device, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    device.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  device.Tick();
}

TEST(SleepingAudio, WithNoDeviceTheGameGoesOnSilentlyAfterOneLine) {
  DriverOverride none("no-such-sound-driver");
  engine::LogCapture log;
  engine::sdl::SleepingAudioDevice device;
  engine::AudioClip clip{"x", "/nowhere/x.wav", 0};
  const engine::AudioClip music{"music", "/nowhere/music.ogg", 0};
  EXPECT_NE(device.Play(clip, 1, false), 0);  // taken while the device is still opening
  const int loop = device.Play(music, 1, true);
  device.WaitUntilSettled();
  EXPECT_TRUE(device.failed());
  EXPECT_FALSE(device.open());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("silently"));
  EXPECT_NE(device.Play(clip, 1, false), 0);
  EXPECT_TRUE(device.IsPlaying(loop));  // loops play on in the game's eyes, as on the silent device
  device.Stop(loop);
  EXPECT_FALSE(device.IsPlaying(loop));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SleepingAudio, OpensInTheBackgroundAndPlaysWhatWasAskedMeanwhile) {
  testing_support::TempDir dir;
  const engine::AudioClip tone{"tone", WriteTone(dir.path(), "tone.wav", 5), 5};
  engine::sdl::SleepingAudioDevice device;
  const int voice = device.Play(tone, 0.5f, false);
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.WaitUntilSettled();
  ASSERT_TRUE(device.open());
  EXPECT_TRUE(device.IsPlaying(voice));
  int playing = 0;
  for (int v = 1; v < 8; ++v) playing += device.mixer()->IsPlaying(v) ? 1 : 0;
  EXPECT_EQ(playing, 1);
}

TEST(SleepingAudio, SleepsWhileNothingCanBeHeardAndWakesForTheNextSound) {
  testing_support::TempDir dir;
  const engine::AudioClip blip{"blip", WriteTone(dir.path(), "blip.wav", 0.05f), 0.05f};
  const engine::AudioClip tone{"tone", WriteTone(dir.path(), "tone.wav", 5), 5};
  engine::sdl::SleepingAudioDevice device(0.1);
  device.WaitUntilSettled();
  ASSERT_TRUE(device.open());
  TickFor(device, 0.2);
  EXPECT_FALSE(device.open());  // nothing asked for: asleep

  // A short sound wakes it; once it has ended and the quiet has lasted, it sleeps again.
  device.Play(blip, 1, false);
  device.WaitUntilSettled();
  EXPECT_TRUE(device.open());
  TickFor(device, 0.5);
  EXPECT_FALSE(device.open());

  // Music muted (volume 0) lets it sleep; the music plays on in the game's eyes and starts
  // again when turned up.
  const int music = device.Play(tone, 0, true);
  device.WaitUntilSettled();
  TickFor(device, 0.2);
  EXPECT_FALSE(device.open());
  EXPECT_TRUE(device.IsPlaying(music));
  device.SetVolume(music, 1);
  device.WaitUntilSettled();
  ASSERT_TRUE(device.open());
  TickFor(device, 0.2);
  EXPECT_TRUE(device.open());  // audible music keeps it awake
  float loudest = 0;
  for (int v = 1; v < 8; ++v) loudest = std::max(loudest, device.mixer()->VolumeOf(v));
  EXPECT_NEAR(loudest, 1.f, 0.01f);

  // Paused, it closes at once; back, the music wakes it.
  device.SetApplicationPaused(true);
  EXPECT_FALSE(device.open());
  device.Play(blip, 1, false);  // asked for while paused: too late to play once back
  TickFor(device, 0.3);
  EXPECT_FALSE(device.open());
  device.SetApplicationPaused(false);
  device.WaitUntilSettled();
  ASSERT_TRUE(device.open());
  EXPECT_TRUE(device.IsPlaying(music));
  int playing = 0;
  for (int v = 1; v < 8; ++v) playing += device.mixer()->IsPlaying(v) ? 1 : 0;
  EXPECT_EQ(playing, 1);  // the music again, and not the sound asked for while away
}

TEST(SleepingAudio, ADeviceThatTakesSoundFasterThanItPlaysGoesSilent) {
  // SDL's disk driver without its delay takes samples as fast as they are mixed, as a null device does.
  testing_support::TempDir dir;
  DriverOverride disk("disk");
  setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  engine::LogCapture log;
  const engine::AudioClip tone{"tone", WriteTone(dir.path(), "tone.wav", 5), 5};
  engine::sdl::SleepingAudioDevice device;
  const int music = device.Play(tone, 1, true);
  device.WaitUntilSettled();
  TickFor(device, 0.6);
  unsetenv("SDL_DISKAUDIODELAY");
  EXPECT_TRUE(device.failed());
  EXPECT_FALSE(device.open());
  EXPECT_TRUE(device.IsPlaying(music));  // the game's music plays on, silently
  EXPECT_TRUE(log.Contains("faster than it can play"));
}

}  // namespace
