#pragma once
// Board: the behaviour of the play scene that owns the grid and runs the level. It builds the cells
// from the level description, reads the pointer, runs the clearing routines that match, destroy,
// drop and refill until the board is stable, decides the end of every move, and shows hints.
// Routines coordinate through the counters below; several clearing routines may be alive at once.
#include <optional>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "core/vocabulary.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"

class Node;
class Item;
class Ice;
class Cage;
class BoardGoalPanel;
class BoardTopBar;
class PopupOpener;
class LevelLoader;
class BoardInputGate;
namespace engine {
class GameObject;
}

using ItemGroups = std::vector<std::vector<Item*>>;

class Board : public engine::Behaviour {
 public:
  std::vector<Node*> nodes;
  GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
  bool lockSwap = false;
  int moveLeft = 0;
  int dropTime = 0;
  int score = 0;
  int star = 0;
  int target1Left = 0, target2Left = 0, target3Left = 0, target4Left = 0;
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
  std::vector<engine::Handle<Item>> boosterItems;
  engine::Handle<Item> ovenTouchItem;
  int destroyingItems = 0;
  int droppingItems = 0;
  int flyingItems = 0;
  int matching = 0;
  bool movingGingerbread = false, generatingGingerbread = false, skipGenerateGingerbread = false;
  bool showingInspiringPopup = false;
  int skipGingerbreadCount = 0;
  std::vector<engine::Handle<Item>> changingList, sameColorList;
  engine::Handle<Item> touchedItem, swappedItem;
  engine::GameObject* target1 = nullptr;
  engine::GameObject* target2 = nullptr;
  engine::GameObject* target3 = nullptr;
  engine::GameObject* target4 = nullptr;
  // The display around the board (board_display.h), when the scene has one.
  BoardGoalPanel* UITarget = nullptr;
  BoardTopBar* UITop = nullptr;
  PopupOpener* targetPopup = nullptr;
  PopupOpener* completedPopup = nullptr;
  PopupOpener* winPopup = nullptr;
  PopupOpener* losePopup = nullptr;
  PopupOpener* noMatchesPopup = nullptr;
  PopupOpener* plus5MovesPopup = nullptr;
  PopupOpener* amazingPopup = nullptr;
  PopupOpener* excellentPopup = nullptr;
  PopupOpener* greatPopup = nullptr;
  int checkHintCall = 0, showHintCall = 0;
  std::vector<engine::Handle<Item>> hintItems;
  engine::Vec3 firstNodePosition;
  // Asked before a press or a swap is taken; none takes every input.
  BoardInputGate* inputGate = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Grid.
  void GenerateBoard();
  Node* GetNode(int row, int column) const;
  int NodeOrder(int i, int j) const;
  static float NodeSize() { return 0.96f; }
  engine::Vec3 CalculateFirstNodePosition();
  engine::Vec3 NodeLocalPosition(int i, int j);
  engine::Vec3 ColumnFirstItemPosition(int i, int j) const;
  std::vector<Item*> GetListItems() const;
  Item* GetUpperItem(Node* node) const;
  static ITEM_TYPE ColorToCollectible(int color);
  // False when the level description could not be loaded; the board then builds nothing.
  bool built() const { return built_; }
  // True while the player's touches are taken: the board waits for a swap, nothing has locked
  // swaps, moves are left and no popup swallows the touch.
  bool InputOpen() const;

  // The board as its rules see it: tiles, layers and pieces cell by cell, at this moment.
  board_rules::Grid Rules() const;
  static board_rules::Cell RulesCell(const Node& node);
  // The piece in the cell of this index, if any.
  Item* ItemAtIndex(int index) const;
  std::vector<Item*> ItemsAt(const std::vector<int>& cells) const;

  // Match detection.
  ItemGroups GetMatches(FIND_DIRECTION direction, int matches);
  void SetColRowBreakerCombine(const std::vector<Item*>& combine);
  void SetRainbowCombine(const std::vector<Item*>& combine);
  void SetBombBreakerOrXBreakerCombine(const ItemGroups& lists);
  void GenerateNoMatches();

  // Clearing, gravity and refill.
  void FindMatches();
  engine::Routine DestroyMatches();
  void Drop();
  void SetDropTargets();
  void GenerateNewItems(bool IsDrop, engine::Vec3 pos);
  void Move();
  void DropItems();

  // Turn flow.
  engine::Routine StartTargetPopup();
  void TargetPopup();
  bool IsLevelCompleted() const;

  // Hints and dead boards.
  engine::Routine CheckHint();
  void Hint();
  engine::Routine ShowHint();
  void HideHint();
  void OnCompleteShowHint(const engine::TweenArgs& args);
  bool GetHintByRainbowItem();
  bool GetHintByBreaker();
  bool GetHintByColor();
  // Takes the cells a search found, if it found any, as the hint.
  bool ShowsHint(const std::optional<std::vector<int>>& cells);
  std::vector<int>& Shuffle(std::vector<int>& list);
  void NoMoveRegenerate();
  // Re-colourings of a dead board before the level is given up as lost.
  static constexpr int maxRegenerateTries = 200;
  // Refill waves since the player last made a move or used a booster. On a wide board with few
  // colours random refills and the special pieces they line up keep a cascade going for ever (a
  // closing auto-play that never ends). Past this many waves with no input the refill goes quiet:
  // new cookies make no line where they land and clearings leave no special pieces, so the
  // cascade runs down. Of 6,100 bot runs of the shipped levels, 4 closing auto-plays went past it
  // (159 waves at most); the wide board's all ended within 156.
  int refillWaves = 0;
  static constexpr int quietRefillAfter = 100;
  bool QuietRefill() const { return refillWaves > quietRefillAfter; }
  // A cookie for a new piece in `cell`: a random one, or once the refill is quiet one that lines up
  // with nothing around it (a random one when every colour would).
  ITEM_TYPE NewCookie(const Node& cell);

  // Goals, blockers, boosters and the level end, called from the turn cycle.
  void CollectItem(Item* item);
  void CollectIce(Ice* ice);
  void CollectCage(Cage* cage);
  bool CollectCollectible();
  void DestroyNeighborItems(Item* item);
  std::vector<ITEM_TYPE> CheckGenerateCollectible();
  bool CheckGenerateMarshmallow();
  int MarshmallowOnBoard() const;
  int CollectibleOnBoard(int color) const;
  bool MoveGingerbread();
  bool GenerateGingerbread();
  void DestroyMarshmallow(Item* item);
  void DestroyChocolate(Item* item);
  void DestroyRockCandy(Item* item);
  bool IsGingerbreadTarget() const;
  std::vector<Item*> GingerbreadOnBoard() const;
  // Goal slot k's counter (1 to 4); nullptr for any other k.
  int* TargetLeft(int order);
  // The flight of one goal icon to slot `order`.
  engine::Routine CollectItemAnim(engine::GameObject* item, int order);

  // Special pieces: the areas they clear (empty entries for cells without a piece) and the timed
  // routines of the same-colour clearing and of the rainbow combinations.
  std::vector<Item*> ColumnItems(int column);
  std::vector<Item*> RowItems(int row);
  std::vector<Item*> ItemAround(Node* node);
  std::vector<Item*> XCrossItems(Node* node);
  void DestroySameColorList();
  engine::Routine StartDestroySameColorList();
  void DestroyChangingList();
  engine::Routine StartDestroyChangingList();
  void DoubleRainbowDestroy();
  engine::Routine DestroyWholeBoard();
  // The one-by-one routines hold the board in DESTROYING_ITEMS; the first to start remembers the
  // state it found, the last to end restores it.
  void HoldDestroyingState();
  void ReleaseDestroyingState();
  int destroyingRoutines = 0;
  GAME_STATE stateBeforeDestroying = GAME_STATE::WAITING_USER_SWAP;
  // A level with a gingerbread goal and no generation column says so once.
  bool gingerbreadMarkersReported = false;
  void BeginBooster();
  void DestroyBoosterItems(Item* boosterItem);
  void DestroySingleBooster(Item* boosterItem);
  engine::Routine DestroyRowBooster(Item* boosterItem);
  engine::Routine DestroyColumnBooster(Item* boosterItem);
  engine::Routine DestroyRainbowBooster(Item* boosterItem);
  engine::Routine DestroyOvenBooster(Item* boosterItem);
  // Forgets the oven's first pick and takes the markers off the board.
  void CancelOvenPick();
  engine::Routine Plus5MovesPopup();
  engine::Routine PreWinAutoPlay();
  void ShowInspiringPopup();
  // One praise popup (encouraging 0 amazing, 1 excellent, 2 great) for 1 s, one at a time.
  engine::Routine InspiringPopup(PopupOpener* popupOpener, int encouraging);
  // Up to `number` distinct plain cookies, drawn at random.
  std::vector<Item*> GetRandomItems(int number);
  // Rainbows and breakers of every colour, in board order.
  std::vector<Item*> GetAllSpecialItems() const;
  // Computes the stars and records the won level: result, next level and star bonus, in one save.
  // `announce` tells the listeners of level results (the scoreboard); a win whose closing
  // auto-play will raise the score announces it when that ends. The bonus is that of the stars
  // above `starsPaid` (those the recorded win has paid already).
  void SaveLevelInfo(bool announce = true, int starsPaid = 0);
  // The win, recorded the moment the goals are met: SaveLevelInfo with the score so far and the
  // life spent to start the level given back, in one save. The closing auto-play that may follow
  // only adds its score to the record when it ends (AddAutoPlayToRecord).
  void RecordWin(bool autoPlayFollows);
  void AddAutoPlayToRecord();
  // The closing auto-play is running; a tap on the board skips to its end (the world hurries
  // through it, so its score is the one it would have given).
  bool autoPlaying() const { return autoPlaying_; }
  bool winRecorded() const { return winRecorded_; }
  // The in-level display, told of a new move count and score.
  void ShowMovesLeft();
  void ShowScore();

 private:
  engine::Routine EndOfMove();
  void OpenPopup(PopupOpener* opener);
  LevelLoader& level() const;
  bool built_ = false;
  bool autoPlaying_ = false;
  bool winRecorded_ = false;
  // The stars whose bonus the recorded win has paid, and whether its result has been announced.
  int recordedStar_ = 0, recordedScore_ = 0;
  bool resultAnnounced_ = true;
};
