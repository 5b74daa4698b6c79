#pragma once
// The game's sound device: SDL_mixer's, opened on a thread of its own so that the first frame
// never waits for it (opening a device that is not there takes a tenth of a second), and closed
// while nothing can be heard (every voice ended or at volume zero for `sleepAfter` seconds, or
// the application paused): an open device keeps SDL's audio thread running, and on a null
// device that thread spins a core. The next sound opens it again; loops that were playing start
// again from their beginning, sounds asked for while it opens play as soon as it is open (unless
// they have waited longer than a quarter of a second), and the game sees one device throughout.
// When no device opens, or the one that opened takes sound far faster than it plays (a null
// device, whose SDL thread then spins a core), one line is logged and the game goes on silently.
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"

namespace engine::sdl {

class MixerAudioDevice;

class SleepingAudioDevice : public AudioDevice {
 public:
  explicit SleepingAudioDevice(double sleepAfter = 3.0);
  ~SleepingAudioDevice() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void Tick() override;
  void SetApplicationPaused(bool paused) override;

  bool open() const { return device_ != nullptr; }
  bool opening() const { return opening_.valid(); }
  bool failed() const { return failed_; }
  // Waits for a background open to end (tests; start-up never does).
  void WaitUntilSettled();
  // The mixer while it is open (tests).
  MixerAudioDevice* mixer() { return device_.get(); }

 private:
  struct Voice {
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    int mixerVoice = 0;      // 0 while waiting for the device or asleep
    double askedAt = 0;      // seconds, SDL's clock
    bool started = false;    // a one-shot that has been played (it is not replayed)
  };
  static double Now();
  void Wake();
  void Sleep();
  void StartWaiting();
  bool Audible() const;

  double sleepAfter_;
  struct Opened {
    std::unique_ptr<MixerAudioDevice> device;
    std::string error;
  };
  std::unique_ptr<MixerAudioDevice> device_;
  std::future<Opened> opening_;
  bool failed_ = false, paused_ = false;
  double quietSince_ = -1;
  std::map<int, Voice> voices_;
  int next_ = 1;
};

}  // namespace engine::sdl
