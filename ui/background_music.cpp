/*
 * Keeps one music source playing across scene loads and fades its volume. The first instance to
 * wake registers itself in `Instance`, and later ones remove themselves. Both fades run under one
 * routine name, so starting one replaces the other.
 */
#include "ui/background_music.h"

#include <algorithm>

#include "core/store_keys.h"
#include "engine/world.h"

void BackgroundMusic::Awake() {
  if (Instance != nullptr && Instance != this) {
    gameObject->Destroy();
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(gameObject);
  m_audioSource = gameObject->GetComponent<engine::AudioSource>();
  if (!m_audioSource) m_audioSource = gameObject->AddComponent<engine::AudioSource>();
  if (!m_audioSource->clip) m_audioSource->clip = world().resources().LoadClip("music");
  m_audioSource->loop = true;
  m_audioSource->ignoreListenerVolume = true;
  // Set before Play(), so music that is switched off runs silently from its first moment.
  m_audioSource->SetVolume(static_cast<float>(world().prefs().GetInt(StoreKeys::music_on, 0)));
  m_audioSource->Play();
}

void BackgroundMusic::OnDestroy() {
  // A duplicate removed in Awake must not clear the pointer to the instance that stays.
  if (Instance == this) Instance = nullptr;
}

void BackgroundMusic::FadeIn() {
  if (world().prefs().GetInt(StoreKeys::music_on, 0) != 1) return;
  StopRoutine("FadeAudio");  // a fade the other way would fight this one
  StartRoutine(FadeAudio(1.f, Direction::In), "FadeAudio");
}

void BackgroundMusic::FadeOut() {
  if (world().prefs().GetInt(StoreKeys::music_on, 0) != 1) return;
  StopRoutine("FadeAudio");
  StartRoutine(FadeAudio(1.f, Direction::Out), "FadeAudio");
}

engine::Routine BackgroundMusic::FadeAudio(float time, Direction direction) {
  const float start = direction == Direction::In ? 0.f : 1.f;
  const float end = direction == Direction::In ? 1.f : 0.f;
  const float step = 1.f / time;
  float i = 0;
  do {
    // `i` is the share of the fade done. With `time` 1 and frames of 0.25 s it goes 0.25, 0.5,
    // 0.75, 1, 1.25; the clamp makes the last step land exactly on `end`.
    i += step * world().deltaTime();
    m_audioSource->SetVolume(start + (end - start) * std::min(i, 1.f));
    co_await engine::Wait(step * world().deltaTime());
  } while (i <= 1);
}
