#pragma once
// The music: its own looping source on the object "BackgroundMusic", deaf to the listener volume
// so that switching effects off never silences it; its volume is the stored "music_on" (1 or 0).
#include <optional>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

class BackgroundMusic : public engine::Behaviour {
 public:
  static inline BackgroundMusic* Instance = nullptr;
  engine::AudioSource* m_audioSource = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Fade the music in or out over 1 s; only while music is on.
  void FadeIn();
  void FadeOut();

  enum class Direction { In, Out };
  engine::Routine FadeAudio(float time, Direction direction);
};
