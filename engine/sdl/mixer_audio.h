#pragma once
// Sound through SDL_mixer: effects as chunks on mixer channels, a looping .ogg clip (the music)
// streamed, volume per voice. When no audio device opens (a machine without a sound card),
// OpenAudioDevice logs one line and hands back the silent device, so the game plays on silently.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class MixerAudioDevice : public AudioDevice {
 public:
  // The device, or nullptr with the reason in `error`.
  static std::unique_ptr<MixerAudioDevice> Open(std::string* error);
  ~MixerAudioDevice() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetApplicationPaused(bool paused) override;
  bool paused() const { return paused_; }
  // The volume the mixer gives the voice (0 to 1); 0 when it is not playing.
  float VolumeOf(int voice) const;
  bool streamsMusic(int voice) const { return voice != 0 && voice == musicVoice_; }
  // Seconds of sound the device has taken since it opened, and wall seconds since then: a device
  // that takes far more than the time that passed plays to nobody (ALSA's null device).
  double secondsTaken() const;
  double secondsOpen() const;
  // Mixes handed to the device since it opened that held any sound.
  long long audibleMixes() const;

 private:
  MixerAudioDevice() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  int ChannelOf(int voice) const;

  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> channelVoice_;
  Mix_Music* music_ = nullptr;
  std::string musicFile_;
  int musicVoice_ = 0;
  int next_ = 1;
  bool paused_ = false;
  double openedAt_ = 0;
};

// SDL_mixer's device, or the silent one (with one line in the log) when none opens.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace engine::sdl
