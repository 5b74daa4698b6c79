/*
 * Holds what the rest of the game reads through one shared object, in two parts with different
 * needs. Settings and lives are instance fields, usable once Awake has set the shared pointer and
 * the scene has supplied its values. Key names and resource paths are static and need no object.
 * The settings must be filled in before the lives are loaded, because the maximum and the recovery
 * period bound what a load accepts. The lives fields are public and changed from outside, so
 * whoever changes the countdown has to keep it consistent with its recorded moment.
 */
#pragma once
// Configure: the game's tunable settings, the names of its persisted keys, the resource path of
// every board object, effect and interface element, and the live lives state shared by the lives
// bar and the popups. One instance lives on an object of the first scene and survives every
// scene change.
#include <string>

#include "engine/behaviour.h"

class Configure : public engine::Behaviour {
 public:
  // Null until the first Awake and again after that object is destroyed. It does not own the
  // object, and code that runs before that Awake must not dereference it.
  static inline Configure* instance = nullptr;

  // Fixed names.
  static constexpr int maxCookies = 6;
  // From here on the text is what matters, not the identifier: members can be renamed freely, but
  // a changed string no longer finds what was saved under the old one.
  static inline const std::string game_data = "cookie.dat";
  static inline const std::string opened_level = "opened_level";
  static inline const std::string level_statistics = "level_statistics";
  static inline const std::string level_star = "level_star";
  static inline const std::string level_score = "level_score";
  static inline const std::string level_number = "level_number";
  static inline const std::string player_coin = "player_coin";
  static inline const std::string single_breaker = "single_breaker";
  static inline const std::string row_breaker = "row_breaker";
  static inline const std::string column_breaker = "column_breaker";
  static inline const std::string rainbow_breaker = "rainbow_breaker";
  static inline const std::string oven_breaker = "oven_breaker";
  static inline const std::string begin_five_moves = "begin_five_moves";
  static inline const std::string begin_rainbow = "begin_rainbow";
  static inline const std::string begin_bomb_breaker = "begin_bomb_breaker";
  // The text differs from the identifier by its "string_" prefix. This entry and the next two are
  // written together by SaveLifeInfo and only make sense as a set.
  static inline const std::string exit_date_time = "string_exit_date_time";
  // If this text changed, a load would find no entry and give the player full lives.
  static inline const std::string stringLife = "string_life";
  static inline const std::string stringTimer = "string_timer";

  // Settings given by the scene (the settings file); zero until then but for maxLevel and plusMoves.
  float swapTime = 0;
  // Like the other settings without a default of their own, it reads as 0 until the scene supplies
  // it, so code that runs too early sees a zero duration, not an error.
  float destroyTime = 0;
  float dropTime = 0;
  float changingTime = 0;
  float hintDelay = 0;
  int scoreItem = 0;
  int finishedScoreItem = 0;
  int bonus1Star = 0, bonus2Star = 0, bonus3Star = 0;
  int package1Amount = 0, package2Amount = 0;
  int beginFiveMovesLevel = 0, beginRainbowLevel = 0, beginBombBreakerLevel = 0;
  // The cost fields also start at 0: a price read before the settings arrive is zero.
  int beginFiveMovesCost1 = 0, beginFiveMovesCost2 = 0;
  int beginRainbowCost1 = 0, beginRainbowCost2 = 0;
  int beginBombBreakerCost1 = 0, beginBombBreakerCost2 = 0;
  int singleBreakerCost1 = 0, singleBreakerCost2 = 0;
  int rowBreakerCost1 = 0, rowBreakerCost2 = 0;
  int columnBreakerCost1 = 0, columnBreakerCost2 = 0;
  int rainbowBreakerCost1 = 0, rainbowBreakerCost2 = 0;
  int ovenBreakerCost1 = 0, ovenBreakerCost2 = 0;
  int keepPlayingCost = 0;
  int skipLevelCost = 0;
  // Has a working default, so it holds even if the settings leave it out.
  int plusMoves = 5;
  bool showHint = false;
  int autoPopup = 0;
  // These flags sit on an object that survives scene changes, so a value set in one scene is still
  // there in the next until some code sets it back.
  bool beginFiveMoves = false, beginRainbow = false, beginBombBreaker = false;
  // Also carried across scene changes; a true left behind by one scene is seen by the next.
  bool touchIsSwallowed = false;
  int maxLevel = 1000;
  bool checkSwap = false;
  int encouragingPopup = 0;
  // The live lives state.
  int life = 0;
  // Seconds left until the next life, 0 when no countdown runs. A load keeps it within 0 to
  // RecoverySeconds(). With no running lives bar it is the value as of exitDateTime, not as of
  // now.
  float timer = 0;
  // The moment timer refers to, in the text form DateTimeToText produces. LoadLifeInfo fills it;
  // SaveLifeInfo writes the stored entry but leaves this field alone. It is empty before the first
  // load.
  std::string exitDateTime;
  // Both the upper limit for a stored life count and the default when none is stored. Loading
  // while it is still 0 would reject any positive count, so set it first.
  int maxLife = 0;
  // The parts are simply added, so 30 minutes and 1800 seconds mean the same period. Their sum
  // must not be negative, since it is the upper bound of a clamp starting at 0.
  int lifeRecoveryHour = 0, lifeRecoveryMinute = 0, lifeRecoverySecond = 0;
  int recoveryCostPerLife = 0;

  // Registers the object or, if another is registered already, destroys this one.
  void Awake() override;
  // Called with true when leaving and false when returning; only the return depends on a lives bar
  // being in the scene.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Releases the shared pointer only if it points to this object.
  void OnDestroy() override;

  // Writes timer, life and the current local date-time to the store, then flushes it.
  void SaveLifeInfo();
  // Reads life, timer and exitDateTime back from the store. Lives outside 0 to maxLife were never
  // written by the game: that entry is set aside and reads as its default (full lives). The
  // countdown is kept within 0 to one recovery period.
  void LoadLifeInfo();
  // The recovery period in seconds.
  float RecoverySeconds() const;

  // Resource catalogue: paths relative to the content folder.
  static std::string NodePrefab();
  static std::string LightTilePrefab();
  static std::string DarkTilePrefab();
  static std::string NoneTilePrefab();
  // This and the next three return folders ending in a slash, not complete resource names.
  static std::string TileBorderTop();
  static std::string TileBorderBottom();
  static std::string TileBorderLeft();
  static std::string TileBorderRight();
  static std::string Mask();
  // Numbers 1 to 6 stand for the same colours here as in the breaker families below; maxCookies
  // matches that count.
  static std::string Cookie1();
  static std::string Cookie2();
  static std::string Cookie3();
  static std::string Cookie4();
  static std::string Cookie5();
  static std::string Cookie6();
  static std::string Cookie1ColumnBreaker();
  static std::string Cookie2ColumnBreaker();
  static std::string Cookie3ColumnBreaker();
  static std::string Cookie4ColumnBreaker();
  static std::string Cookie5ColumnBreaker();
  static std::string Cookie6ColumnBreaker();
  static std::string Cookie1RowBreaker();
  static std::string Cookie2RowBreaker();
  static std::string Cookie3RowBreaker();
  static std::string Cookie4RowBreaker();
  static std::string Cookie5RowBreaker();
  static std::string Cookie6RowBreaker();
  static std::string Cookie1BombBreaker();
  static std::string Cookie2BombBreaker();
  static std::string Cookie3BombBreaker();
  static std::string Cookie4BombBreaker();
  static std::string Cookie5BombBreaker();
  static std::string Cookie6BombBreaker();
  static std::string Cookie1XBreaker();
  static std::string Cookie2XBreaker();
  static std::string Cookie3XBreaker();
  static std::string Cookie4XBreaker();
  static std::string Cookie5XBreaker();
  static std::string Cookie6XBreaker();
  static std::string CookieRainbow();
  static std::string Marshmallow();
  static std::string Gingerbread1();
  static std::string Gingerbread2();
  static std::string Gingerbread3();
  static std::string Gingerbread4();
  static std::string Gingerbread5();
  static std::string Gingerbread6();
  // The unnumbered companion of the six above, with a path of its own.
  static std::string GingerbreadGeneric();
  static std::string Chocolate1();
  static std::string Chocolate2();
  static std::string Chocolate3();
  static std::string Chocolate4();
  static std::string Chocolate5();
  static std::string Chocolate6();
  static std::string RockCandy1();
  static std::string RockCandy2();
  static std::string RockCandy3();
  static std::string RockCandy4();
  static std::string RockCandy5();
  static std::string RockCandy6();
  static std::string RockCandyGeneric();
  static std::string Collectible1();
  static std::string Collectible2();
  static std::string Collectible3();
  static std::string Collectible4();
  static std::string Collectible5();
  static std::string Collectible6();
  static std::string Collectible7();
  static std::string Collectible8();
  static std::string Collectible9();
  static std::string Collectible10();
  static std::string Collectible11();
  static std::string Collectible12();
  static std::string Collectible13();
  static std::string Collectible14();
  static std::string Collectible15();
  static std::string Collectible16();
  static std::string Collectible17();
  static std::string Collectible18();
  static std::string Collectible19();
  static std::string Collectible20();
  static std::string CollectibleBox();
  static std::string Ice1();
  static std::string Ice2();
  static std::string Ice3();
  static std::string Cage1();
  // A board item, unlike the similarly named ColRowBreaker functions, which return effects.
  static std::string ColumnRowBreaker();
  static std::string GenericBombBreaker();
  static std::string GenericXBreaker();
  static std::string BlueCookieExplosion();
  static std::string GreenCookieExplosion();
  static std::string OrangeCookieExplosion();
  static std::string PurpleCookieExplosion();
  static std::string RedCookieExplosion();
  static std::string YellowCookieExplosion();
  // Follows the cookie numbering, though the group above spells the colours out in its names.
  static std::string BreakerExplosion1();
  static std::string BreakerExplosion2();
  static std::string BreakerExplosion3();
  static std::string BreakerExplosion4();
  static std::string BreakerExplosion5();
  static std::string BreakerExplosion6();
  static std::string ColRowBreaker1();
  static std::string ColRowBreaker2();
  static std::string ColRowBreaker3();
  static std::string ColRowBreaker4();
  static std::string ColRowBreaker5();
  static std::string ColRowBreaker6();
  static std::string RainbowExplosion();
  static std::string RingExplosion();
  static std::string MarshmallowExplosion();
  static std::string ChocolateExplosion();
  static std::string BoosterActive();
  static std::string StarExplode();
  // Six normal animations, then six big ones, numbered alike so that a number picks the matching
  // pair.
  static std::string ColumnBreakerAnimation1();
  static std::string ColumnBreakerAnimation2();
  static std::string ColumnBreakerAnimation3();
  static std::string ColumnBreakerAnimation4();
  static std::string ColumnBreakerAnimation5();
  static std::string ColumnBreakerAnimation6();
  static std::string BigColumnBreakerAnimation1();
  static std::string BigColumnBreakerAnimation2();
  static std::string BigColumnBreakerAnimation3();
  static std::string BigColumnBreakerAnimation4();
  static std::string BigColumnBreakerAnimation5();
  static std::string BigColumnBreakerAnimation6();
  static std::string StarGold();
  // Returns the same path as StarGold.
  static std::string ProgressGoldStar();
  static std::string LoadingImage();
  static std::string Bg();
  // The only entry built from an argument; the caller must pass a name that exists under the Cakes
  // folder, as it is not checked.
  static std::string Cake(const std::string& name);
};
