#include "engine/sdl/sleeping_audio.h"

#include <SDL.h>

#include <chrono>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/mixer_audio.h"

namespace engine::sdl {

namespace {
constexpr double kOneShotPatience = 0.25;  // seconds a sound may wait for the device and still play
}

SleepingAudioDevice::SleepingAudioDevice(double sleepAfter) : sleepAfter_(sleepAfter) { Wake(); }

SleepingAudioDevice::~SleepingAudioDevice() {
  if (opening_.valid()) opening_.wait();  // the device it brings closes below, on this thread
  opening_ = {};
  device_.reset();
}

double SleepingAudioDevice::Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

void SleepingAudioDevice::Wake() {
  if (device_ || opening_.valid() || failed_ || paused_) return;
  opening_ = std::async(std::launch::async, [] {
    Opened o;
    o.device = MixerAudioDevice::Open(&o.error);
    return o;
  });
}

void SleepingAudioDevice::Sleep() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    it->second.mixerVoice = 0;
    it->second.started = false;  // a loop starts again when the device wakes
    it = it->second.loop ? std::next(it) : voices_.erase(it);
  }
  device_.reset();
  quietSince_ = -1;
}

void SleepingAudioDevice::StartWaiting() {
  const double now = Now();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.started) {
      if (!v.loop && now - v.askedAt > kOneShotPatience) {
        it = voices_.erase(it);
        continue;
      }
      v.mixerVoice = device_->Play(v.clip, v.volume, v.loop);
      v.started = true;  // also when the mixer refused it: asked once a wake, logged once
    }
    ++it;
  }
}

bool SleepingAudioDevice::Audible() const {
  for (const auto& [id, v] : voices_) {
    if (v.volume <= 0) continue;
    if (v.loop && (!v.started || v.mixerVoice != 0)) return true;
    if (v.mixerVoice != 0 && device_ && device_->IsPlaying(v.mixerVoice)) return true;
  }
  return false;
}

int SleepingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  Voice v{clip, volume, loop, 0, Now(), false};
  if (device_) {
    v.mixerVoice = device_->Play(clip, volume, loop);
    if (v.mixerVoice == 0) return 0;  // the mixer refused it (an unreadable file)
    v.started = true;
    quietSince_ = -1;
  } else if (failed_ && !loop) {
    return next_++;  // no sound at all: taken and forgotten, as the silent device does
  } else {
    Wake();
  }
  const int id = next_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void SleepingAudioDevice::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (it->second.mixerVoice != 0 && device_) device_->SetVolume(it->second.mixerVoice, volume);
  if (!device_ && volume > 0 && it->second.loop) Wake();
}

void SleepingAudioDevice::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (it->second.mixerVoice != 0 && device_) device_->Stop(it->second.mixerVoice);
  voices_.erase(it);
}

bool SleepingAudioDevice::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.loop) return true;  // a loop plays on in the game's eyes while the device sleeps
  if (v.started) return v.mixerVoice != 0 && device_ && device_->IsPlaying(v.mixerVoice);
  return !failed_;  // still waiting for the device
}

void SleepingAudioDevice::Tick() {
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Opened o = opening_.get();
    if (o.device) {
      device_ = std::move(o.device);
      quietSince_ = -1;
    } else {
      failed_ = true;
      Log::Warning("No sound: the audio device did not open (" + o.error + "); the game goes on silently.");
      std::erase_if(voices_, [](const auto& entry) { return !entry.second.loop; });
    }
  }
  if (!device_) return;
  // A quarter of a second in, a device that has taken four times as much sound as played plays
  // to nobody and only spins SDL's audio thread: the game goes on silently.
  if (device_->secondsOpen() > 0.25 && device_->secondsTaken() > 4 * device_->secondsOpen()) {
    Log::Warning("No sound: the audio device takes sound faster than it can play it (a null device); the game goes "
                 "on silently.");
    Sleep();
    failed_ = true;
    return;
  }
  StartWaiting();
  std::erase_if(voices_, [this](const auto& entry) {
    const Voice& v = entry.second;
    return !v.loop && v.started && !(v.mixerVoice != 0 && device_->IsPlaying(v.mixerVoice));
  });
  if (paused_) {
    Sleep();
    return;
  }
  if (Audible()) {
    quietSince_ = -1;
    return;
  }
  const double now = Now();
  if (quietSince_ < 0) quietSince_ = now;
  if (now - quietSince_ >= sleepAfter_) Sleep();
}

void SleepingAudioDevice::SetApplicationPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    if (device_) Sleep();
    return;
  }
  if (Audible()) Wake();
}

void SleepingAudioDevice::WaitUntilSettled() {
  if (opening_.valid()) opening_.wait();
  Tick();
}

}  // namespace engine::sdl
