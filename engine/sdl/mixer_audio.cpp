#include "engine/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log.h"
#include "engine/sdl/file_source.h"

#ifdef COOKIE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine::sdl {

namespace {
constexpr int kChannels = 32, kMaxChannels = 128;
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
double WallSeconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }
// Bytes the device has taken, and the mixes that held any sound, counted on SDL's audio thread
// after each mix; one mixer at a time.
std::atomic<long long> bytesTaken{0}, mixesHeard{0};
double bytesPerSecond = 0;
void CountTaken(void*, Uint8* stream, int bytes) {
  bytesTaken += bytes;
  // (the mixer's format is 16-bit; a sample beyond 64 is about -54 dB, above any rounding noise)
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int k = 0; k < bytes / 2; ++k) {
    if (samples[k] > 64 || samples[k] < -64) {
      ++mixesHeard;
      return;
    }
  }
}
}  // namespace

#ifdef COOKIE_HAVE_ALSA
// ALSA prints each step of a failed device search on stderr ("ALSA lib confmisc.c: cannot find
// card '0'", eight lines and more on a machine without a sound card) before SDL hands the game
// the failure, which the game reports in one line of its own. SDL loads the same libasound, so
// this handler is the one its searches report to.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error) {
#ifdef COOKIE_HAVE_ALSA
  snd_lib_error_set_handler(&QuietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  bytesPerSecond = Mix_QuerySpec(&rate, &format, &channels) != 0
                       ? static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8)
                       : 0;
  bytesTaken = 0;
  mixesHeard = 0;
  Mix_SetPostMix(&CountTaken, nullptr);
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
  device->openedAt_ = WallSeconds();
  device->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  // The order matters: counting and playback stop first, then the sounds are freed, and only then
  // does the mixer that played them close.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

long long MixerAudioDevice::audibleMixes() const { return mixesHeard; }

void MixerAudioDevice::SetApplicationPaused(bool paused) {
  // Every voice holds where it is, so nothing sounds from an application in the background, and
  // goes on from there when it is back.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

double MixerAudioDevice::secondsTaken() const { return bytesPerSecond > 0 ? bytesTaken / bytesPerSecond : 0; }
double MixerAudioDevice::secondsOpen() const { return WallSeconds() - openedAt_; }

Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip) {
  const std::string file = clip.file.string();
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  SDL_RWops* rw = OpenFileSource(clip.file);
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::Error("Cannot load sound " + file + ": " + Mix_GetError());
  chunks_[file] = chunk;  // a failure is remembered, so it is reported once
  return chunk;
}

// A channel keeps its last voice number after the sound has ended, so a match does not mean that
// it is playing; callers that care ask Mix_Playing as well.
int MixerAudioDevice::ChannelOf(int voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

int MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  const std::string file = clip.file.string();
  const bool ogg = clip.file.extension() == ".ogg";
  if (loop && ogg && !Mix_PlayingMusic()) {
    // A long loop streams instead of sitting decoded in memory.
    if (!music_ || musicFile_ != file) {
      if (music_) Mix_FreeMusic(music_);
      SDL_RWops* rw = OpenFileSource(clip.file);
      music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
      musicFile_ = music_ ? file : std::string();
      if (!music_) {
        Log::Error("Cannot load music " + file + ": " + Mix_GetError());
        return 0;
      }
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_, -1) != 0) return 0;
    if (paused_) Mix_PauseMusic();  // (a voice started in the background waits with the others)
    musicVoice_ = next_++;
    return musicVoice_;
  }
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
    channelVoice_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) + 16)), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
  if (paused_) Mix_Pause(channel);
  Mix_Volume(channel, MixVolume(volume));
  const int voice = next_++;
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  const int ch = ChannelOf(voice);
  if (ch >= 0 && Mix_Playing(ch)) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioDevice::Stop(int voice) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = 0;
}

bool MixerAudioDevice::IsPlaying(int voice) const {
  if (voice == 0) return false;
  if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

float MixerAudioDevice::VolumeOf(int voice) const {
  if (!IsPlaying(voice)) return 0.f;
  if (voice == musicVoice_) return static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
  // A volume of -1 asks the mixer for the current value without changing it.
  return static_cast<float>(Mix_Volume(ChannelOf(voice), -1)) / MIX_MAX_VOLUME;
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
  std::string why;
  if (auto device = MixerAudioDevice::Open(&why)) return device;
  Log::Warning("No sound: the audio device did not open (" + why + "); the game goes on silently.");
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine::sdl
