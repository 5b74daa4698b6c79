// The "Demo" scene, and the default RegisterGameScenes that offers it until the game's own scenes
// are there: a board of tiles, frame pieces and cookies (pieces are masked by their cells, so new
// ones stay hidden until they fall into the board), a title, a button, a burst where a cookie
// pops, and the music. It exercises every kind of drawing the window does.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace cookie_app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr int kRows = 9, kColumns = 9;
constexpr float kPitch = 0.96f;
constexpr float kMiddleY = -1.0f;
// The index in this table and in kEffectColours is a piece's colour, so both must keep the same
// order and length; otherwise a cookie would burst in another colour.
const std::array<const char*, 6> kColours{"blue", "green", "orange", "purple", "red", "yellow"};
const std::array<const char*, 6> kEffectColours{"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

// Accepts indices outside the grid and answers false, so neighbours and tapped positions can be
// tested without a check first. Of the 81 cells, 77 are tiles.
bool IsTile(int i, int j) {
  if (i < 0 || j < 0 || i >= kRows || j >= kColumns) return false;
  return !((i == 0 || i == kRows - 1) && (j == 0 || j == kColumns - 1));  // the corners are cut off
}

// Row 0 is at the top, so y falls as i grows: cell (0, 0) lies at (-3.84, 2.84) and cell (8, 8) at
// (3.84, -4.84).
Vec3 CellCentre(int i, int j) {
  return {(j - (kColumns - 1) / 2.f) * kPitch, kMiddleY + ((kRows - 1) / 2.f - i) * kPitch, 0};
}

GameObject* AddSprite(World& w, const std::string& name, const std::string& sprite, const std::string& layer,
                      Vec3 at, GameObject* parent) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform.localPosition = at;
  auto* sr = o->AddComponent<engine::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingLayer = layer;
  return o;
}

// Keeps a background picture covering the whole view whatever the window's proportions.
class CoverView : public engine::Behaviour {
 public:
  void Update() override {
    const auto& cam = world().camera();
    const float h = 2 * cam.orthographicSize, w = h * cam.aspect();
    // The larger ratio fills both directions and lets the other side overhang. A view 25.6 wide
    // and 12.8 high gives s = 3.56, so the picture is drawn 25.6 wide and about 45.5 high.
    const float s = std::max(w / 7.2f, h / 12.8f);
    gameObject->GetComponent<engine::SpriteRenderer>()->drawSize = {7.2f * s, 12.8f * s};
    gameObject->transform.localPosition = {cam.position.x, cam.position.y, 0};
  }
};

// The grid says where each piece belongs, while its object's position says where it is seen. Pop
// changes the grid at once, and Fall moves the objects after it over the next frames.
class DemoBoard : public engine::Behaviour {
 public:
  // BuildDemo fills these three in after the component is made, so they are tested for null before
  // use.
  engine::Text* scoreText = nullptr;
  engine::Text* popsText = nullptr;
  engine::Image* progress = nullptr;

  // The first pieces are made at their own cells' height and so do not fall in. Corner cells keep
  // a null object.
  void Start() override {
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j)
        if (IsTile(i, j)) cells_[i][j] = NewPiece(i, j, CellCentre(i, j).y);
    clip_ = world().resources().LoadClip("cookieCrush");
    click_ = world().resources().LoadClip("buttonClick");
  }

  void Update() override {
    auto& input = world().input();
    idle_ += world().deltaTime();
    // Without the UI test, a tap on the Shuffle button would also pop a cookie behind it.
    if (input.GetMouseButtonDown() && !world().IsPointerOverUI()) {
      idle_ = 0;
      const Vec3 at = world().camera().ScreenToWorld(input.mousePosition());
      // The inverse of CellCentre: x = -3.84 gives 0.5 and so column 0. floor matters left of the
      // board, where x = -4.5 gives -0.19: it becomes -1, which Pop refuses, while a plain cast
      // would make it column 0.
      const int j = static_cast<int>(std::floor(at.x / kPitch + kColumns / 2.f));
      // Rows count downwards while y grows upwards, hence the subtraction; the added 0.5 puts the
      // cell's borders half a pitch from its centre.
      const int i = static_cast<int>(std::floor(((kRows - 1) / 2.f) - (at.y - kMiddleY) / kPitch + 0.5f));
      Pop(i, j);
    }
    // While nobody plays, it plays itself, so a screenshot shows pieces on the move.
    if (idle_ > 1.0f && (autoTimer_ += world().deltaTime()) > 0.9f) {
      // The && advances the timer only once idle_ is past 1, so the first automatic pop comes
      // about 1.9 s after the start. Such a pop leaves idle_ alone, so the next ones follow about
      // every 0.9 s until a tap or a shuffle.
      autoTimer_ = 0;
      int i, j;
      // Draws again when a cut-off corner comes up.
      do {
        i = world().random().Range(0, kRows);
        j = world().random().Range(0, kColumns);
      } while (!IsTile(i, j));
      Pop(i, j);
    }
    // Runs after the pops, so pieces given a new cell start moving in the same frame.
    Fall();
    if (progress) {
      // The bar starts again every 2000 points: a score of 2040 shows 40 / 2000 = 0.02.
      const float target = (score_ % 2000) / 2000.f;
      // Covers a share of the remaining gap each frame, a tenth at 60 fps. The limit of 1 stops a
      // frame longer than a sixth of a second from overshooting.
      progress->fillAmount += (target - progress->fillAmount) * std::min(1.f, world().deltaTime() * 6.f);
    }
  }

  // Pieces keep their objects, cells and fall; only picture and colour change. RandomPicture
  // writes the new colour into the cell, so a later burst matches what is shown.
  void Shuffle(Vec3 burstAt) {
    idle_ = 0;
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j)
        if (cells_[i][j].object)
          cells_[i][j].object->GetComponent<engine::SpriteRenderer>()->sprite = RandomPicture(cells_[i][j].colour);
    world().particles().Spawn("Effects/StarExplode", burstAt);
    if (click_) world().audio().Play(*click_, 0.8f, false, false);
  }

 private:
  // A null object marks an empty cell. The pointer does not own the object, which is ended through
  // Destroy, and speed is the downward speed in world units a second.
  struct Piece {
    GameObject* object = nullptr;
    int colour = 0;
    float speed = 0;
  };

  std::string RandomPicture(int& colour) {
    colour = world().random().Range(0, static_cast<int>(kColours.size()));
    // Kinds 0 to 4 of the 24 give a special piece. The rainbow replaces the whole name but keeps
    // the drawn colour, which still selects its burst.
    const int kind = world().random().Range(0, 24);
    std::string name = std::string("Prefabs/Cookies/") + kColours[static_cast<size_t>(colour)];
    if (kind == 0) name += "_row_breaker";
    else if (kind == 1) name += "_column_breaker";
    else if (kind == 2) name += "_bomb_breaker";
    else if (kind == 3) name += "_x_breaker";
    else if (kind == 4) name = "Prefabs/Cookies/rainbow";
    return name;
  }

  // The cell gives the column's x, but y comes separately so that a refill can start above the
  // board.
  Piece NewPiece(int i, int j, float y) {
    Piece p;
    const Vec3 c = CellCentre(i, j);
    GameObject* o = AddSprite(world(), "Cookie", RandomPicture(p.colour), "Item", {c.x, y, 0}, gameObject);
    o->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    p.object = o;
    return p;
  }

  void Pop(int i, int j) {
    // IsTile has to come first, since it also keeps i and j inside the array.
    if (!IsTile(i, j) || !cells_[i][j].object) return;
    Piece& hit = cells_[i][j];
    const Vec3 at = hit.object->position();
    world().particles().Spawn(std::string("Effects/Cookie Explosion (") + kEffectColours[static_cast<size_t>(hit.colour)] + ")", at);
    if (clip_) world().audio().Play(*clip_, 0.7f, false, false);
    hit.object->Destroy();
    // Position and colour have been used by now. Clearing the cell drops the pointer to the
    // destroyed object before the column shifts.
    hit = {};
    score_ += 60;
    ++pops_;
    if (scoreText) scoreText->text = std::to_string(score_);
    if (popsText) popsText->text = std::to_string(pops_);
    // Everything above moves down one tile; a new piece enters from above the board.
    int r = i;
    // Only grid entries move here. Popping row 3 of column 0 moves row 2 to 3 and row 1 to 2,
    // skips the cut corner at row 0 and leaves r = 1 for the new piece.
    for (int above = i - 1; above >= 0; --above) {
      if (!IsTile(above, j)) continue;
      cells_[r][j] = cells_[above][j];
      cells_[above][j] = {};
      r = above;
    }
    // Starts one pitch above row 0, at 3.80. If an earlier refill in this column is still up
    // there, the new piece goes one pitch above it, at 4.76, so quick pops do not stack pieces on
    // one another.
    float entry = CellCentre(0, j).y + kPitch;
    for (int k = 0; k < kRows; ++k)
      if (cells_[k][j].object) entry = std::max(entry, cells_[k][j].object->transform.localPosition.y + kPitch);
    cells_[r][j] = NewPiece(r, j, entry);
  }

  void Fall() {
    const float dt = world().deltaTime();
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kColumns; ++j) {
        Piece& p = cells_[i][j];
        if (!p.object) continue;
        auto& pos = p.object->transform.localPosition;
        const float target = CellCentre(i, j).y;
        // A piece that has arrived loses its speed, so its next fall starts from rest.
        if (pos.y <= target) {
          p.speed = 0;
          continue;
        }
        // Speed grows by 40 a second and reaches its limit of 14 after 0.35 s.
        p.speed = std::min(p.speed + 40.f * dt, 14.f);
        // Clamped to the cell's centre, so a long frame cannot carry a piece past it.
        pos.y = std::max(target, pos.y - p.speed * dt);
      }
  }

  std::array<std::array<Piece, kColumns>, kRows> cells_{};
  std::optional<engine::AudioClip> clip_, click_;
  float idle_ = 0, autoTimer_ = 0;
  int score_ = 0, pops_ = 0;
};

void BuildBoard(World& w, DemoBoard*& board) {
  // AutoplayFinger looks for an object of this name but needs a Board component on it. This root
  // carries a DemoBoard instead, so --autoplay makes no swipes here.
  GameObject* root = w.CreateObject("Board");
  board = root->AddComponent<DemoBoard>();
  const std::string tiles = "Prefabs/PlayScene/TileLayer/";
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kColumns; ++j) {
      if (!IsTile(i, j)) continue;
      const Vec3 c = CellCentre(i, j);
      AddSprite(w, "Tile", tiles + ((i + j) % 2 ? "DarkTile" : "LightTile"), "Tile", c, root);
      GameObject* mask = w.CreateObject("Mask", root);
      mask->transform.localPosition = c;
      // Each mask is a full pitch wide and high, so neighbouring masks meet and a falling piece is
      // not cut between cells.
      mask->AddComponent<engine::SpriteMask>()->size = {kPitch, kPitch};
      // The frame: a piece on each open side, its ends shaped by the neighbours.
      auto t = [](int a, int b) { return IsTile(a, b); };
      // Slightly more than half a pitch (0.48), which centres a border piece just outside its
      // tile's edge.
      const float off = 0.55f;
      // A diagonal neighbour gives a bevel, else a neighbour beside gives a straight end, else it
      // is a corner. Cell (1, 0) lies under a cut corner: nothing on its left gives
      // "left_corner_", and the tile at (0, 1) gives "right_bevel".
      if (!t(i - 1, j))
        AddSprite(w, "Border", tiles + "Top/top_" +
                                   (t(i - 1, j - 1) ? "left_bevel_" : t(i, j - 1) ? "top_" : "left_corner_") +
                                   (t(i - 1, j + 1) ? "right_bevel" : t(i, j + 1) ? "top" : "right_corner"),
                  "Border", c + Vec3{0, off, 0}, root);
      if (!t(i + 1, j))
        AddSprite(w, "Border", tiles + "Bottom/bottom_" +
                                   (t(i + 1, j - 1) ? "left_bevel_" : t(i, j - 1) ? "bottom_" : "left_corner_") +
                                   (t(i + 1, j + 1) ? "right_bevel" : t(i, j + 1) ? "bottom" : "right_corner"),
                  "Border", c + Vec3{0, -off, 0}, root);
      // The same choice turned on its side: the ends now depend on the rows above and below. Cell
      // (0, 1) gets "top_corner_" and, because of the tile at (1, 0), "bottom_bevel".
      if (!t(i, j - 1))
        AddSprite(w, "Border", tiles + "Left/left_" +
                                   (t(i - 1, j - 1) ? "top_bevel_" : t(i - 1, j) ? "left_" : "top_corner_") +
                                   (t(i + 1, j - 1) ? "bottom_bevel" : t(i + 1, j) ? "left" : "bottom_corner"),
                  "Border", c + Vec3{-off, 0, 0}, root);
      if (!t(i, j + 1))
        AddSprite(w, "Border", tiles + "Right/right_" +
                                   (t(i - 1, j + 1) ? "top_bevel_" : t(i - 1, j) ? "right_" : "top_corner_") +
                                   (t(i + 1, j + 1) ? "bottom_bevel" : t(i + 1, j) ? "right" : "bottom_corner"),
                  "Border", c + Vec3{off, 0, 0}, root);
    }
}

GameObject* AddImage(World& w, const std::string& name, GameObject* parent, const std::string& sprite, Vec3 at,
                     Vec2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform.localPosition = at;
  o->size = size;
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  // Pictures do not take the pointer unless the caller turns this back on, as BuildDemo does for
  // the button.
  image->raycastTarget = false;
  return o;
}

// Returns the text component, not its object, so that the caller can keep it and change the words
// later.
engine::Text* AddText(World& w, const std::string& name, GameObject* parent, const std::string& text, Vec3 at,
                      Vec2 size, float fontSize, Color color) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform.localPosition = at;
  o->size = size;
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

// The board is built before the canvas because the score, pops and progress widgets are handed to
// it as they are made.
void BuildDemo(World& w) {
  GameObject* bg = AddSprite(w, "Background", "UI/play_bg", "Background", {}, nullptr);
  bg->AddComponent<CoverView>();

  DemoBoard* board = nullptr;
  BuildBoard(w, board);

  GameObject* canvasObject = w.CreateObject("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  const Color cocoa = Color::FromHex("#5C3319");
  // The top bar's three slots: level, score, pops.
  AddImage(w, "TopBar", canvasObject, "UI/top_bar", {0, 540, 0}, {720, 200});
  const float slotY = 565;
  AddText(w, "LevelLabel", canvasObject, "Level", {-240, slotY + 26, 0}, {200, 36}, 24, cocoa);
  AddText(w, "Level", canvasObject, "Demo", {-240, slotY - 14, 0}, {200, 50}, 36, cocoa);
  AddText(w, "ScoreLabel", canvasObject, "Score", {0, slotY + 26, 0}, {200, 36}, 24, cocoa);
  board->scoreText = AddText(w, "Score", canvasObject, "0", {0, slotY - 14, 0}, {200, 50}, 36, cocoa);
  AddText(w, "PopsLabel", canvasObject, "Pops", {240, slotY + 26, 0}, {200, 36}, 24, cocoa);
  board->popsText = AddText(w, "Pops", canvasObject, "0", {240, slotY - 14, 0}, {200, 50}, 36, cocoa);
  AddText(w, "Title", canvasObject, "Cookie Cascade", {0, 330, 0}, {680, 80}, 60, cocoa);
  AddImage(w, "ProgressBack", canvasObject, "UI/progress_back", {0, 458, 0}, {400, 30});
  GameObject* fill = AddImage(w, "ProgressFill", canvasObject, "UI/progress_fill", {0, 458, 0}, {400, 30});
  board->progress = fill->GetComponent<engine::Image>();
  board->progress->fillMethod = engine::Image::FillMethod::Horizontal;
  board->progress->fillAmount = 0;

  AddText(w, "Hint", canvasObject, "Tap a cookie to pop it", {0, -430, 0}, {680, 50}, 32, cocoa);
  GameObject* button = AddImage(w, "ShuffleButton", canvasObject, "UI/button_green", {0, -540, 0}, {260, 100});
  button->GetComponent<engine::Image>()->raycastTarget = true;
  AddText(w, "Label", button, "Shuffle", {0, 4, 0}, {240, 80}, 40, Color::White());
  auto* click = button->AddComponent<engine::Button>();
  // Captures plain pointers, which is enough while board and button belong to the same scene. The
  // button's position is read at the click, not when the listener is added.
  click->onClick.AddListener([board, button] { board->Shuffle(button->position()); });

  GameObject* music = w.CreateObject("BackgroundMusic");
  auto* source = music->AddComponent<engine::AudioSource>();
  // The clip and loop flag are set before Play, which starts the source.
  source->clip = w.resources().LoadClip("music");
  source->loop = true;
  source->SetVolume(0.6f);
  source->Play();
}

}  // namespace

// Only stores the builder under its name; nothing is created until the scene is loaded.
void RegisterDemoScene(World& world) { world.RegisterScene("Demo", BuildDemo); }

}  // namespace cookie_app

// The definition in app/game_scenes.cpp takes the place of this one when both are linked, and it
// registers the demo as well, so "--scene Demo" works either way.
__attribute__((weak)) void RegisterGameScenes(engine::World& world) { cookie_app::RegisterDemoScene(world); }
