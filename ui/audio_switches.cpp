/*
 * Switches music and sound on or off, stores the choice and swaps a picture to show it. At start
 * each button reads its stored value and, when that is off, swaps the picture once, so the swapped
 * picture stands for off. Toggle changes the volume and the store, ToggleSprite only the picture;
 * both flip the same `m_on`.
 */
#include "ui/audio_switches.h"

#include "core/store_keys.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "engine/world.h"

void SpriteSwapper::Awake() { m_image = gameObject->GetComponent<engine::Image>(); }

void SpriteSwapper::SwapSprite() {
  if (!m_image) m_image = gameObject->GetComponent<engine::Image>();
  if (!m_swapped) {
    if (m_image) m_image->sprite = enabledSprite;
    // Flips even when no image was found, so IsEnabled() still follows the number of swaps.
    m_swapped = true;
  } else {
    if (m_image) m_image->sprite = disabledSprite;
    m_swapped = false;
  }
}

void MusicButton::Start() {
  if (!m_spriteSwapper) m_spriteSwapper = gameObject->GetComponent<SpriteSwapper>();
  // A key with no stored value reads as 0, and anything but 1 counts as off.
  m_on = world().prefs().GetInt(StoreKeys::music_on, 0) == 1;
  if (!m_on && m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void MusicButton::Toggle() {
  m_on = !m_on;
  if (engine::GameObject* music = world().Find("BackgroundMusic"))
    if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetVolume(m_on ? 1.f : 0.f);
  world().prefs().SaveSwitch(StoreKeys::music_on, m_on);
}

void MusicButton::ToggleSprite() {
  m_on = !m_on;
  if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void SoundButton::Start() {
  if (!m_spriteSwapper) m_spriteSwapper = gameObject->GetComponent<SpriteSwapper>();
  m_on = world().prefs().GetInt(StoreKeys::sound_on, 0) == 1;
  if (!m_on && m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void SoundButton::Toggle() {
  m_on = !m_on;
  world().audio().SetListenerVolume(m_on ? 1.f : 0.f);
  world().prefs().SaveSwitch(StoreKeys::sound_on, m_on);
}

void SoundButton::ToggleSprite() {
  m_on = !m_on;
  if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}
