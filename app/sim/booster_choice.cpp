#include "app/sim/booster_choice.h"

#include <algorithm>
#include <string>

#include "board/board.h"
#include "board/board_rules.h"
#include "board/item.h"
#include "core/configure.h"
#include "engine/object.h"
#include "gameplay/booster.h"
#include "board/goals.h"
#include "level/level_loader.h"
#include "core/game_data.h"
#include "progress/ui_level_popup.h"

namespace sim {

namespace {

constexpr BOOSTER_TYPE kBarBoosters[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                         BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                         BOOSTER_TYPE::OVEN_BREAKER};
// The start boosters, slot 1 to 3 of the level popup.
constexpr BOOSTER_TYPE kStartBoosters[] = {BOOSTER_TYPE::BEGIN_FIVE_MOVES, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER,
                                           BOOSTER_TYPE::BEGIN_BOMB_BREAKER};

// A line or a colour is worth a booster when it reaches this many goal units, or all that is left.
constexpr int kWorthABooster = 5;

// Goal units by kind: what the open goals still need, or what a hit reaches.
struct Units {
  int cookie[7] = {};
  int marshmallow = 0, ice = 0, cage = 0, gingerbread = 0, chocolate = 0, rockCandy = 0;
  int colRow = 0, bomb = 0, x = 0, rainbow = 0;

  int* Of(TARGET_TYPE type, int color) {
    switch (type) {
      case TARGET_TYPE::COOKIE: return color >= 1 && color <= 6 ? &cookie[color] : nullptr;
      case TARGET_TYPE::MARSHMALLOW: return &marshmallow;
      case TARGET_TYPE::ICE: return &ice;
      case TARGET_TYPE::CAGE: return &cage;
      case TARGET_TYPE::GINGERBREAD: return &gingerbread;
      case TARGET_TYPE::CHOCOLATE: return &chocolate;
      case TARGET_TYPE::ROCK_CANDY: return &rockCandy;
      case TARGET_TYPE::COLUMN_ROW_BREAKER: return &colRow;
      case TARGET_TYPE::BOMB_BREAKER: return &bomb;
      case TARGET_TYPE::X_BREAKER: return &x;
      case TARGET_TYPE::RAINBOW: return &rainbow;
      default: return nullptr;  // score, collectibles: no hit counts for them
    }
  }
  template <class F>
  void Each(const Units& other, F f) const {
    for (int c = 1; c <= 6; ++c) f(cookie[c], other.cookie[c]);
    const std::pair<int, int> kinds[] = {{marshmallow, other.marshmallow}, {ice, other.ice},
                                         {cage, other.cage},               {gingerbread, other.gingerbread},
                                         {chocolate, other.chocolate},     {rockCandy, other.rockCandy},
                                         {colRow, other.colRow},           {bomb, other.bomb},
                                         {x, other.x},                     {rainbow, other.rainbow}};
    for (const auto& [a, b] : kinds) f(a, b);
  }
  // What of `reached` counts toward these goals.
  int Worth(const Units& reached) const {
    int sum = 0;
    Each(reached, [&](int left, int hit) { sum += std::min(left, hit); });
    return sum;
  }
  int Total() const {
    int sum = 0;
    Each(*this, [&](int left, int) { sum += left; });
    return sum;
  }
};

Units GoalsLeft(const Board& board) {
  Units left;
  const int remaining[] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
  for (int order = 1; order <= 4; ++order) {
    const goals::Goal goal = goals::GoalOf(*LevelLoader::instance, order);
    if (int* units = left.Of(goal.type, goal.color); units && remaining[order - 1] > 0) *units += remaining[order - 1];
  }
  return left;
}

using board_rules::Cell;
using board_rules::Grid;
using board_rules::Piece;

// A piece the bot may hand to a booster: at rest, not on its way out.
const Piece* PieceAt(const Cell* cell) {
  const Piece* piece = cell && cell->piece.Present() ? &cell->piece : nullptr;
  return piece && !piece->destroying && !piece->falling ? piece : nullptr;
}

// What a booster's hit on one cell counts, as the goal counting counts it: a caged piece only
// loses its cage; otherwise the piece by its kind, and a layer of the ice under a cookie or breaker.
void AddHit(const Cell* cell, Units& reached) {
  const Piece* piece = PieceAt(cell);
  if (!piece || !item_rules::Destroyable(piece->type)) return;
  if (cell->cage) {
    ++reached.cage;
    return;
  }
  const ITEM_TYPE t = piece->type;
  if (item_rules::IsCookie(t)) {
    if (piece->colour >= 1 && piece->colour <= 6) ++reached.cookie[piece->colour];
  } else if (item_rules::IsGingerbread(t)) ++reached.gingerbread;
  else if (item_rules::IsMarshmallow(t)) ++reached.marshmallow;
  else if (item_rules::IsChocolate(t)) ++reached.chocolate;
  else if (item_rules::IsColumnBreaker(t) || item_rules::IsRowBreaker(t)) ++reached.colRow;
  else if (item_rules::IsBombBreaker(t)) ++reached.bomb;
  else if (item_rules::IsXBreaker(t)) ++reached.x;
  else if (t == ITEM_TYPE::COOKIE_RAINBOW) ++reached.rainbow;
  else if (item_rules::IsRockCandy(t)) ++reached.rockCandy;
  if (cell->ice && (item_rules::IsCookie(t) || item_rules::IsBreaker(t))) ++reached.ice;
}

bool Better(const BoosterUse& a, const std::optional<BoosterUse>& b) { return !b || a.value > b->value; }

}  // namespace

std::vector<BOOSTER_TYPE> RecommendedBoosters(int level) {
  std::vector<BOOSTER_TYPE> out;
  for (BOOSTER_TYPE t : kBarBoosters)
    if (Booster::FirstLevel(t) == level) out.push_back(t);
  for (int slot = 1; slot <= 3; ++slot)
    if (Configure::instance && UILevelPopup::Gate(slot) == level) out.push_back(kStartBoosters[slot - 1]);
  return out;
}

std::optional<BoosterUse> ChooseBooster(const Board& board, const std::set<BOOSTER_TYPE>& held) {
  if (!LevelLoader::instance) return std::nullopt;
  const Units left = GoalsLeft(board);
  const int total = left.Total();
  if (total == 0) return std::nullopt;
  Grid grid = board.Rules();
  const Grid& g = grid;
  auto cell = [&](int i, int j) { return g.At(i, j); };

  // The hammer on the last piece a goal needs.
  if (held.count(BOOSTER_TYPE::SINGLE_BREAKER)) {
    std::optional<BoosterUse> best;
    for (int i = 0; i < g.rows; ++i)
      for (int j = 0; j < g.columns; ++j) {
        Units reached;
        AddHit(cell(i, j), reached);
        bool completes = false;
        left.Each(reached, [&](int need, int hit) { completes |= need == 1 && hit >= 1; });
        const BoosterUse use{BOOSTER_TYPE::SINGLE_BREAKER, i, j, left.Worth(reached)};
        if (completes && Better(use, best)) best = use;
      }
    if (best) return best;
  }

  // Otherwise the line or the colour that reaches the most; among equals the first found, the
  // row and column (cheaper) before the rainbow.
  std::optional<BoosterUse> best;
  // Cells as indices into the grid, in the order a line or colour lists them.
  auto consider = [&](BOOSTER_TYPE type, const std::vector<int>& cells, auto tappable) {
    Units reached;
    int tap = -1;
    for (int k : cells) {
      AddHit(&g.cells[static_cast<size_t>(k)], reached);
      if (tap < 0 && tappable(k)) tap = k;
    }
    if (tap < 0) return;
    const BoosterUse use{type, tap / g.columns, tap % g.columns, left.Worth(reached)};
    if (Better(use, best)) best = use;
  };
  auto destroyable = [&](int k) {
    const Piece* p = PieceAt(&g.cells[static_cast<size_t>(k)]);
    return p && item_rules::Destroyable(p->type);
  };
  if (held.count(BOOSTER_TYPE::ROW_BREAKER))
    for (int i = 0; i < g.rows; ++i) {
      std::vector<int> line;
      for (int j = 0; j < g.columns; ++j) line.push_back(g.Index(i, j));
      consider(BOOSTER_TYPE::ROW_BREAKER, line, destroyable);
    }
  if (held.count(BOOSTER_TYPE::COLUMN_BREAKER))
    for (int j = 0; j < g.columns; ++j) {
      std::vector<int> line;
      for (int i = 0; i < g.rows; ++i) line.push_back(g.Index(i, j));
      consider(BOOSTER_TYPE::COLUMN_BREAKER, line, destroyable);
    }
  if (held.count(BOOSTER_TYPE::RAINBOW_BREAKER))
    for (int color = 1; color <= 6; ++color) {
      // Every piece of the colour goes (breakers, gingerbread and rock candy too); the tap is on
      // a plain cookie of it, preferably one not caged.
      std::vector<int> pieces;
      for (int k = 0; k < static_cast<int>(g.cells.size()); ++k) {
        const Piece* p = PieceAt(&g.cells[static_cast<size_t>(k)]);
        if (p && !item_rules::IsCollectible(p->type) && p->colour == color) pieces.push_back(k);
      }
      std::stable_partition(pieces.begin(), pieces.end(), [&](int k) { return !g.cells[static_cast<size_t>(k)].cage; });
      consider(BOOSTER_TYPE::RAINBOW_BREAKER, pieces,
               [&](int k) { return item_rules::IsCookie(g.cells[static_cast<size_t>(k)].piece.type); });
    }
  if (held.count(BOOSTER_TYPE::OVEN_BREAKER)) {
    // The oven: the exchange of two movable pieces anywhere whose lines reach the most goal
    // units. Pieces on their way out or falling line up with nothing, as the bot sees the board.
    for (Cell& c : grid.cells)
      if (c.piece.destroying || c.piece.falling) c.piece = Piece{};
    auto movable = [&](int k) {
      const Piece* p = PieceAt(&g.cells[static_cast<size_t>(k)]);
      return p && p->movable;
    };
    const int cells = static_cast<int>(g.cells.size());
    for (int a = 0; a < cells; ++a) {
      if (!movable(a)) continue;
      for (int b = a + 1; b < cells; ++b) {
        if (!movable(b) || g.cells[static_cast<size_t>(a)].piece.colour == g.cells[static_cast<size_t>(b)].piece.colour)
          continue;
        grid.SwapPieces(a, b);
        std::vector<int> cleared;
        board_rules::ShapeAt(g, a / g.columns, a % g.columns, cleared);
        board_rules::ShapeAt(g, b / g.columns, b % g.columns, cleared);
        std::sort(cleared.begin(), cleared.end());
        cleared.erase(std::unique(cleared.begin(), cleared.end()), cleared.end());
        Units reached;
        for (int k : cleared) AddHit(&g.cells[static_cast<size_t>(k)], reached);
        grid.SwapPieces(a, b);
        const BoosterUse use{BOOSTER_TYPE::OVEN_BREAKER, a / g.columns, a % g.columns, left.Worth(reached),
                             b / g.columns, b % g.columns};
        if (Better(use, best)) best = use;
      }
    }
  }
  if (best && best->value > 0 && best->value >= std::min(kWorthABooster, total)) return best;
  return std::nullopt;
}

std::unique_ptr<Session> BoosterHand::Start(const SessionOptions& options, bool fresh, const BoosterStart& start) {
  const int level = options.levelFile.empty() && options.levelText.empty() ? options.level : 0;
  SessionOptions onMap = options;
  onMap.level = 0;
  onMap.levelFile.clear();
  onMap.levelText.clear();
  auto session = std::make_unique<Session>(onMap);
  GameData* data = GameData::instance;
  const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 0;
  const bool mapLevel = level >= 1 && level <= maxLevel;
  if (fresh && data) {
    // As if bought: one stock set for every kind, saved as the purchase saves it.
    for (int32_t* stock : {&data->singleBreaker, &data->rowBreaker, &data->columnBreaker, &data->rainbowBreaker,
                           &data->ovenBreaker, &data->beginFiveMoves, &data->beginRainbow, &data->beginBombBreaker})
      *stock = start.stock;
    if (mapLevel) data->openedLevel = std::max(data->openedLevel, level);
    data->SaveGameData(data->PrepareGameData());
  }
  if (!mapLevel || !data || data->openedLevel < level) {
    session.reset();  // one world at a time: the game's singletons are the world's
    return std::make_unique<Session>(options);
  }
  // The map again, now with the stock and the level reached, centred on the level.
  LevelLoader::instance->level = level;
  session->EnterMap();
  session->Click("Level" + std::to_string(level));
  session->Wait(0.5);
  for (BOOSTER_TYPE t : RecommendedBoosters(level)) {
    const int slot = static_cast<int>(t) - static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES) + 1;
    if (slot < 1 || slot > 3) continue;
    if (level < UILevelPopup::Gate(slot) || UILevelPopup::Stock(slot) < 1) continue;
    session->Click("BeginBooster" + std::to_string(slot));
    if (UILevelPopup::Selected(slot)) used_.push_back(t);
  }
  session->Click("PlayButton");
  for (int k = 0; k < 100 && !session->InPlay(); ++k) session->Wait(0.1);
  if (!session->InPlay()) throw SessionError("level " + std::to_string(level) + ": Play did not lead to the board");
  return session;
}

std::string BoosterName(BOOSTER_TYPE type) {
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return "single";
    case BOOSTER_TYPE::COLUMN_BREAKER: return "column";
    case BOOSTER_TYPE::ROW_BREAKER: return "row";
    case BOOSTER_TYPE::RAINBOW_BREAKER: return "rainbow";
    case BOOSTER_TYPE::OVEN_BREAKER: return "oven";
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return "start_five_moves";
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return "start_rainbow";
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return "start_bomb";
    default: return "none";
  }
}

bool BoosterHand::UseOne(Session& session) {
  Board& board = session.board();
  Booster* bar = Booster::instance;
  if (!bar || board.state != GAME_STATE::WAITING_USER_SWAP || board.lockSwap || board.moveLeft <= 0 ||
      board.booster != BOOSTER_TYPE::NONE)
    return false;
  std::set<BOOSTER_TYPE> held;
  for (BOOSTER_TYPE t : kBarBoosters) {
    const engine::GameObject* button = bar->Button(t);
    if (!refused_.count(t) && button && button->activeInHierarchy() && Booster::Stock(t) >= 1) held.insert(t);
  }
  if (held.empty()) return false;
  const auto use = ChooseBooster(board, held);
  if (!use) return false;
  const std::string button = bar->Button(use->booster)->name;
  const int before = Booster::Stock(use->booster);
  session.Click(button);
  if (board.booster != use->booster) {
    refused_.insert(use->booster);
    return false;
  }
  session.Tap(use->row, use->column);
  if (use->booster == BOOSTER_TYPE::OVEN_BREAKER) {
    session.Tap(use->row2, use->column2);
    // The oven spends its stock once the two pieces have changed places.
    for (int k = 0; k < 20 && Booster::Stock(use->booster) >= before && board.lockSwap; ++k) session.Wait(0.05);
  }
  if (Booster::Stock(use->booster) >= before) {
    // The board did not take the piece: disarm, as a player would, and leave that booster be.
    if (board.booster == use->booster) session.Click(button);
    refused_.insert(use->booster);
    return false;
  }
  used_.push_back(use->booster);
  return true;
}

}  // namespace sim
