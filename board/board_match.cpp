// Board: runs over the whole board, the special piece a run leaves, and the re-colouring of the
// starting layout.
#include <algorithm>
#include <string>

#include "board/board.h"
#include "board/item.h"
#include "board/cage.h"
#include "board/ice.h"
#include "board/node.h"
#include "engine/log.h"
#include "level/level_loader.h"

board_rules::Cell Board::RulesCell(const Node& n) {
  board_rules::Cell cell;
  cell.holds = n.CanStoreItem();
  cell.ice = n.ice ? static_cast<int>(n.ice->type) : 0;
  cell.cage = static_cast<bool>(n.cage);
  if (const Item* p = n.item.get()) cell.piece = {true, p->type, p->color, p->Movable(), p->destroying, p->dropping};
  return cell;
}

board_rules::Grid Board::Rules() const {
  if (!LevelLoader::instance) return {};
  board_rules::Grid g(LevelLoader::instance->row, LevelLoader::instance->column);
  for (size_t k = 0; k < nodes.size() && k < g.cells.size(); ++k) g.cells[k] = RulesCell(*nodes[k]);
  return g;
}

Item* Board::ItemAtIndex(int index) const {
  return index >= 0 && static_cast<size_t>(index) < nodes.size() ? nodes[static_cast<size_t>(index)]->item.get() : nullptr;
}

std::vector<Item*> Board::ItemsAt(const std::vector<int>& cells) const {
  std::vector<Item*> pieces;
  pieces.reserve(cells.size());
  for (int index : cells) pieces.push_back(ItemAtIndex(index));
  return pieces;
}

ItemGroups Board::GetMatches(FIND_DIRECTION direction, int matches) {
  ItemGroups groups;
  for (const auto& run : board_rules::AllRuns(Rules(), direction, matches)) groups.push_back(ItemsAt(run));
  return groups;
}

namespace {

bool AnyMarked(const std::vector<Item*>& group) {
  return std::any_of(group.begin(), group.end(), [](const Item* p) { return p->next != ITEM_TYPE::NONE; });
}

Item* TopLeftMost(const std::vector<Item*>& group) {
  return *std::min_element(group.begin(), group.end(), [](const Item* a, const Item* b) {
    return a->node->OrderOnBoard() < b->node->OrderOnBoard();
  });
}

}  // namespace

// A four made by the board: a column breaker in the left-most cell of a row, a row breaker in the
// top-most cell of a column.
void Board::SetColRowBreakerCombine(const std::vector<Item*>& combine) {
  if (combine.empty() || AnyMarked(combine)) return;
  Item* chosen = TopLeftMost(combine);
  const Node* right = chosen->node->RightNeighbor();
  const Node* bottom = chosen->node->BottomNeighbor();
  for (const Item* p : combine) {
    if (right && p->node == right) {
      chosen->next = Item::GetColumnBreaker(chosen->type);
      return;
    }
    if (bottom && p->node == bottom) {
      chosen->next = Item::GetRowBreaker(chosen->type);
      return;
    }
  }
}

// Five or more: the rainbow goes to the third listed piece of a row, the top-most of a column.
void Board::SetRainbowCombine(const std::vector<Item*>& combine) {
  if (combine.empty() || AnyMarked(combine)) return;
  Item* chosen = TopLeftMost(combine);
  const Node* right = chosen->node->RightNeighbor();
  const Node* bottom = chosen->node->BottomNeighbor();
  for (const Item* p : combine) {
    if (right && p->node == right) {
      if (combine.size() >= 3) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
      return;
    }
    if (bottom && p->node == bottom) {
      chosen->next = ITEM_TYPE::COOKIE_RAINBOW;
      return;
    }
  }
}

// Where a row run and a column run cross: an X breaker when the crossing lies inside a run (T, +),
// a bomb breaker when it lies at the ends of both (L).
void Board::SetBombBreakerOrXBreakerCombine(const ItemGroups& lists) {
  // Marking pieces changes no line, so one look at the board serves the whole scan.
  const board_rules::Grid grid = Rules();
  for (const auto& rowRun : lists)
    for (Item* p : rowRun) {
      const Node* c = p->node;
      if (!c) continue;
      const board_rules::Extent lines = board_rules::ExtentAt(grid, c->i, c->j);
      if (lines.Down() < 3 || p->next != ITEM_TYPE::NONE) continue;
      if (board_rules::CrossingShape(lines) == board_rules::Shape::TShape) {
        p->next = Item::GetXBreaker(p->type);
        return;
      }
      p->next = Item::GetBombBreaker(p->type);
    }
}

void Board::GenerateNoMatches() {
  // Bounded: fixed pieces in a line, or a level whose colours cannot avoid a run, never clear.
  constexpr int kMaxPasses = 100;
  ItemGroups matches = GetMatches(FIND_DIRECTION::NONE, 3);
  for (int pass = 0; !matches.empty(); ++pass) {
    bool changed = false;
    if (pass < kMaxPasses)
      for (const auto& group : matches) {
        int k = 0;
        for (Item* p : group) {
          if (p->OriginCookieType() != ITEM_TYPE::COOKIE_RAMDOM) continue;
          const int before = p->color;
          const ITEM_TYPE kind = p->type;
          p->GenerateColor(p->color + k);
          // The start bomb placed on a random cookie takes the new colour and stays a bomb.
          if (Item::IsBombBreaker(kind)) p->ChangeToBombBreaker();
          else if (Item::IsXBreaker(kind)) p->ChangeToXBreaker();
          changed |= p->color != before;
          ++k;
        }
      }
    if (!changed) {
      std::string cells;
      for (const auto& group : matches)
        for (const Item* p : group) {
          const std::string cell = "(" + std::to_string(p->node->i) + ", " + std::to_string(p->node->j) + ")";
          if (cells.find(cell) == std::string::npos) cells += (cells.empty() ? "" : " ") + cell;
        }
      engine::Log::Warning("The starting layout still matches at " + cells + "; re-colouring cannot remove them");
      return;
    }
    matches = GetMatches(FIND_DIRECTION::NONE, 3);
  }
}
