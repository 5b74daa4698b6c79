/*
 * Keeps a single settings object alive across scenes, moves the lives state between memory and the
 * preference store, and maps board elements to resource paths. Awake claims the shared instance
 * and OnDestroy releases it. The lives state travels as three values that belong together: the
 * count, the countdown and the moment that countdown was true. Pausing or quitting writes them;
 * resuming with a lives bar present reads them back and makes the bar start counting again. The
 * path functions after that use no state and can be called without an instance.
 */
#include "core/configure.h"

#include <algorithm>

#include "core/life_countdown.h"
#include "engine/date_time.h"
#include "engine/world.h"

// The first object to wake becomes the shared one. A scene that holds its own copy wakes a second
// one later, which finds instance taken and removes itself, so the settings and lives of the first
// stay in force.
void Configure::Awake() {
  if (instance == nullptr) {
    instance = this;
  } else {
    // Destroys the whole object, not just this behaviour, so nothing else should be placed on it
    // that has to outlive a duplicate.
    gameObject->Destroy();
  }
  // Without this the object would go with its scene, and OnDestroy would leave instance null for
  // the next one. The call is reached on both branches, so it also runs for a duplicate just told
  // to destroy itself.
  world().DontDestroyOnLoad(gameObject);
}

// The comparison matters when a duplicate goes: its this differs from instance, so the surviving
// object stays registered. Only the end of the registered object clears the pointer.
void Configure::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Stores the lives state as a countdown plus the moment it refers to. Which moment is right
// depends on whether the bar is counting: if it is, the countdown is brought up to now and stamped
// with now; if not, an older countdown keeps its older stamp.
void Configure::SaveLifeInfo() {
  auto& prefs = world().prefs();
  // The stored countdown and the stored moment describe the same instant. The lives bar counts
  // the countdown up to now while it runs; elsewhere (the play scene, before the bar's first frame)
  // the countdown is the one of the moment recorded in exitDateTime, so the time since then still
  // counts toward the next life. With no countdown, one that starts later starts from now.
  engine::GameObject* lifeBar = world().Find("LifeBar");
  // Both the object and its component may be absent, as in a scene without the lives bar; bar is
  // then null and the saved state comes from the fields alone.
  LifeCountdown* bar = lifeBar ? lifeBar->GetComponent<LifeCountdown>() : nullptr;
  // A bar that exists but has not begun counting is treated like no bar: its countdown still
  // belongs to exitDateTime.
  const bool current = bar && bar->runTimer;
  // The time since the bar's last frame counts too (a pause may come long after it).
  if (current) bar->CountTimePassed();
  // Taken after the bar has counted, so the stamp is not older than the countdown it goes with.
  std::string at = engine::DateTimeToText(world().Now());
  // Example: timer is 600 and exitDateTime says 10:00. A save at 10:05 with no running bar writes
  // 600 with 10:00, so a later load still finds those five minutes to count. Writing 10:05 would
  // lose them. The stamp stays at now when there is no countdown, no recorded moment, or text that
  // does not parse as a date.
  if (!current && timer > 0 && exitDateTime != engine::ZeroDateTimeText() && engine::DateTimeFromText(exitDateTime))
    at = exitDateTime;
  // These three entries are one record. Changing one without the others would make the next load
  // measure the time away from the wrong start.
  prefs.SetFloat(stringTimer, timer);
  prefs.SetInt(stringLife, life);
  prefs.SetString(exit_date_time, at);
  // Flushes at once, because this runs on pause and quit, when there may be no later chance to
  // write.
  prefs.Save();
}

// Adds the three parts as whole seconds before converting. With 1 hour, 5 minutes and 10 seconds
// it gives 300 + 3600 + 10 = 3910. It is 0 while the settings are unset, and LoadLifeInfo then
// clamps any stored countdown to 0.
float Configure::RecoverySeconds() const {
  return static_cast<float>(lifeRecoveryMinute * 60 + lifeRecoveryHour * 3600 + lifeRecoverySecond);
}

// Needs maxLife and the recovery settings in place first, since they decide which stored values
// are accepted. It only restores the fields; the time elapsed since exitDateTime is not subtracted
// here but left to the lives bar.
void Configure::LoadLifeInfo() {
  auto& prefs = world().prefs();
  // A missing entry is normal for a new player and must not be reported as a bad one; the read
  // further down gives it full lives.
  if (prefs.HasKey(stringLife)) {
    const int stored = prefs.GetInt(stringLife, maxLife);
    // Both ends are valid. With maxLife at 5, stored values 0 and 5 pass, while -1 and 6 are set
    // aside. This has to happen before life is read at the end, so that the read falls back to
    // maxLife.
    if (stored < 0 || stored > maxLife)
      prefs.SetAsideEntry(stringLife, "entry \"" + stringLife + "\" is " + std::to_string(stored) +
                                          ", outside 0 to " + std::to_string(maxLife));
  }
  // The zero date stands for "no moment recorded"; SaveLifeInfo compares against the same text and
  // then stamps with the current time instead.
  exitDateTime = prefs.GetString(exit_date_time, engine::ZeroDateTimeText());
  // A countdown longer than a period is the one of a longer period set before (the settings
  // changed since): the wait is one period at most.
  timer = std::clamp(prefs.GetFloat(stringTimer, 0.f), 0.f, RecoverySeconds());
  // Read again rather than reusing the value checked above, because the entry may just have been
  // set aside.
  life = prefs.GetInt(stringLife, maxLife);
}

// Going to the background saves in any scene; coming back reloads only where a lives bar exists to
// count the time away.
void Configure::OnApplicationPause(bool paused) {
  if (paused) {
    SaveLifeInfo();
    return;
  }
  // Back from the background on the map: take the state the pause wrote, and let the lives bar
  // count the whole time away on its next frame.
  engine::GameObject* lifeBar = world().Find("LifeBar");
  // Without a bar nothing would apply the elapsed time, so the fields stay untouched. timer and
  // exitDateTime still form a matching pair for the next save.
  if (!lifeBar) return;
  // Must come before the bar is told to restart, as the bar is to count from the values loaded
  // here.
  LoadLifeInfo();
  // Clearing runTimer also affects saving: if the game is paused again before the bar's next
  // frame, SaveLifeInfo sees a bar that is not counting and writes the loaded exitDateTime back,
  // so the time away is not lost.
  if (auto* bar = lifeBar->GetComponent<LifeCountdown>()) bar->runTimer = false;
}

// The same save as a pause. Quitting right after a pause writes the record twice, which does no
// harm because each save again pairs the countdown with its own moment.
void Configure::OnApplicationQuit() { SaveLifeInfo(); }

// The name is appended unchecked and unchanged; an empty one gives just "Cakes/".
std::string Configure::Cake(const std::string& name) { return "Cakes/" + name; }

std::string Configure::NodePrefab() { return "Prefabs/PlayScene/Node"; }
std::string Configure::LightTilePrefab() { return "Prefabs/PlayScene/TileLayer/LightTile"; }
std::string Configure::DarkTilePrefab() { return "Prefabs/PlayScene/TileLayer/DarkTile"; }
std::string Configure::NoneTilePrefab() { return "Prefabs/PlayScene/TileLayer/NoneTile"; }
// The four border paths end in a slash because they are folders: the name of a border piece has to
// be appended to get something loadable.
std::string Configure::TileBorderTop() { return "Prefabs/PlayScene/TileLayer/Top/"; }
std::string Configure::TileBorderBottom() { return "Prefabs/PlayScene/TileLayer/Bottom/"; }
std::string Configure::TileBorderLeft() { return "Prefabs/PlayScene/TileLayer/Left/"; }
std::string Configure::TileBorderRight() { return "Prefabs/PlayScene/TileLayer/Right/"; }
std::string Configure::Mask() { return "Prefabs/PlayScene/Mask"; }
// The number fixes the colour: 1 blue, 2 green, 3 orange, 4 purple, 5 red, 6 yellow. The breaker
// variants below and the numbered explosion and stripe effects use the same order, so a change
// here must be made in each family or pieces and effects stop matching.
std::string Configure::Cookie1() { return "Prefabs/Cookies/blue"; }
std::string Configure::Cookie2() { return "Prefabs/Cookies/green"; }
std::string Configure::Cookie3() { return "Prefabs/Cookies/orange"; }
std::string Configure::Cookie4() { return "Prefabs/Cookies/purple"; }
std::string Configure::Cookie5() { return "Prefabs/Cookies/red"; }
std::string Configure::Cookie6() { return "Prefabs/Cookies/yellow"; }
std::string Configure::Cookie1ColumnBreaker() { return "Prefabs/Cookies/blue_column_breaker"; }
std::string Configure::Cookie2ColumnBreaker() { return "Prefabs/Cookies/green_column_breaker"; }
std::string Configure::Cookie3ColumnBreaker() { return "Prefabs/Cookies/orange_column_breaker"; }
std::string Configure::Cookie4ColumnBreaker() { return "Prefabs/Cookies/purple_column_breaker"; }
std::string Configure::Cookie5ColumnBreaker() { return "Prefabs/Cookies/red_column_breaker"; }
std::string Configure::Cookie6ColumnBreaker() { return "Prefabs/Cookies/yellow_column_breaker"; }
std::string Configure::Cookie1RowBreaker() { return "Prefabs/Cookies/blue_row_breaker"; }
std::string Configure::Cookie2RowBreaker() { return "Prefabs/Cookies/green_row_breaker"; }
std::string Configure::Cookie3RowBreaker() { return "Prefabs/Cookies/orange_row_breaker"; }
std::string Configure::Cookie4RowBreaker() { return "Prefabs/Cookies/purple_row_breaker"; }
std::string Configure::Cookie5RowBreaker() { return "Prefabs/Cookies/red_row_breaker"; }
std::string Configure::Cookie6RowBreaker() { return "Prefabs/Cookies/yellow_row_breaker"; }
std::string Configure::Cookie1BombBreaker() { return "Prefabs/Cookies/blue_bomb_breaker"; }
std::string Configure::Cookie2BombBreaker() { return "Prefabs/Cookies/green_bomb_breaker"; }
std::string Configure::Cookie3BombBreaker() { return "Prefabs/Cookies/orange_bomb_breaker"; }
std::string Configure::Cookie4BombBreaker() { return "Prefabs/Cookies/purple_bomb_breaker"; }
std::string Configure::Cookie5BombBreaker() { return "Prefabs/Cookies/red_bomb_breaker"; }
std::string Configure::Cookie6BombBreaker() { return "Prefabs/Cookies/yellow_bomb_breaker"; }
std::string Configure::Cookie1XBreaker() { return "Prefabs/Cookies/blue_x_breaker"; }
std::string Configure::Cookie2XBreaker() { return "Prefabs/Cookies/green_x_breaker"; }
std::string Configure::Cookie3XBreaker() { return "Prefabs/Cookies/orange_x_breaker"; }
std::string Configure::Cookie4XBreaker() { return "Prefabs/Cookies/purple_x_breaker"; }
std::string Configure::Cookie5XBreaker() { return "Prefabs/Cookies/red_x_breaker"; }
std::string Configure::Cookie6XBreaker() { return "Prefabs/Cookies/yellow_x_breaker"; }
// Has no number because it belongs to no single colour.
std::string Configure::CookieRainbow() { return "Prefabs/Cookies/rainbow"; }
std::string Configure::Marshmallow() { return "Prefabs/Items/marshmallow"; }
std::string Configure::Gingerbread1() { return "Prefabs/Items/gingerbread_1"; }
std::string Configure::Gingerbread2() { return "Prefabs/Items/gingerbread_2"; }
std::string Configure::Gingerbread3() { return "Prefabs/Items/gingerbread_3"; }
std::string Configure::Gingerbread4() { return "Prefabs/Items/gingerbread_4"; }
std::string Configure::Gingerbread5() { return "Prefabs/Items/gingerbread_5"; }
std::string Configure::Gingerbread6() { return "Prefabs/Items/gingerbread_6"; }
std::string Configure::GingerbreadGeneric() { return "Prefabs/Items/gingerbread_generic"; }
std::string Configure::Chocolate1() { return "Prefabs/Items/chocolate_1"; }
std::string Configure::Chocolate2() { return "Prefabs/Items/chocolate_2"; }
std::string Configure::Chocolate3() { return "Prefabs/Items/chocolate_3"; }
std::string Configure::Chocolate4() { return "Prefabs/Items/chocolate_4"; }
std::string Configure::Chocolate5() { return "Prefabs/Items/chocolate_5"; }
std::string Configure::Chocolate6() { return "Prefabs/Items/chocolate_6"; }
std::string Configure::RockCandy1() { return "Prefabs/Items/rock_candy_1"; }
std::string Configure::RockCandy2() { return "Prefabs/Items/rock_candy_2"; }
std::string Configure::RockCandy3() { return "Prefabs/Items/rock_candy_3"; }
std::string Configure::RockCandy4() { return "Prefabs/Items/rock_candy_4"; }
std::string Configure::RockCandy5() { return "Prefabs/Items/rock_candy_5"; }
std::string Configure::RockCandy6() { return "Prefabs/Items/rock_candy_6"; }
std::string Configure::RockCandyGeneric() { return "Prefabs/Items/rock_candy_generic"; }
std::string Configure::Collectible1() { return "Prefabs/Items/collectible_1"; }
std::string Configure::Collectible2() { return "Prefabs/Items/collectible_2"; }
std::string Configure::Collectible3() { return "Prefabs/Items/collectible_3"; }
std::string Configure::Collectible4() { return "Prefabs/Items/collectible_4"; }
std::string Configure::Collectible5() { return "Prefabs/Items/collectible_5"; }
std::string Configure::Collectible6() { return "Prefabs/Items/collectible_6"; }
std::string Configure::Collectible7() { return "Prefabs/Items/collectible_7"; }
std::string Configure::Collectible8() { return "Prefabs/Items/collectible_8"; }
std::string Configure::Collectible9() { return "Prefabs/Items/collectible_9"; }
std::string Configure::Collectible10() { return "Prefabs/Items/collectible_10"; }
std::string Configure::Collectible11() { return "Prefabs/Items/collectible_11"; }
std::string Configure::Collectible12() { return "Prefabs/Items/collectible_12"; }
std::string Configure::Collectible13() { return "Prefabs/Items/collectible_13"; }
std::string Configure::Collectible14() { return "Prefabs/Items/collectible_14"; }
std::string Configure::Collectible15() { return "Prefabs/Items/collectible_15"; }
std::string Configure::Collectible16() { return "Prefabs/Items/collectible_16"; }
std::string Configure::Collectible17() { return "Prefabs/Items/collectible_17"; }
std::string Configure::Collectible18() { return "Prefabs/Items/collectible_18"; }
std::string Configure::Collectible19() { return "Prefabs/Items/collectible_19"; }
std::string Configure::Collectible20() { return "Prefabs/Items/collectible_20"; }
std::string Configure::CollectibleBox() { return "Prefabs/Items/collectible_box"; }
std::string Configure::Ice1() { return "Prefabs/Items/ice_1"; }
std::string Configure::Ice2() { return "Prefabs/Items/ice_2"; }
std::string Configure::Ice3() { return "Prefabs/Items/ice_3"; }
std::string Configure::Cage1() { return "Prefabs/Items/cage_1"; }
// One of three breaker paths without a colour, next to the generic bomb and X ones. Not to be
// confused with ColRowBreaker1 to 6, which are effects.
std::string Configure::ColumnRowBreaker() { return "Prefabs/Items/column_row_breaker"; }
std::string Configure::GenericBombBreaker() { return "Prefabs/Items/generic_bomb_breaker"; }
std::string Configure::GenericXBreaker() { return "Prefabs/Items/generic_x_breaker"; }
// The spaces, capitals and brackets are part of the resource name and must match the content
// folder exactly.
std::string Configure::BlueCookieExplosion() { return "Effects/Cookie Explosion (Blue)"; }
std::string Configure::GreenCookieExplosion() { return "Effects/Cookie Explosion (Green)"; }
std::string Configure::OrangeCookieExplosion() { return "Effects/Cookie Explosion (Orange)"; }
std::string Configure::PurpleCookieExplosion() { return "Effects/Cookie Explosion (Purple)"; }
std::string Configure::RedCookieExplosion() { return "Effects/Cookie Explosion (Red)"; }
std::string Configure::YellowCookieExplosion() { return "Effects/Cookie Explosion (Yellow)"; }
// Numbered where the cookie explosions are named by colour, but in the same order: 1 is blue and 6
// is yellow.
std::string Configure::BreakerExplosion1() { return "Effects/Explosion (Blue)"; }
std::string Configure::BreakerExplosion2() { return "Effects/Explosion (Green)"; }
std::string Configure::BreakerExplosion3() { return "Effects/Explosion (Orange)"; }
std::string Configure::BreakerExplosion4() { return "Effects/Explosion (Purple)"; }
std::string Configure::BreakerExplosion5() { return "Effects/Explosion (Red)"; }
std::string Configure::BreakerExplosion6() { return "Effects/Explosion (Yellow)"; }
std::string Configure::ColRowBreaker1() { return "Effects/Striped (Blue)"; }
std::string Configure::ColRowBreaker2() { return "Effects/Striped (Green)"; }
std::string Configure::ColRowBreaker3() { return "Effects/Striped (Orange)"; }
std::string Configure::ColRowBreaker4() { return "Effects/Striped (Purple)"; }
std::string Configure::ColRowBreaker5() { return "Effects/Striped (Red)"; }
std::string Configure::ColRowBreaker6() { return "Effects/Striped (Yellow)"; }
std::string Configure::RainbowExplosion() { return "Effects/Rainbow"; }
std::string Configure::RingExplosion() { return "Effects/Moves Ring"; }
std::string Configure::MarshmallowExplosion() { return "Effects/Marshmallow Explosion"; }
std::string Configure::ChocolateExplosion() { return "Effects/Chocolate Explosion"; }
std::string Configure::BoosterActive() { return "Effects/Booster Active"; }
std::string Configure::StarExplode() { return "Effects/StarExplode"; }
// These paths carry the number itself instead of a colour word, so the link to a cookie colour
// rests on the numbering alone.
std::string Configure::ColumnBreakerAnimation1() { return "StripeAnim/StripeAnim1"; }
std::string Configure::ColumnBreakerAnimation2() { return "StripeAnim/StripeAnim2"; }
std::string Configure::ColumnBreakerAnimation3() { return "StripeAnim/StripeAnim3"; }
std::string Configure::ColumnBreakerAnimation4() { return "StripeAnim/StripeAnim4"; }
std::string Configure::ColumnBreakerAnimation5() { return "StripeAnim/StripeAnim5"; }
std::string Configure::ColumnBreakerAnimation6() { return "StripeAnim/StripeAnim6"; }
std::string Configure::BigColumnBreakerAnimation1() { return "StripeAnim/BigStripeAnim1"; }
std::string Configure::BigColumnBreakerAnimation2() { return "StripeAnim/BigStripeAnim2"; }
std::string Configure::BigColumnBreakerAnimation3() { return "StripeAnim/BigStripeAnim3"; }
std::string Configure::BigColumnBreakerAnimation4() { return "StripeAnim/BigStripeAnim4"; }
std::string Configure::BigColumnBreakerAnimation5() { return "StripeAnim/BigStripeAnim5"; }
std::string Configure::BigColumnBreakerAnimation6() { return "StripeAnim/BigStripeAnim6"; }
std::string Configure::StarGold() { return "Prefabs/PlayScene/UI/StarGold"; }
// Same resource as StarGold; replacing the file changes both uses, while giving one its own look
// means changing its path here.
std::string Configure::ProgressGoldStar() { return "Prefabs/PlayScene/UI/StarGold"; }
std::string Configure::LoadingImage() { return "Prefabs/MapScene/Loading Image"; }
std::string Configure::Bg() { return "Prefabs/MapScene/bg"; }
