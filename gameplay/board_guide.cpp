/*
 * Picks the guides due on the level being played and steps through them, one at a time.
 * AddBoardGuides copies those guides into a BoardGuide component, whose Update moves phase_ from
 * Waiting to Showing, through BoosterArmed for a booster, then PlayingOut and back to Waiting
 * until the list ends. Meanwhile the board asks AllowPress and AllowSwap, which answer from the
 * same phase_ and next_. The overlay exists from Begin until a skip, the end of the play-out or
 * OnDestroy, so code that uses overlay_ must run between those points.
 */
#include "gameplay/board_guide.h"

#include <cmath>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/game_data.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/booster.h"
#include "gameplay/guide_overlay.h"
#include "level/level_loader.h"

namespace {
constexpr double kPlayOut = 0.6;  // the board stays still this long before the player goes on

// One of a bar booster, saved at once.
void GrantOne(BOOSTER_TYPE type) {
  GameData* data = GameData::instance;
  if (!data) return;
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: data->SaveSingleBreaker(data->singleBreaker + 1); break;
    case BOOSTER_TYPE::COLUMN_BREAKER: data->SaveColumnBreaker(data->columnBreaker + 1); break;
    case BOOSTER_TYPE::ROW_BREAKER: data->SaveRowBreaker(data->rowBreaker + 1); break;
    case BOOSTER_TYPE::RAINBOW_BREAKER: data->SaveRainbowBreaker(data->rainbowBreaker + 1); break;
    case BOOSTER_TYPE::OVEN_BREAKER: data->SaveOvenBreaker(data->ovenBreaker + 1); break;
    default: break;
  }
}

}  // namespace

void BoardGuide::Start() {
  if (board) board->inputGate = this;
}

// The gate is cleared only if it is still this object, so a gate installed later by someone else
// stays in place.
void BoardGuide::OnDestroy() {
  if (board && board->inputGate == this) board->inputGate = nullptr;
  if (overlay_) overlay_->Close();
  overlay_ = nullptr;
}

// Still means more than waiting for a swap: every count of matching, destroyed, dropping or flying
// pieces must be zero, and a move must be left to make.
bool BoardGuide::BoardStill() const {
  return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && board->moveLeft > 0 &&
         board->matching == 0 && board->destroyingItems == 0 && board->droppingItems == 0 && board->flyingItems == 0;
}

engine::Vec3 BoardGuide::CellCentre(GuideCell c) const {
  const Node* node = board->GetNode(c.i, c.j);
  return node ? node->gameObject->LocalToWorld(board->NodeLocalPosition(c.i, c.j)) : engine::Vec3{};
}

engine::Vec2 BoardGuide::CellSize() const {
  const float side = Board::NodeSize() * board->gameObject->lossyScale().x;
  return {side, side};
}

// Tests a box centred on the point, edges included and z ignored: with a width of 100 around x =
// 0, 50 is inside and 51 is not.
bool BoardGuide::Within(engine::Vec3 p, engine::Vec3 centre, engine::Vec2 size) const {
  return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.y - centre.y) <= size.y / 2;
}

// Darkens each passable cell that is not in `lit`; missing or impassable cells are left alone. An
// empty list therefore darkens the whole playable board.
void BoardGuide::ShowCells(const std::vector<GuideCell>& lit) {
  std::vector<engine::Vec3> dark;
  const LevelLoader& level = *LevelLoader::instance;
  // Starts above any real height, so the first cell replaces it and the lowest cell centre
  // remains.
  float bottom = 1e9f;
  for (int i = 0; i < level.row; ++i)
    for (int j = 0; j < level.column; ++j) {
      const Node* node = board->GetNode(i, j);
      if (!node || !node->CanGoThrough()) continue;
      const engine::Vec3 c = CellCentre({i, j});
      bottom = std::min(bottom, c.y);
      bool shown = false;
      for (const GuideCell& l : lit) shown = shown || (l.i == i && l.j == j);
      if (!shown) dark.push_back(c);
    }
  overlay_->DimCells(dark, CellSize().x);
  // Under the board, above the booster bar.
  overlay_->PlaceCaption(bottom - CellSize().y / 2, false);
}

void BoardGuide::Begin() {
  const Guide& g = guides[next_];
  overlay_ = GuideOverlay::Create(world(), g.caption);
  // The back key skips the guide as a tap outside does (during the play-out it does nothing).
  overlay_->OnBack([this] { Skip(); });
  // Update compares against this count to notice that the swipe was made.
  movesAtStart_ = board->moveLeft;
  phase_ = Phase::Showing;
  if (g.kind == Guide::Kind::Swipe) {
    std::vector<GuideCell> shown = g.lit;
    shown.push_back(g.from);
    shown.push_back(g.to);
    ShowCells(shown);
    overlay_->HandSwipe(CellCentre(g.from), CellCentre(g.to));
    return;
  }
  // A booster to try: one is given the first time, so the press arms it instead of offering it
  // for sale.
  if (Booster::Stock(g.booster) == 0) GrantOne(g.booster);
  if (engine::Text* amount = booster ? booster->AmountText(g.booster) : nullptr)
    amount->text = std::to_string(Booster::Stock(g.booster));
  // Nothing on the board stays lit yet, because the press wanted now is on the booster bar.
  ShowCells({});
  engine::GameObject* button = booster ? booster->Button(g.booster) : nullptr;
  if (button) overlay_->HandTap(button->position());
}

void BoardGuide::Skip() {
  if (phase_ != Phase::Showing && phase_ != Phase::BoosterArmed) return;
  // Finish reads guides[next_], so it must come before next_ moves on.
  Finish();
  overlay_->Close();
  overlay_ = nullptr;
  ++next_;
  phase_ = Phase::Waiting;
  // The hint the guide held back may come now.
  board->StartRoutine(board->CheckHint(), "CheckHint");
}

void BoardGuide::Finish() { guide_record::MarkDone(world().prefs(), guides[next_].id); }

bool BoardGuide::PressOnTarget() {
  engine::World& w = world();
  // AllowPress and Update can both ask about one press. Answering again would click the booster
  // button twice, which arms and then cancels it, or would judge the press against the next guide
  // after a skip.
  if (decidedFrame_ == w.frameCount()) return decided_;
  decidedFrame_ = w.frameCount();
  const Guide& g = guides[next_];
  const engine::Vec3 at = w.camera().ScreenToWorld(w.input().mousePosition());
  bool onLit = false;
  for (const GuideCell& c : g.lit) onLit = onLit || Within(at, CellCentre(c), CellSize());
  if (g.kind == Guide::Kind::Swipe) {
    decided_ = Within(at, CellCentre(g.from), CellSize()) || Within(at, CellCentre(g.to), CellSize());
  } else if (phase_ == Phase::BoosterArmed) {
    decided_ = Within(at, CellCentre(g.tap), CellSize());
  } else {
    engine::GameObject* button = booster ? booster->Button(g.booster) : nullptr;
    decided_ = button && Within(at, button->position(), {button->size.x * button->lossyScale().x,
                                                         button->size.y * button->lossyScale().y});
    // The unseen surface over the screen took the press: the guide hands it to the button.
    if (decided_) booster->BoosterClick(g.booster);
  }
  // A press on one of the guide's lit cells that is not the target is refused without skipping;
  // one outside both skips the guide.
  if (!decided_ && !onLit) Skip();
  return decided_;
}

bool BoardGuide::AllowPress(const Item& piece) {
  (void)piece;
  switch (phase_) {
    case Phase::Waiting: return current() == nullptr;  // no move before the guide is seen
    case Phase::Showing:
    case Phase::BoosterArmed: {
      // Before the booster is armed the press that counts is on its button, never on a piece.
      const bool onTarget = PressOnTarget();
      return onTarget && !(guides[next_].kind == Guide::Kind::Booster && phase_ == Phase::Showing);
    }
    case Phase::PlayingOut: return false;
    case Phase::Over: return true;
  }
  return true;
}

// Swaps pass only for the shown swipe, in either direction, or once everything is over. A booster
// guide lets no swap through in any phase.
bool BoardGuide::AllowSwap(const Node& from, const Node& to) {
  if (phase_ != Phase::Showing) return phase_ == Phase::Over;
  const Guide& g = guides[next_];
  if (g.kind != Guide::Kind::Swipe) return false;
  const GuideCell a{from.i, from.j}, b{to.i, to.j};
  return (a == g.from && b == g.to) || (a == g.to && b == g.from);
}

void BoardGuide::Update() {
  if (!board) return;
  engine::World& w = world();
  if (phase_ == Phase::Over) return;
  // The list is used up, either by the last play-out or by a skip. The gate is removed here, and
  // later frames return above.
  if (!current()) {
    phase_ = Phase::Over;
    board->inputGate = nullptr;
    return;
  }
  const Guide& g = guides[next_];
  switch (phase_) {
    case Phase::Waiting:
      if (BoardStill()) Begin();
      break;
    case Phase::Showing:
    case Phase::BoosterArmed:
      // Only the guide's move is shown: the board's own hint would point at another.
      if (!board->hintItems.empty()) board->HideHint();
      // A press that lands on no piece (a gap, a blocker, a button) is decided here.
      if (w.input().GetMouseButtonDown() && !PressOnTarget()) return;
      // A spent move is the sign that the swipe was accepted: with 20 at the start, 19 triggers
      // this. A swap that costs no move leaves the guide showing.
      if (g.kind == Guide::Kind::Swipe && board->moveLeft < movesAtStart_) {
        Finish();
        phase_ = Phase::PlayingOut;
      } else if (g.kind == Guide::Kind::Booster && phase_ == Phase::Showing && board->booster == g.booster) {
        // The click passed on by PressOnTarget has armed the booster, so the light and the hand
        // move from the bar to the cell to tap.
        phase_ = Phase::BoosterArmed;
        ShowCells({g.tap});
        overlay_->HandTap(CellCentre(g.tap));
      } else if (g.kind == Guide::Kind::Booster && phase_ == Phase::BoosterArmed && board->booster == BOOSTER_TYPE::NONE) {
        // The booster going back to NONE is taken as its use, as BoosterComplete disarms it
        // through CancelBooster.
        Finish();
        phase_ = Phase::PlayingOut;
      }
      if (phase_ == Phase::PlayingOut) {
        overlay_->ClearDim();
        overlay_->HideHand();
        // -1 means the board has not yet been seen still; PlayingOut starts the timing itself.
        stillSince_ = -1;
      }
      break;
    case Phase::PlayingOut:
      // A move that ends the level leaves the board to its closing play and popups.
      if (board->moveLeft <= 0 || board->IsLevelCompleted()) {
        overlay_->Close();
        overlay_ = nullptr;
        // Putting next_ past the end drops the remaining guides. They are not marked done, since
        // Finish only notes the current one.
        next_ = guides.size();
        phase_ = Phase::Over;
        board->inputGate = nullptr;
      } else if (!BoardStill()) {
        // Any movement restarts the wait: still at 10.0, moving at 10.4 and still again at 11.0
        // means going on at about 11.6.
        stillSince_ = -1;
      } else if (stillSince_ < 0) {
        stillSince_ = w.time();
      } else if (w.time() - stillSince_ >= kPlayOut) {
        overlay_->Close();
        overlay_ = nullptr;
        ++next_;
        phase_ = Phase::Waiting;
        // The hint routine starts only when no guide follows, as a further guide would hide the
        // hint again.
        if (!current()) board->StartRoutine(board->CheckHint(), "CheckHint");
      }
      break;
    case Phase::Over: break;
  }
}

void AddBoardGuides(engine::World& world, Board& board, Booster* booster, const GuideBook* book) {
  const LevelLoader* level = LevelLoader::instance;
  if (!level || !guide_record::enabled) return;
  const int opened = GameData::instance ? GameData::instance->GetOpendedLevel() : 1;
  std::vector<Guide> shown;
  // The shipped list is loaded only when no book is passed in. It is a named local so that it
  // outlives the loop over the guides found in it; `shown` keeps copies.
  const GuideBook shipped = book ? GuideBook{} : GuideBook::Load(world);
  for (const Guide* g : (book ? *book : shipped).ForLevel(level->level))
    if (g->kind != Guide::Kind::StartBooster && guide_record::ShowOn(world.prefs(), *g, opened)) shown.push_back(*g);
  if (shown.empty()) return;
  engine::GameObject* holder = world.CreateObject("BoardGuide");
  // The fields below can be filled after the component is added, because Start first runs in a
  // frame's update phase.
  auto* guide = holder->AddComponent<BoardGuide>();
  guide->board = &board;
  guide->booster = booster;
  guide->guides = std::move(shown);
}
