#pragma once
// AudioManager: every sound effect of the game goes through one effect source, one call per sound.
// The sounds a cascade can set off dozens of times in one frame are throttled: each of them starts
// at most once per `delay` seconds, so a big move does not pile up overlapping one-shots.
//
// One instance lives on an object of the first scene and survives scene loads; reach it through
// AudioManager::instance (empty in a world that has none, so callers check it:
//   if (AudioManager::instance) AudioManager::instance->DropAudio();
// ). A later duplicate destroys its own object.
//
// The clip fields are filled when the behaviour is created, each from content/Sounds/<field name>
// (the settings section "AudioManager" may name another clip for a field); callers and tests may
// replace them afterwards.
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"

class AudioManager : public engine::Behaviour {
 public:
  using Clip = std::optional<engine::AudioClip>;

  static inline AudioManager* instance = nullptr;

  engine::AudioSource* efxSource = nullptr;  // plays every effect as a one-shot
  float fxVolume = 1.f;                      // kept as a setting; the calls below do not read it
  float delay = 0.3f;                        // guard window of a throttled sound, seconds

  // Throttled sounds.
  Clip cookieCrush, bomb, bombExplode, colRowBreaker, colRowBreakerExplode, rainbow, rainbowExplode, drop,
      iceExplode, cageExplode, marshmallowExplode, chocolateExplode, rockCandyExplode;
  // Plain sounds.
  Clip swap, swapBack, collectTarget, gingerbreadExplode, gingerbread, collectibleExplode, buttonClick;
  Clip UIPopupTarget, UIPopupCompleted, UIPopupWin, UIPopupLose, UIPopupLevelSkipped, UIPopupNoMatches;
  Clip coinPay, coinAdd;
  Clip singleBooster, rowBooster, columnBooster, rainbowBooster, ovenBooster;
  Clip amazing, excellent, great;
  Clip star1, star2, star3;
  Clip kisses, bloodSplash, clapping, fireworks, croudClapping, handClapping, loseGame;

  // The guards of the throttled sounds: set while the sound's window is open.
  bool playingCookieCrush = false, playingBomb = false, playingBombExplode = false, playingColRowBreaker = false,
       playingColRowBreakerExplode = false, playingRainbow = false, playingRainbowExplode = false,
       playingDrop = false, playingIceExplode = false, playingCageExplode = false,
       playingMarshmallowExplode = false, playingChocolateExplode = false, playingRockCandyExplode = false;

  void Awake() override;
  void OnDestroy() override;

  // Plays the clip once on efxSource when the store's "sound_on" is 1 (a missing key counts as 0).
  void PlaySingleSound(const Clip& clip);
  // A one-shot object "SoundFX<clip name>" at a world position that removes itself when the clip
  // has played; nothing when the clip is missing or sound is off.
  engine::AudioSource* PlayClipAtPoint(const Clip& clip, engine::Vec3 position, float volume);

  // Throttled.
  void CookieCrushAudio();
  void BombBreakerAudio();
  void BombExplodeAudio();
  void ColRowBreakerAudio();
  void ColRowBreakerExplodeAudio();
  void RainbowAudio();
  void RainbowExplodeAudio();
  void DropAudio();
  void IceExplodeAudio();
  void CageExplodeAudio();
  void MarshmallowExplodeAudio();
  void ChocolateExplodeAudio();
  void RockCandyExplodeAudio();

  // Plain.
  void SwapAudio();
  void SwapBackAudio();
  void CollectTargetAudio();
  void GingerbreadExplodeAudio();
  void GingerbreadAudio();
  void CollectibleExplodeAudio();
  void ButtonClickAudio();
  void PopupTargetAudio();
  void PopupCompletedAudio();
  void PopupWinAudio();
  void PopupLoseAudio();
  void PopupLevelSkippedAudio();
  void PopupNoMatchesAudio();
  void CoinPayAudio();
  void CoinAddAudio();
  void SingleBoosterAudio();
  void RowBoosterAudio();
  void ColumnBoosterAudio();
  void RainbowBoosterAudio();
  void OvenBoosterAudio();
  void AmazingAudio();
  void ExcellentAudio();
  void GreatAudio();
  void Star1Audio();
  void Star2Audio();
  void Star3Audio();
  void KissAudio();
  void BloodSplashAudio();
  void ClappingAudio();
  void FireworkAudio();
  void CroudClappingAudio();
  void HandClappingAudio();
  void LoseGameAudio();

 private:
  void Throttled(bool& guard, const Clip& clip);
  void LoadClips();
};
