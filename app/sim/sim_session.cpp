/*
 * Runs the real game without a window and drives it as a player would, through pointer input and
 * frames of fixed length. The constructor builds the world, installs the game and opens either the
 * map or a loaded level. Swipes, taps, clicks and waits all advance through StepFrame, which also
 * looks for a new board, notes its starting moves and, when asked, checks the board's rules. The
 * questions about the level read the current board and the shared level loader. Failures surface
 * as exceptions, and board() throws whenever no play scene is open.
 */
#include "app/sim/sim_session.h"

#include "app/sim/board_idle.h"
#include "app/sim/sim_script.h"
#include "app/sim/state_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "board/board.h"
#include "board/board_rules.h"
#include "board/cage.h"
#include "board/ice.h"
#include "board/item.h"
#include "board/node.h"
#include "board/play_scene.h"
#include "board/tile.h"
#include "core/game_data.h"
#include "engine/files.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/guides.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "progress/chest.h"
#include "progress/daily_rewards.h"
#include "progress/map_scene.h"
#include "progress/map_scene_builder.h"
#include "progress/ui_level.h"
#include "scenes/install_game.h"
#include "ui/popup.h"

namespace sim {

namespace {
// Settle's error message spells this number out, so change both together.
constexpr double kSettleLimit = 600;  // seconds of game time

}  // namespace

// The order is fixed: the world first, then its clock, then the game, then the level, and the play
// scene last. Each step uses what the one before set up.
Session::Session(const SessionOptions& options) : options_(options) {
  engine::WorldConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  config.seed = options.seed;
  world_ = std::make_unique<engine::World>(std::move(config));
  // A global, not part of the world: the session created last decides it for the whole process.
  guide_record::enabled = options.guides;
  // Lives and rewards follow game time, so a seed replays the same way on any day.
  world_->clock().UseGameTime(engine::ToTicks({2026, 1, 1, 12, 0, 0}));

  // The game as the window has it, with the saved progress of the data folder.
  InstallGame(*world_);
  if (options.level == 0 && options.levelFile.empty()) {
    EnterMap();
    return;
  }
  // Enter the level the way the map does: choose it, load it, then go to the play scene.
  LevelLoader& loader = *LevelLoader::instance;
  // Level text wins over a level file, and a file over a level number. A load error is rethrown as
  // SessionError, so callers see one type whichever source failed.
  try {
    if (!options.levelText.empty()) {
      loader.level = 1;
      loader.LoadLevelFromText("(level text)", options.levelText);
    } else if (!options.levelFile.empty()) {
      std::string why;
      auto text = engine::ReadFile(options.levelFile, &why);
      if (!text) throw SessionError(options.levelFile.string() + ": " + (why.empty() ? "no such level file" : why));
      loader.level = LevelLoader::LevelNumberOfFile(options.levelFile.string());
      loader.LoadLevelFromText(options.levelFile.string(), *text);
    } else {
      loader.level = options.level;
      loader.LoadLevel(false);
      // A missing numbered level shows up as a loader that is not loaded, so it needs this test
      // besides the handler below.
      if (!loader.IsLoaded())
        throw SessionError("Levels/" + std::to_string(options.level) + ": no such level in " +
                           options.contentDir.string());
    }
  } catch (const LevelLoadError& e) {
    throw SessionError(e.what());
  }
  world_->LoadSceneNow(kPlaySceneName);
  FollowScene();
  if (!board_) throw SessionError("the play scene has no board");
}

// Keeps board_ in step with the scene. While a board is held this does nothing; once it is gone,
// each call looks for a new one. The move counters are reset here, so they never carry over from
// one level to the next.
void Session::FollowScene() {
  if (board_) return;
  engine::GameObject* boardObject = world_->Find("Board");
  board_ = boardObject ? boardObject->GetComponent<Board>() : nullptr;
  // A new level: its moves are counted from its own start.
  startMoves_ = 0;
  moved_ = false;
}

void Session::EnterMap() {
  world_->LoadSceneNow(kMapSceneName);
  StepFrame();
}

void Session::Quit() { world_->Quit(); }

void Session::Away(double seconds) { world_->clock().Advance(seconds); }

// The text is searched for in the object and its children, so naming a button gives its caption.
std::string Session::TextOf(const std::string& name) const {
  engine::GameObject* target = world_->Find(name);
  if (!target) throw SessionError("text: no object named \"" + name + "\" is shown");
  const auto* label = target->GetComponentInChildren<engine::Text>();
  if (!label) throw SessionError("text: \"" + name + "\" shows no text");
  return label->text;
}

// Presses at the object's position and releases there, but first makes sure the press landed on
// it. A click that something else would swallow becomes an error instead of a script that quietly
// goes astray.
void Session::Click(const std::string& name) {
  engine::GameObject* target = world_->Find(name);
  if (!target) throw SessionError("click: no object named \"" + name + "\" is shown");
  const engine::Vec2 at = world_->camera().WorldToScreen(target->position());
  world_->input().Press(at);
  StepFrame();
  bool onTarget = false;
  // Walks up from the element under the pointer: hitting a child of the target, such as a button's
  // label, counts as hitting the target.
  for (const engine::GameObject* o = world_->PointerTargetUI(); o && !onTarget; o = o->parent()) onTarget = o == target;
  if (!onTarget) {
    // Read before the release, because the next frame may change what lies under the pointer. The
    // pointer is still released before throwing, so it does not stay pressed.
    const engine::GameObject* cover = world_->PointerTargetUI();
    world_->input().Release(at);
    StepFrame();
    throw SessionError("click: \"" + name + "\" is covered by \"" + (cover ? cover->name : std::string("nothing")) + "\"");
  }
  world_->input().Release(at);
  StepFrame();
  Wait(0.2);
}

Session::~Session() = default;

Board& Session::board() const {
  Board* b = board_.get();
  if (!b) throw SessionError("not in the play scene (the scene is \"" + world_->activeScene() + "\")");
  return *b;
}
uint64_t Session::frames() const { return world_->frameCount(); }
double Session::gameSeconds() const { return world_->time(); }

// The order matters: after the step the old board may be gone, so FollowScene runs before anything
// reads board_. The rules are checked last, on the state the frame left behind.
void Session::StepFrame() {
  world_->Step(1.0 / options_.fps);
  FollowScene();
  if (!board_) return;
  // 0 means "not recorded yet". The moves are read in the first frame after the level has finished
  // preparing, and movesUsed counts from there.
  if (!startMoves_ && board_->state != GAME_STATE::PREPARING_LEVEL) startMoves_ = board_->moveLeft;
  if (options_.checkInvariants) CheckInvariants();
}

void Session::Wait(double seconds) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(seconds >= 0 && seconds <= kMaxWaitSeconds))
    throw SessionError("wait: " + std::to_string(seconds) + " s is outside 0 to " + std::to_string(int(kMaxWaitSeconds)));
  // Rounds up to whole frames: at 60 fps 0.2 s is 12 frames and 0.21 s (12.6) is 13. The small
  // subtraction keeps a rounding error just above a whole number from adding a frame.
  const long frames = std::lround(std::ceil(seconds * options_.fps - 1e-9));
  for (long i = 0; i < frames; ++i) StepFrame();
}

std::vector<std::string> Session::OpenPopups() const { return sim::OpenPopups(*world_); }

bool Session::LevelEnded() const {
  // Having left the play scene counts as ended, so loops that wait for the end also stop on the
  // map.
  if (!board_) return true;
  if (world_->Find("WinPopup(Clone)") || world_->Find("LosePopup(Clone)")) return true;
  // Before the first swipe, only a popup or a missing board can end the level; the tests below
  // read the board's state and wait for a move.
  if (!moved_) return false;
  const Board& b = board();
  // Without popups wired into the scene, the board's own decision tells: it stops taking input
  // with no moves left, or its goals are met.
  if (b.matching == 0 && b.state == GAME_STATE::OPENING_POPUP && b.moveLeft == 0) return true;
  return b.IsLevelCompleted() && IsIdle();
}

bool Session::Won() const { return board_ && board_->IsLevelCompleted(); }

bool Session::IsIdle() const { return !board_ || BoardIsIdle(*world_, *board_); }

// Asks for two idle frames in a row, since a board may look at rest for one frame between two
// steps of a cascade. One busy frame starts the count again. A level that ends returns at once,
// and the limit is in game time, so a slow machine does not trip it.
void Session::Settle() {
  const double limit = world_->time() + kSettleLimit;
  int idleFrames = 0;
  while (idleFrames < 2) {
    if (LevelEnded()) return;
    if (world_->time() > limit)
      throw SessionError("settle: the board did not come to rest within 600 s of game time (frame " +
                         std::to_string(frames()) + ")");
    StepFrame();
    idleFrames = IsIdle() ? idleFrames + 1 : 0;
  }
}

void Session::Swipe(int row, int column, int dRow, int dColumn) {
  Node* node = board().GetNode(row, column);
  if (!node) throw SessionError("swipe: no cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
  // Remembers which cells are caged as the move starts. CheckInvariants uses this to excuse lines
  // through a piece that the move sets free.
  cagedAtMoveStart_.clear();
  for (const Node* n : board().nodes)
    if (n->cage) cagedAtMoveStart_.insert(n->OrderOnBoard());
  // Set before the first frame, since StepFrame may already check the rules. It records the
  // attempt, whether or not the board accepts the swap.
  moved_ = true;
  const engine::Vec3 centre = board().NodeLocalPosition(row, column);
  const engine::Camera& cam = world_->camera();
  const engine::Vec2 start = cam.WorldToScreen(centre);
  world_->input().Press(start);
  StepFrame();
  // Half a world unit toward the direction, over a few frames, as a finger would.
  constexpr int kSteps = 4;
  for (int k = 1; k <= kSteps; ++k) {
    // The finger covers 0.125, 0.25, 0.375 and 0.5 of a world unit. Rows grow downwards while the
    // world's y grows upwards, hence the minus sign on dRow.
    const float d = 0.5f * k / kSteps;
    const engine::Vec2 at = cam.WorldToScreen(centre + engine::Vec3(d * dColumn, -d * dRow, 0));
    world_->input().MoveTo(at);
    StepFrame();
  }
  world_->input().Release(cam.WorldToScreen(centre + engine::Vec3(0.5f * dColumn, -0.5f * dRow, 0)));
  StepFrame();
}

void Session::Tap(int row, int column) {
  if (!board().GetNode(row, column))
    throw SessionError("tap: no cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
  const engine::Vec2 at = world_->camera().WorldToScreen(board().NodeLocalPosition(row, column));
  world_->input().Press(at);
  StepFrame();
  world_->input().Release(at);
  StepFrame();
}

// A difference, not a count of swipes: 30 moves at the start and 22 left make 8. A swap that costs
// no move is not seen here.
int Session::movesUsed() const { return startMoves_ - board().moveLeft; }

// Reaching a threshold exactly earns its star. The thresholds belong to the level now in the
// loader.
int Session::Stars() const {
  const LevelLoader& l = *LevelLoader::instance;
  const int s = board().score;
  if (s < l.score1Star) return 0;
  if (s < l.score2Star) return 1;
  if (s < l.score3Star) return 2;
  return 3;
}

std::array<int, 4> Session::TargetsLeft() const {
  return {board().target1Left, board().target2Left, board().target3Left, board().target4Left};
}

std::string Session::DumpMap() const { return MapStateJson(*world_); }

std::string Session::Dump() const { return board_ ? BoardStateJson(*world_, board()) : DumpMap(); }

// The first line says what broke and when; the dump after the line break shows the whole state, so
// the moment can be studied without a replay.
std::string Session::Violation(const std::string& rule) const {
  return "invariant broken at frame " + std::to_string(frames()) + ": " + rule + "\n" + Dump();
}

// Checks in stages, from rules that hold in any frame to those that hold only at rest, and throws
// at the first broken one. It reads the board without changing it, so a run plays the same with or
// without it.
void Session::CheckInvariants() {
  const Board& b = board();
  std::set<const Item*> seen;
  for (const Node* n : b.nodes) {
    const Item* item = n->item.get();
    if (!item) continue;
    if (item->node != n)
      throw InvariantViolation(Violation("the piece in cell " + std::to_string(n->OrderOnBoard()) +
                                         " does not point back to it"));
    if (!seen.insert(item).second)
      throw InvariantViolation(Violation("a piece stands in two cells (one is " + std::to_string(n->OrderOnBoard()) + ")"));
  }
  const std::pair<const char*, int> counters[] = {
      {"destroyingItems", b.destroyingItems}, {"droppingItems", b.droppingItems}, {"flyingItems", b.flyingItems},
      {"matching", b.matching}, {"checkHintCall", b.checkHintCall}, {"showHintCall", b.showHintCall}};
  // These counters track work in progress, so one below zero means that something was finished
  // more often than it was started.
  for (const auto& [name, value] : counters)
    if (value < 0) throw InvariantViolation(Violation(std::string(name) + " is " + std::to_string(value)));
  // While pieces move, lines and missing swaps are normal, so the remaining rules apply only to a
  // board at rest.
  if (!IsIdle()) return;
  // A board that waits for a swipe, its hint check done, offers one the swap keeps: otherwise the
  // player could never end the level (the check re-colours a board without a move).
  if (b.checkHintCall == 0 && b.moveLeft > 0 && !b.IsLevelCompleted() && !AcceptedSwap(b))
    throw InvariantViolation(Violation("the board waits for a swipe but no swap on it would be kept"));
  if (!moved_) return;
  if (b.matching != 0) throw InvariantViolation(Violation("the board is idle with matching " + std::to_string(b.matching)));
  // No run of three may be left among pieces that are not being destroyed; a piece freed from its
  // cage during the last move may stay in a line until the next move.
  const LevelLoader& l = *LevelLoader::instance;
  const board_rules::Grid grid = b.Rules();
  // True for a cell that was caged when the last swipe began and is not now. Coordinates without a
  // node give false.
  auto freed = [&](int i, int j) {
    const Node* n = b.GetNode(i, j);
    return n && cagedAtMoveStart_.count(n->OrderOnBoard()) && !n->cage;
  };
  for (int dir = 0; dir < 2; ++dir) {
    for (int i = 0; i < l.row; ++i)
      for (int j = 0; j < l.column; ++j) {
        if (!grid.Line(i, j)) continue;
        // The run from this cell onwards, as the board's rules measure lines.
        const board_rules::Extent e = board_rules::ExtentAt(grid, i, j);
        // The extent counts the neighbours beyond the cell itself: two matching pieces to the
        // right make a run of 3. Scanning from the top left, a long run is first met, and
        // reported, at its first cell.
        const int len = 1 + (dir ? e.down : e.right);
        bool exempt = false;
        // One freed cell anywhere in the run excuses all of it.
        for (int k = 0; k < len; ++k) exempt |= dir ? freed(i + k, j) : freed(i, j + k);
        if (len >= 3 && !exempt)
          throw InvariantViolation(Violation(std::string("a ") + (dir ? "vertical" : "horizontal") + " run of " +
                                             std::to_string(len) + " is left at (" + std::to_string(i) + ", " +
                                             std::to_string(j) + ") on an idle board"));
      }
  }
}

}  // namespace sim
