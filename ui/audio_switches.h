#pragma once
// The music and sound switches and the picture swap they show their state with. The choice is kept
// in the store: "music_on" and "sound_on", 1 on and 0 off.
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
}

// Swaps an image between two pictures. The first swap shows `enabledSprite`, the next
// `disabledSprite`, and so on; IsEnabled() tells whether the swapped picture is showing.
class SpriteSwapper : public engine::Behaviour {
 public:
  std::string enabledSprite;
  std::string disabledSprite;
  bool m_swapped = false;
  engine::Image* m_image = nullptr;

  void Awake() override;
  void SwapSprite();
  bool IsEnabled() const { return m_swapped; }
};

class MusicButton : public engine::Behaviour {
 public:
  SpriteSwapper* m_spriteSwapper = nullptr;
  bool m_on = false;

  void Start() override;
  // Flips the music on or off (the object "BackgroundMusic" and "music_on").
  void Toggle();
  // Flips the state and the picture only.
  void ToggleSprite();
};

class SoundButton : public engine::Behaviour {
 public:
  SpriteSwapper* m_spriteSwapper = nullptr;
  bool m_on = false;

  void Start() override;
  // Flips the effects on or off (the listener volume and "sound_on").
  void Toggle();
  void ToggleSprite();
};
