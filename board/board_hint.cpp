// Board: showing an idle player a move, and re-colouring a board on which no move is left.
#include <algorithm>
#include <any>

#include "board/board.h"
#include "board/board_display.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "core/item_rules.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

namespace {

// ShowHint starts the shake under this name and HideHint stops it by the same name, leaving a
// piece's other tweens running.
const char* const kHintAnimation = "HintAnimation";

// A shake stopped midway leaves the piece tilted, so it is turned back to zero.
void Straighten(engine::World& w, Item* piece) {
  engine::TweenOptions o;
  o.time = 0.2f;
  w.tweens().RotateTo(piece->gameObject, engine::Vec3::Zero(), std::move(o));
}

bool AnyMovableCookie(const std::vector<Item*>& pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [](const Item* p) { return p && p->Movable() && p->IsCookie(); });
}

}  // namespace

engine::Routine Board::CheckHint() {
  ++checkHintCall;
  // Only one search runs at a time: a second call takes its count back and leaves. Every exit
  // below must do the same, or no later search could ever start.
  if (checkHintCall > 1) {
    --checkHintCall;
    co_return;
  }
  // The search runs with hints switched off too: only the shake is left out, so a board without
  // any move is still noticed and re-coloured.
  if (moveLeft < 1) {
    --checkHintCall;
    co_return;
  }
  HideHint();
  for (;;) {
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await engine::Wait(0.1);
    while (lockSwap) co_await engine::Wait(0.1);

    if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
      StartRoutine(ShowHint(), "ShowHint");
      --checkHintCall;
      co_return;
    }
    // Nothing is clearing and no move was found, so the board is truly stuck and the code after
    // the loop re-colours it.
    if (matching == 0) break;
    // A board still clearing has empty cells and pieces on their way: finding no move there says
    // nothing. Look again once the clearing is over (the move that ends it may be the last).
    while (matching > 0) co_await engine::Wait(0.1);
    if (moveLeft < 1) {
      --checkHintCall;
      co_return;
    }
  }
  engine::World& w = world();
  if (w.Find("NoMatchesdPopup(Clone)")) {
    --checkHintCall;
    co_return;
  }
  // Keeps the player from swapping during the popup and the slide. The lock is lifted by the
  // clearing routine of FindMatches at the end, or directly when the level is lost.
  lockSwap = true;
  state = GAME_STATE::NO_MATCHES_REGENERATING;
  if (AudioManager::instance) AudioManager::instance->PopupNoMatchesAudio();
  OpenPopup(noMatchesPopup);
  co_await engine::Wait(1.5);
  if (w.Find("NoMatchesdPopup(Clone)")) ClosePopupNamed(w, "NoMatchesdPopup(Clone)");
  co_await engine::Wait(1.5);

  // Slide one screen width to the left, re-colour, slide back.
  const engine::Vec3 home = gameObject->transform.localPosition;
  // The orthographic size is half the visible height. With size 5 and aspect 0.5 the width is 2 *
  // 0.5 * 5 = 5 units.
  const float screenWidth = 2.f * w.camera().aspect() * w.camera().orthographicSize;
  engine::TweenOptions out;
  out.time = 0.5f;
  out.ease = engine::Ease::EaseOutBack;
  w.tweens().MoveTo(gameObject, {-screenWidth, home.y, home.z}, std::move(out));
  co_await engine::Wait(1.5);

  NoMoveRegenerate();
  int tries = 1;
  bool found = GetHintByColor();
  // Re-colours while the board is out of sight until a colour move turns up. It gives up at
  // maxRegenerateTries, or at once when no movable cookie is left to re-colour. The wait spreads
  // the tries over several frames.
  while (!found && tries < maxRegenerateTries && AnyMovableCookie(GetListItems())) {
    NoMoveRegenerate();
    ++tries;
    co_await engine::EndOfFrame();
    found = GetHintByColor();
  }

  engine::TweenOptions back;
  back.time = 0.5f;
  back.ease = engine::Ease::EaseOutBack;
  // The board returns to x = 0, not to home.x; only its height and depth come from the saved
  // position.
  w.tweens().MoveTo(gameObject, {0, home.y, home.z}, std::move(back));
  co_await engine::Wait(0.5);

  if (!found) {
    // No re-colouring can make a move here: the level is over as if the moves had run out.
    engine::Log::Warning("No move is possible after " + std::to_string(tries) +
                         " re-colourings of the board; the level is lost");
    // With no moves left, a later CheckHint returns straight away. The loop brings the displayed
    // counter down to zero as well, and ends only because DecreaseMoves lowers UITop->moves.
    moveLeft = 0;
    while (UITop && UITop->moves > 0) UITop->DecreaseMoves(false);
    state = GAME_STATE::OPENING_POPUP;
    lockSwap = false;
    OpenPopup(losePopup);
    if (AudioManager::instance) AudioManager::instance->PopupLoseAudio();
    --checkHintCall;
    co_return;
  }
  state = GAME_STATE::WAITING_USER_SWAP;
  // Re-colouring may have produced finished lines by chance; this clears them, and its clearing
  // routine releases lockSwap.
  FindMatches();
  --checkHintCall;
}

void Board::Hint() { StartRoutine(CheckHint(), "CheckHint"); }

engine::Routine Board::ShowHint() {
  ++showHintCall;
  if (showHintCall >= 2) {
    --showHintCall;
    co_return;
  }
  // With hints switched off the cycle stops here, before the restart of CheckHint below.
  if (!Configure::instance->showHint) {
    --showHintCall;
    co_return;
  }
  // The player may act during this delay. HideHint then empties hintItems, so nothing shakes and
  // the CheckHint at the end searches afresh.
  co_await engine::Wait(Configure::instance->hintDelay);
  while (state != GAME_STATE::WAITING_USER_SWAP) co_await engine::Wait(0.1);
  while (lockSwap) co_await engine::Wait(0.1);

  engine::World& w = world();
  auto hinted = [&](const Item* p) {
    return std::any_of(hintItems.begin(), hintItems.end(), [&](const auto& h) { return h.get() == p; });
  };
  // Pieces outside the current hint lose any leftover shake and are set upright at once.
  for (Item* p : GetListItems()) {
    if (!p || hinted(p)) continue;
    w.tweens().StopByName(p->gameObject, kHintAnimation);
    p->gameObject->transform.localEulerAngles = engine::Vec3::Zero();
  }
  for (const auto& h : hintItems) {
    Item* p = h.get();
    if (!p) continue;
    engine::TweenOptions o;
    o.time = 1.0f;
    o.ease = engine::Ease::EaseOutBack;
    o.name = kHintAnimation;
    o.onComplete = [this](const engine::TweenArgs& args) { OnCompleteShowHint(args); };
    // A handle, because the piece may be cleared before its shake ends; OnCompleteShowHint then
    // gets nullptr from it.
    o.onCompleteParams["item"] = engine::Handle<Item>(p);
    w.tweens().ShakeRotation(p->gameObject, {0, 0, 50}, std::move(o));
  }
  // Long enough for the 1 s shake and the 0.2 s straightening that follows.
  if (!hintItems.empty()) co_await engine::Wait(1.5);
  // Given back before CheckHint starts, since that may start ShowHint again, which would leave at
  // once if this run still counted.
  --showHintCall;
  StartRoutine(CheckHint(), "CheckHint");
}

void Board::HideHint() {
  engine::World& w = world();
  for (const auto& h : hintItems)
    if (Item* p = h.get()) {
      w.tweens().StopByName(p->gameObject, kHintAnimation);
      Straighten(w, p);
    }
  hintItems.clear();
}

void Board::OnCompleteShowHint(const engine::TweenArgs& args) {
  auto it = args.find("item");
  if (it == args.end()) return;
  // The cast must name exactly the type ShowHint stored; any other throws std::bad_any_cast.
  if (Item* p = std::any_cast<engine::Handle<Item>>(it->second).get()) Straighten(world(), p);
}

bool Board::ShowsHint(const std::optional<std::vector<int>>& cells) {
  if (!cells) return false;
  hintItems.clear();
  for (Item* p : ItemsAt(*cells)) hintItems.emplace_back(p);
  return true;
}

bool Board::GetHintByRainbowItem() { return ShowsHint(board_rules::HintByRainbow(Rules())); }

bool Board::GetHintByBreaker() { return ShowsHint(board_rules::HintByBreaker(Rules())); }

bool Board::GetHintByColor() {
  LevelLoader& l = level();
  Shuffle(l.usingColors);
  const std::vector<int> colors = l.usingColors;
  if (ShowsHint(board_rules::HintByColour(Rules(), colors))) return true;
  hintItems.clear();
  return false;
}

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
  // The world's generator, so that one seed replays a whole game.
  engine::Random& random = world().random();
  // Fisher-Yates from the back: each round swaps a random entry of the first n into place n - 1
  // and leaves it there. Range excludes its upper bound, so k stays below n. Lists of no or one
  // entry are unchanged.
  for (int n = static_cast<int>(list.size()); n >= 2; --n) {
    const int k = random.Range(0, n);
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
  }
  return list;
}

void Board::NoMoveRegenerate() {
  LevelLoader& l = level();
  for (Item* p : GetListItems()) {
    if (!p || !p->Movable() || !p->IsCookie()) continue;
    // A line left by the new colours would clear at once and count toward the goals with no move
    // of the player's. Each piece takes a colour that lines up with none of the pieces around it
    // as they stand then; every line of the board has a last piece re-coloured, so none is left.
    // Where every colour lines up (pieces fixed by the level), the clearing that follows the
    // re-colouring takes the line.
    int color = l.RandomColor();
    if (color < 1) continue;
    std::vector<int> refused;
    for (;;) {
      p->color = color;
      p->ChangeSpriteAndType(color);
      const auto line = p->node ? p->node->FindMatches(FIND_DIRECTION::NONE, 3) : std::nullopt;
      if (!line || line->empty()) break;
      refused.push_back(color);
      const ITEM_TYPE other = l.RandomCookieAmong([&refused](ITEM_TYPE t) {
        return std::find(refused.begin(), refused.end(), item_rules::FamilyColor(t)) == refused.end();
      });
      if (other == ITEM_TYPE::NONE) break;
      color = item_rules::FamilyColor(other);
    }
  }
}
