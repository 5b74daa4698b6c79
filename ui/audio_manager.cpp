/*
 * Loads the game's sound effects and plays them on request. Awake claims the shared instance,
 * reads the settings, finds or adds the effect source and then fills the clip fields through the
 * table below. The named sound methods each pass one clip on, either straight to PlaySingleSound
 * or first through Throttled, which drops repeats while that sound's guard is set. PlayClipAtPoint
 * bypasses both the shared source and the guards, and builds a short-lived object of its own. Each
 * route to a sound checks the stored sound switch at the moment of the call.
 */
#include "ui/audio_manager.h"

#include <utility>

#include "core/settings.h"
#include "core/store_keys.h"
#include "engine/world.h"

namespace {

// Field name -> clip field; the name is also the default clip name under content/Sounds/.
const std::pair<const char*, AudioManager::Clip AudioManager::*> kClipFields[] = {
    {"cookieCrush", &AudioManager::cookieCrush},
    {"bomb", &AudioManager::bomb},
    {"bombExplode", &AudioManager::bombExplode},
    {"colRowBreaker", &AudioManager::colRowBreaker},
    {"colRowBreakerExplode", &AudioManager::colRowBreakerExplode},
    {"rainbow", &AudioManager::rainbow},
    {"rainbowExplode", &AudioManager::rainbowExplode},
    {"drop", &AudioManager::drop},
    {"iceExplode", &AudioManager::iceExplode},
    {"cageExplode", &AudioManager::cageExplode},
    {"marshmallowExplode", &AudioManager::marshmallowExplode},
    {"chocolateExplode", &AudioManager::chocolateExplode},
    {"rockCandyExplode", &AudioManager::rockCandyExplode},
    {"swap", &AudioManager::swap},
    {"swapBack", &AudioManager::swapBack},
    {"collectTarget", &AudioManager::collectTarget},
    {"gingerbreadExplode", &AudioManager::gingerbreadExplode},
    {"gingerbread", &AudioManager::gingerbread},
    {"collectibleExplode", &AudioManager::collectibleExplode},
    {"buttonClick", &AudioManager::buttonClick},
    {"UIPopupTarget", &AudioManager::UIPopupTarget},
    {"UIPopupCompleted", &AudioManager::UIPopupCompleted},
    {"UIPopupWin", &AudioManager::UIPopupWin},
    {"UIPopupLose", &AudioManager::UIPopupLose},
    {"UIPopupLevelSkipped", &AudioManager::UIPopupLevelSkipped},
    {"UIPopupNoMatches", &AudioManager::UIPopupNoMatches},
    {"coinPay", &AudioManager::coinPay},
    {"coinAdd", &AudioManager::coinAdd},
    {"singleBooster", &AudioManager::singleBooster},
    {"rowBooster", &AudioManager::rowBooster},
    {"columnBooster", &AudioManager::columnBooster},
    {"rainbowBooster", &AudioManager::rainbowBooster},
    {"ovenBooster", &AudioManager::ovenBooster},
    {"amazing", &AudioManager::amazing},
    {"excellent", &AudioManager::excellent},
    {"great", &AudioManager::great},
    {"star1", &AudioManager::star1},
    {"star2", &AudioManager::star2},
    {"star3", &AudioManager::star3},
    {"kisses", &AudioManager::kisses},
    {"bloodSplash", &AudioManager::bloodSplash},
    {"clapping", &AudioManager::clapping},
    {"fireworks", &AudioManager::fireworks},
    {"croudClapping", &AudioManager::croudClapping},
    {"handClapping", &AudioManager::handClapping},
    {"loseGame", &AudioManager::loseGame},
};

// A lambda, not a free function: clang 14 with UBSan's function check and fuzzing coverage cannot
// assemble a free coroutine ("Cannot represent a difference across sections").
constexpr auto ReleaseGuard = [](bool* guard, double seconds) -> engine::Routine {
  // Both parameters are copied into the coroutine, so changing the delay later leaves a window
  // that is already open at its old length. The bool behind the pointer is not copied and has to
  // outlive the wait; Throttled's callers here pass members of the AudioManager that starts the
  // routine.
  co_await engine::Wait(seconds);
  *guard = false;
};

}  // namespace

void AudioManager::Awake() {
  // A second manager stops here, before it touches the settings, the source or the clips, so the
  // first one stays in charge with its guards and any replaced clips intact.
  if (instance != nullptr && instance != this) {
    gameObject->Destroy();
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject);
  const Settings& settings = Settings::Of(world());
  // The field's current value is the fallback, so a missing setting keeps the default from the
  // class.
  delay = settings.Float("AudioManager", "delay", delay);
  fxVolume = settings.Float("AudioManager", "fxVolume", fxVolume);
  efxSource = gameObject->GetComponent<engine::AudioSource>();
  if (!efxSource) efxSource = gameObject->AddComponent<engine::AudioSource>();
  LoadClips();
}

void AudioManager::OnDestroy() {
  // The comparison matters for a duplicate: when it is destroyed, the instance still points at the
  // first manager and must not be cleared.
  if (instance == this) instance = nullptr;
}

void AudioManager::LoadClips() {
  const Settings& settings = Settings::Of(world());
  // The field name serves twice, as the settings key and as the fallback clip name. With no
  // setting for "drop", for example, the clip named "drop" is loaded into the drop field. A new
  // sound needs a row in the table, or its field stays empty and its method plays nothing.
  for (const auto& [field, member] : kClipFields)
    this->*member = world().resources().LoadClip(settings.String("AudioManager", field, field));
}

void AudioManager::PlaySingleSound(const Clip& clip) {
  // Read on each call and not cached, so switching the sound on or off takes effect with the next
  // effect.
  if (world().prefs().GetInt(StoreKeys::sound_on, 0) != 1) return;
  // An empty clip is skipped silently, so callers need no check of their own.
  if (!clip || !efxSource) return;
  efxSource->PlayOneShot(*clip);
}

engine::AudioSource* AudioManager::PlayClipAtPoint(const Clip& clip, engine::Vec3 position, float volume) {
  // Callers must expect null here, both for an empty clip and while sound is off.
  if (!clip || world().prefs().GetInt(StoreKeys::sound_on, 0) != 1) return nullptr;
  engine::GameObject* holder = world().CreateObject("SoundFX" + clip->name);
  holder->SetPosition(position);
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->SetVolume(volume);
  source->Play();
  // Destruction is delayed by the clip's length, so the object lasts as long as its sound. The
  // returned source goes with it, so callers should not keep the pointer beyond that time.
  holder->Destroy(clip->length);
  return source;
}

// Plays the clip unless its guard is set, then holds the guard for the delay. With a delay of 0.3,
// calls at 0, 0.1 and 0.2 s give one sound, and a call at 0.4 s plays again. Dropped calls neither
// queue up nor extend the window, since they return before a new routine starts.
void AudioManager::Throttled(bool& guard, const Clip& clip) {
  if (guard) return;
  // The window closes even when sound is off, so switching sound on mid-cascade behaves the same.
  guard = true;
  PlaySingleSound(clip);
  StartRoutine(ReleaseGuard(&guard, delay));
}

// Each throttled sound has a guard of its own, so a cookie crush never silences a bomb in the same
// frame. Guard and clip must be paired correctly: two sounds sharing one guard would block each
// other.
void AudioManager::CookieCrushAudio() { Throttled(playingCookieCrush, cookieCrush); }
void AudioManager::BombBreakerAudio() { Throttled(playingBomb, bomb); }
void AudioManager::BombExplodeAudio() { Throttled(playingBombExplode, bombExplode); }
void AudioManager::ColRowBreakerAudio() { Throttled(playingColRowBreaker, colRowBreaker); }
void AudioManager::ColRowBreakerExplodeAudio() { Throttled(playingColRowBreakerExplode, colRowBreakerExplode); }
void AudioManager::RainbowAudio() { Throttled(playingRainbow, rainbow); }
void AudioManager::RainbowExplodeAudio() { Throttled(playingRainbowExplode, rainbowExplode); }
void AudioManager::DropAudio() { Throttled(playingDrop, drop); }
void AudioManager::IceExplodeAudio() { Throttled(playingIceExplode, iceExplode); }
void AudioManager::CageExplodeAudio() { Throttled(playingCageExplode, cageExplode); }
void AudioManager::MarshmallowExplodeAudio() { Throttled(playingMarshmallowExplode, marshmallowExplode); }
void AudioManager::ChocolateExplodeAudio() { Throttled(playingChocolateExplode, chocolateExplode); }
void AudioManager::RockCandyExplodeAudio() { Throttled(playingRockCandyExplode, rockCandyExplode); }

// From here on there is no guard, so two calls in the same frame start the clip twice.
void AudioManager::SwapAudio() { PlaySingleSound(swap); }
void AudioManager::SwapBackAudio() { PlaySingleSound(swapBack); }
void AudioManager::CollectTargetAudio() { PlaySingleSound(collectTarget); }
void AudioManager::GingerbreadExplodeAudio() { PlaySingleSound(gingerbreadExplode); }
void AudioManager::GingerbreadAudio() { PlaySingleSound(gingerbread); }
void AudioManager::CollectibleExplodeAudio() { PlaySingleSound(collectibleExplode); }
void AudioManager::ButtonClickAudio() { PlaySingleSound(buttonClick); }
void AudioManager::PopupTargetAudio() { PlaySingleSound(UIPopupTarget); }
void AudioManager::PopupCompletedAudio() { PlaySingleSound(UIPopupCompleted); }
void AudioManager::PopupWinAudio() { PlaySingleSound(UIPopupWin); }
void AudioManager::PopupLoseAudio() { PlaySingleSound(UIPopupLose); }
void AudioManager::PopupLevelSkippedAudio() { PlaySingleSound(UIPopupLevelSkipped); }
void AudioManager::PopupNoMatchesAudio() { PlaySingleSound(UIPopupNoMatches); }
void AudioManager::CoinPayAudio() { PlaySingleSound(coinPay); }
void AudioManager::CoinAddAudio() { PlaySingleSound(coinAdd); }
void AudioManager::SingleBoosterAudio() { PlaySingleSound(singleBooster); }
void AudioManager::RowBoosterAudio() { PlaySingleSound(rowBooster); }
void AudioManager::ColumnBoosterAudio() { PlaySingleSound(columnBooster); }
void AudioManager::RainbowBoosterAudio() { PlaySingleSound(rainbowBooster); }
void AudioManager::OvenBoosterAudio() { PlaySingleSound(ovenBooster); }
void AudioManager::AmazingAudio() { PlaySingleSound(amazing); }
void AudioManager::ExcellentAudio() { PlaySingleSound(excellent); }
void AudioManager::GreatAudio() { PlaySingleSound(great); }
void AudioManager::Star1Audio() { PlaySingleSound(star1); }
void AudioManager::Star2Audio() { PlaySingleSound(star2); }
void AudioManager::Star3Audio() { PlaySingleSound(star3); }
void AudioManager::KissAudio() { PlaySingleSound(kisses); }
void AudioManager::BloodSplashAudio() { PlaySingleSound(bloodSplash); }
void AudioManager::ClappingAudio() { PlaySingleSound(clapping); }
void AudioManager::FireworkAudio() { PlaySingleSound(fireworks); }
void AudioManager::CroudClappingAudio() { PlaySingleSound(croudClapping); }
void AudioManager::HandClappingAudio() { PlaySingleSound(handClapping); }
void AudioManager::LoseGameAudio() { PlaySingleSound(loseGame); }
