/*
 * Carries sound from sources on objects through Audio to a device, and supplies a device that only
 * records requests. Audio keeps each voice's own volume by id, so a new listener volume is applied
 * to the original value, not to an already scaled one. Id 0 means no voice.
 */
#include "engine/audio.h"

#include "engine/world.h"

namespace engine {

int SilentAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  played_.push_back({clip.name, volume, loop});
  const int id = next_++;
  // A one-shot gets no entry, so IsPlaying is false for its id at once.
  if (loop) volumes_[id] = volume;
  return id;
}

void SilentAudioDevice::SetVolume(int voice, float volume) {
  if (auto it = volumes_.find(voice); it != volumes_.end()) it->second = volume;
}

float SilentAudioDevice::VolumeOf(int voice) const {
  auto it = volumes_.find(voice);
  return it == volumes_.end() ? 0.f : it->second;
}

int SilentAudioDevice::CountPlayed(const std::string& clip) const {
  int n = 0;
  for (const auto& p : played_) n += p.clip == clip ? 1 : 0;
  return n;
}

Audio::Audio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<SilentAudioDevice>();
}

void Audio::SetListenerVolume(float volume) {
  listenerVolume_ = volume;
  for (const auto& [id, v] : voices_)
    if (!v.ignoreListener) device_->SetVolume(id, Effective(v));
}

int Audio::Play(const AudioClip& clip, float volume, bool loop, bool ignoreListenerVolume) {
  // Loops still start while quiet, as they may outlast it.
  if (quietWhile && *quietWhile && !loop) return 0;
  Voice v{volume, ignoreListenerVolume};
  const int id = device_->Play(clip, Effective(v), loop);
  if (id) {
    // Forget voices that have ended so the table stays small.
    std::erase_if(voices_, [this](const auto& e) { return !device_->IsPlaying(e.first); });
    // Stored after the sweep, which would drop a voice the device already reports as ended.
    voices_[id] = v;
  }
  return id;
}

void Audio::SetVoiceVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  // An ended voice may have been swept out by a later Play.
  if (it == voices_.end()) return;
  it->second.volume = volume;
  device_->SetVolume(voice, Effective(it->second));
}

void Audio::Stop(int voice) {
  device_->Stop(voice);
  voices_.erase(voice);
}

void AudioSource::SetVolume(float v) {
  volume_ = v;
  if (voice_) world().audio().SetVoiceVolume(voice_, v);
}

void AudioSource::Play() {
  // voice_ holds one id; overwriting it would leave a running loop that nothing can stop.
  Stop();
  if (clip) voice_ = world().audio().Play(*clip, volume_, loop, ignoreListenerVolume);
}

void AudioSource::Stop() {
  if (voice_) world().audio().Stop(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  // The id is dropped, so Stop and SetVolume don't reach a one-shot; volume 0.5 and scale 0.5 fix
  // it at 0.25 before the listener's share.
  world().audio().Play(oneShot, volume_ * volumeScale, false, ignoreListenerVolume);
}

bool AudioSource::isPlaying() const { return world().audio().IsPlaying(voice_); }

}  // namespace engine
