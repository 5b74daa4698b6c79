#pragma once
// Sound: clips by name, sources on objects, a global listener volume, and a device underneath.
// The silent device (tests, simulator) plays nothing but remembers what it was asked to play.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/resources.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a voice; returns its id (0 when it could not be played).
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Once a frame, after the world's step: housekeeping a device may need (a device opening in
  // the background, one going to sleep while nothing sounds).
  virtual void Tick() {}
  // The application went to the background or came back.
  virtual void SetApplicationPaused(bool /*paused*/) {}
};

class SilentAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override { volumes_.erase(voice); }
  bool IsPlaying(int voice) const override { return volumes_.count(voice) != 0; }
  float VolumeOf(int voice) const;
  const std::vector<Played>& played() const { return played_; }
  int CountPlayed(const std::string& clip) const;
  void ClearLog() { played_.clear(); }

 private:
  std::vector<Played> played_;
  std::map<int, float> volumes_;  // voices that loop keep playing until stopped
  int next_ = 1;
};

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }

  float listenerVolume() const { return listenerVolume_; }
  // Changes the volume of every voice that heeds the listener, those already playing included.
  void SetListenerVolume(float volume);

  // Nothing (voice 0) for a one-shot while *quietWhile holds (the world hurrying: frames that are
  // never shown make no sound).
  int Play(const AudioClip& clip, float volume, bool loop, bool ignoreListenerVolume);
  const bool* quietWhile = nullptr;
  void SetVoiceVolume(int voice, float volume);
  void Stop(int voice);
  bool IsPlaying(int voice) const { return voice != 0 && device_->IsPlaying(voice); }

 private:
  struct Voice {
    float volume;
    bool ignoreListener;
  };
  float Effective(const Voice& v) const { return v.ignoreListener ? v.volume : v.volume * listenerVolume_; }
  std::unique_ptr<AudioDevice> device_;
  std::map<int, Voice> voices_;
  float listenerVolume_ = 1.f;
};

class AudioSource : public Behaviour {
 public:
  std::optional<AudioClip> clip;
  bool loop = false;
  bool ignoreListenerVolume = false;
  float volume() const { return volume_; }
  void SetVolume(float v);
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
  bool isPlaying() const;
  void OnDestroy() override { Stop(); }

 private:
  float volume_ = 1.f;
  int voice_ = 0;
};

}  // namespace engine
