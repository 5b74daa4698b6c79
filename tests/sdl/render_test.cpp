// What a frame draws: where, in which order, masked, filled, tinted, as text, as particles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::Vec2;
using engine::Vec3;

using RenderTest = WindowTest;

// One placement to try. The probe points are world coordinates and sit about a tenth of a unit or
// more from the sprite's edges, so a blended edge pixel cannot decide a check.
struct PlacementCase {
  const char* name;
  Vec3 position;
  float rotation;
  Vec3 scale;
  // Left empty, the picture's own size is used: 100 picture units make one world unit, so a sprite
  // at x 2 ends at 2.5, with 2.4 red and 2.6 black.
  Vec2 drawSize;
  std::vector<Vec3> inside, outside;
};

TEST_F(RenderTest, SpritesDrawWhereTheirObjectIsAndNowhereElse) {
  // In the scaled case the one-unit picture becomes 2 by 0.5 around (-1, -2), so it covers x -2 to
  // 0 and y -2.25 to -1.75. The quarter turn makes the 3 by 0.5 bar stand upright, which swaps the
  // points that are lit and dark in the case before it.
  const PlacementCase cases[] = {
      {"own size", {2, 3, 0}, 0, {1, 1, 1}, {}, {{2, 3, 0}, {2.4f, 3.4f, 0}, {1.6f, 2.6f, 0}}, {{2.6f, 3, 0}, {2, 2.4f, 0}, {-2, -3, 0}}},
      {"draw size", {0, 0, 0}, 0, {1, 1, 1}, {3, 0.5f}, {{1.4f, 0, 0}, {-1.4f, 0, 0}}, {{0, 0.4f, 0}, {1.7f, 0, 0}}},
      {"turned a quarter", {0, 0, 0}, 90, {1, 1, 1}, {3, 0.5f}, {{0, 1.4f, 0}, {0, -1.4f, 0}}, {{1.4f, 0, 0}, {0.4f, 0, 0}}},
      {"scaled", {-1, -2, 0}, 0, {2, 0.5f, 1}, {}, {{-1.9f, -2, 0}, {-0.1f, -2, 0}}, {{-1, -1.6f, 0}, {-2.2f, -2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* o = Sprite("Piece", "red", c.position, "Default", 0, c.drawSize);
    o->transform.localEulerAngles = {0, 0, c.rotation};
    o->transform.localScale = c.scale;
    Frame();
    for (const Vec3& p : c.inside) EXPECT_EQ(At(p), kRed) << "at " << p.x << ", " << p.y;
    for (const Vec3& p : c.outside) EXPECT_EQ(At(p), kBlack) << "at " << p.x << ", " << p.y;
    // The next case needs an empty world: the 3-unit bar left lying flat would light (1.4, 0),
    // which must be black once the bar is turned.
    o->Destroy();
    world->Step(0);
  }
}

TEST_F(RenderTest, ChildrenFollowTheirParentsPlaceAndScale) {
  engine::GameObject* parent = world->CreateObject("Parent");
  parent->transform.localPosition = {1, 1, 0};
  parent->transform.localScale = {2, 2, 1};
  engine::GameObject* child = world->CreateObject("Child", parent);
  child->transform.localPosition = {1, 0, 0};  // 2 units right of the parent in the world
  child->AddComponent<engine::SpriteRenderer>()->sprite = "red";
  Frame();
  // The parent's scale stretches the child's offset as well as its size: 1 + 2 * 1 puts the centre
  // at x 3, and the one-unit picture then covers x 2 to 4 and y 0 to 2. The parent has no sprite,
  // so its own place stays black.
  EXPECT_EQ(At({3, 1, 0}), kRed);
  EXPECT_EQ(At({3.9f, 1.9f, 0}), kRed);  // two units across
  EXPECT_EQ(At({4.2f, 1, 0}), kBlack);
  EXPECT_EQ(At({1, 1, 0}), kBlack);
}

TEST_F(RenderTest, NegativeScaleMirrorsThePicture) {
  engine::GameObject* o = Sprite("Split", "split", {0, 0, 0}, "Default", 0, {2, 2});
  Frame();
  EXPECT_EQ(At({-0.5f, 0, 0}), kRed);
  EXPECT_EQ(At({0.5f, 0, 0}), kBlue);
  // The sprite still spans x -1 to 1 after the flip, so the same two points are read again and
  // just the colours trade places.
  o->transform.localScale = {-1, 1, 1};
  Frame();
  EXPECT_EQ(At({-0.5f, 0, 0}), kBlue);
  EXPECT_EQ(At({0.5f, 0, 0}), kRed);
}

// Two sprites on one spot, told apart by layer and order. The first is also created first, so
// where both values tie, blue is the later object and should win.
struct OrderCase {
  const char* name;
  const char* firstLayer;
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  Rgb top;  // the first object is red, the second blue, both at the same place
};

TEST_F(RenderTest, SortingLayerThenOrderThenHierarchyDecidesWhatCovers) {
  // The layer is compared before the order, which is why order -5 on Default still covers order
  // 100 on Background. The unknown layer is tried against Background with the red object created
  // first: red can win there only if the name is ranked above Background, as Default is.
  const OrderCase cases[] = {
      {"later layer covers an earlier one", "Item", 0, "Tile", 0, kRed},
      {"the same the other way round", "Tile", 0, "Item", 0, kBlue},
      {"a layer covers a higher order on an earlier layer", "Background", 100, "Default", -5, kBlue},
      {"higher order covers within a layer", "Item", 3, "Item", 1, kRed},
      {"equal: the later object covers", "Item", 0, "Item", 0, kBlue},
      {"an unknown layer draws as Default", "No Such Layer", 0, "Background", 0, kRed},
      {"the last layer covers everything", "On Top UI", 0, "Effect", 50, kRed},
  };
  engine::LogCapture log;  // the unknown layer is reported, not a failure
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* a = Sprite("A", "red", {0, 0, 0}, c.firstLayer, c.firstOrder);
    engine::GameObject* b = Sprite("B", "blue", {0, 0, 0}, c.secondLayer, c.secondOrder);
    Frame();
    EXPECT_EQ(At({0, 0, 0}), c.top);
    a->Destroy();
    b->Destroy();
    world->Step(0);
  }
  // Falling back to Default must not be silent: the log has to name the layer, so that a misspelt
  // one can be found.
  EXPECT_TRUE(log.Contains("No Such Layer"));
}

TEST_F(RenderTest, AChildDrawsOverItsParentOnTheSameLayerAndOrder) {
  engine::GameObject* parent = Sprite("Parent", "red", {0, 0, 0});
  engine::GameObject* later = Sprite("Later", "green", {0.3f, 0, 0});
  engine::GameObject* child = world->CreateObject("Child", parent);  // created after "Later"
  child->AddComponent<engine::SpriteRenderer>()->sprite = "blue";
  Frame();
  // hierarchy order: parent, its child, then the next root
  EXPECT_EQ(At({-0.4f, 0, 0}), kBlue);
  // All three sprites overlap here. The child was created last, so drawing in creation order would
  // show blue; green shows that the parent's whole subtree is drawn before the next root.
  EXPECT_EQ(At({0.4f, 0, 0}), kGreen);
  (void)later;
}

TEST_F(RenderTest, TheSortingLayerListCanBeReplaced) {
  Sprite("A", "red", {0, 0, 0}, "Item");
  Sprite("B", "blue", {0, 0, 0}, "Tile");
  Frame();
  // Red on top under the standard list is the starting point. Were it blue already, the check
  // after the swap would prove nothing.
  ASSERT_EQ(At({0, 0, 0}), kRed);
  // The list runs from back to front, so naming Tile last brings the blue sprite forward. The
  // objects themselves are untouched: the next frame has to sort by the new list.
  window->scene()->SetSortingLayers({"Item", "Tile"});
  Frame();
  EXPECT_EQ(At({0, 0, 0}), kBlue);
}

TEST_F(RenderTest, MaskedSpritesShowOnlyInsideTheUnionOfMasks) {
  // Together the masks cover x -0.5 to 1.5 and y -0.5 to 0.5. The piece is 3 by 3 around x 0.5, so
  // the black points checked below lie on the piece and are dark because of the masks, not because
  // the picture ends there.
  for (float x : {0.f, 1.f}) {  // two neighbouring cells
    engine::GameObject* m = world->CreateObject("Mask");
    m->transform.localPosition = {x, 0, 0};
    m->AddComponent<engine::SpriteMask>()->size = {1, 1};
  }
  engine::GameObject* piece = Sprite("Piece", "red", {0.5f, 0, 0}, "Item", 0, {3, 3});
  piece->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  Sprite("Free", "blue", {0.5f, 3, 0});  // not masked: shows anywhere
  Frame();
  // The point (0.5, 0) lies on the seam where the two masks meet, so a gap between them would show
  // there.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.5f, 0, 0}, Vec3{-0.45f, 0.45f, 0}, Vec3{1.45f, -0.45f, 0}})
    EXPECT_EQ(At(p), kRed) << "inside at " << p.x << ", " << p.y;
  for (Vec3 p : {Vec3{0.5f, 0.7f, 0}, Vec3{0.5f, -0.7f, 0}, Vec3{-0.7f, 0, 0}, Vec3{1.7f, 0, 0}})
    EXPECT_EQ(At(p), kBlack) << "outside at " << p.x << ", " << p.y;
  EXPECT_EQ(At({0.5f, 3, 0}), kBlue);
}

TEST_F(RenderTest, APieceAboveTheBoardStaysHiddenUntilItEntersIt) {
  engine::GameObject* m = world->CreateObject("Mask");
  m->AddComponent<engine::SpriteMask>()->size = {1, 1};
  engine::GameObject* piece = Sprite("Piece", "red", {0, 1.5f, 0}, "Item");
  piece->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  Frame();
  EXPECT_EQ(At({0, 1.5f, 0}), kBlack);
  EXPECT_EQ(At({0, 0.3f, 0}), kBlack);
  // The piece now covers y 0 to 1 and the mask y -0.5 to 0.5, so they share 0 to 0.5. The point at
  // 0.8 is cut off by the mask, while -0.2 is inside the mask but below the piece.
  piece->transform.localPosition = {0, 0.5f, 0};  // half way in
  Frame();
  EXPECT_EQ(At({0, 0.8f, 0}), kBlack);
  EXPECT_EQ(At({0, 0.2f, 0}), kRed);
  EXPECT_EQ(At({0, -0.2f, 0}), kBlack);
}

TEST_F(RenderTest, ATranslucentMaskedPieceOverTwoMasksIsDrawnOnceEverywhere) {
  // Overlapping masks and the seam between neighbours must not draw a pixel twice.
  for (Vec3 at : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.5f, 0, 0}}) {
    // The masks at 0 and 1 meet at x 0.5, and the third lies across that seam, so x 0 to 1 is
    // covered twice.
    engine::GameObject* m = world->CreateObject("Mask");
    m->transform.localPosition = at;
    m->AddComponent<engine::SpriteMask>()->size = {1, 1};
  }
  engine::GameObject* piece = Sprite("Piece", "white", {0.5f, 0, 0}, "Item", 0, {2, 0.8f});
  auto* sr = piece->GetComponent<engine::SpriteRenderer>();
  sr->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  sr->color = {1, 1, 1, 0.5f};
  Frame();
  // This point is under a single mask, which makes it the reference. White at half alpha over
  // black gives about 128; a second pass would raise it to about 192, so a doubled pixel stands
  // out clearly.
  const Rgb once = At({-0.3f, 0, 0});
  EXPECT_TRUE(Near(once, {128, 128, 128})) << once;
  for (float x : {0.02f, 0.3f, 0.5f, 0.7f, 0.98f, 1.3f}) EXPECT_EQ(At({x, 0, 0}), once) << "at x " << x;
}

TEST_F(RenderTest, ATurnedMaskedPieceIsStillCutToTheMask) {
  engine::GameObject* m = world->CreateObject("Mask");
  m->AddComponent<engine::SpriteMask>()->size = {1, 1};
  engine::GameObject* piece = Sprite("Piece", "red", {0, 0, 0}, "Item", 0, {3, 0.6f});
  piece->transform.localEulerAngles = {0, 0, 45};
  piece->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  Frame();
  // The turned bar reaches 0.3 to either side of its diagonal. (0.3, -0.3) is about 0.42 from that
  // line and so off the bar, while (0.8, 0.8) is about 1.13 along it, within the bar's half length
  // of 1.5 but beyond the mask's edge at 0.5.
  EXPECT_EQ(At({0.3f, 0.3f, 0}), kRed);
  EXPECT_EQ(At({0.8f, 0.8f, 0}), kBlack);  // on the bar, outside the mask
  EXPECT_EQ(At({0.3f, -0.3f, 0}), kBlack);  // in the mask, off the bar
}

TEST_F(RenderTest, WithoutAnyMaskAMaskedSpriteIsNotShown) {
  engine::GameObject* piece = Sprite("Piece", "red", {0, 0, 0});
  // With no masks in the world their union is empty, so the sprite must vanish. Drawing it
  // unmasked would let pieces show outside the board whenever the masks are absent.
  piece->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  Frame();
  EXPECT_EQ(At({0, 0, 0}), kBlack);
}

TEST_F(RenderTest, HalfAlphaBlendsHalfWay) {
  Sprite("Under", "blue", {0, 0, 0}, "Tile");
  engine::GameObject* over = Sprite("Over", "red", {0, 0, 0}, "Item");
  over->GetComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0.5f};
  engine::GameObject* tinted = Sprite("Tinted", "white", {3, 0, 0});
  // The colour multiplies the picture: white times (0, 1, 0) is pure green, with no rounding, so
  // it can be compared exactly, unlike the half-alpha blend.
  tinted->GetComponent<engine::SpriteRenderer>()->color = {0, 1, 0, 1};
  Frame();
  EXPECT_TRUE(Near(At({0, 0, 0}), {128, 0, 127})) << At({0, 0, 0});
  EXPECT_EQ(At({3, 0, 0}), kGreen);
}

TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  engine::GameObject* parent = world->CreateObject("Parent");
  engine::GameObject* child = world->CreateObject("Child", parent);
  child->AddComponent<engine::SpriteRenderer>()->sprite = "red";
  engine::GameObject* off = Sprite("Off", "blue", {2, 0, 0});
  off->GetComponent<engine::SpriteRenderer>()->enabled = false;
  engine::GameObject* canvas = Canvas();
  engine::GameObject* hidden = Widget(canvas, {0, 300, 0}, {100, 100});
  hidden->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
  hidden->SetActive(false);
  Frame();
  // The child has to be seen once before its parent is switched off, or the black pixel afterwards
  // could come from a sprite that was not drawn at all.
  ASSERT_EQ(At({0, 0, 0}), kRed);
  // The child's own active flag and renderer stay on; it must disappear because an ancestor is
  // inactive.
  parent->SetActive(false);
  Frame();
  EXPECT_EQ(At({0, 0, 0}), kBlack);
  EXPECT_EQ(At({2, 0, 0}), kBlack);
  EXPECT_EQ(AtWidget(hidden, 0.5f, 0.5f), kBlack);
}

TEST_F(RenderTest, AMissingPictureIsLoggedOnceAndSkipped) {
  engine::LogCapture log;
  Sprite("Lost", "Nowhere/missing", {0, 0, 0});
  Sprite("Fine", "red", {2, 0, 0});
  Frame();
  // The second frame asks for the missing picture again. The failure has to be remembered, or the
  // log would gain a line per frame.
  Frame();
  EXPECT_EQ(At({2, 0, 0}), kRed);
  EXPECT_EQ(At({0, 0, 0}), kBlack);
  int reports = 0;
  for (const auto& line : log.lines()) reports += line.find("Nowhere/missing") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, CanvasesDrawOverTheWorldAndInTheirSortingOrder) {
  // The front layer with a high order is as far forward as this test can push a world sprite, and
  // both canvases must still cover it.
  Sprite("World", "red", {0, 0, 0}, "On Top UI", 1000, {8, 8});
  engine::GameObject* front = Canvas(1);
  engine::GameObject* a = Widget(front, {0, 0, 0}, {100, 100});
  a->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  engine::GameObject* back = Canvas(0);  // created later, but sorted first
  engine::GameObject* b = Widget(back, {0, 0, 0}, {300, 300});
  b->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
  Frame();
  EXPECT_EQ(AtWidget(a, 0.5f, 0.5f), kBlue);
  // The blue square takes the middle third of the green one, so a point a tenth of the way in
  // shows the back canvas alone.
  EXPECT_EQ(AtWidget(b, 0.1f, 0.1f), kGreen);
  EXPECT_EQ(At({3.5f, 3.5f, 0}), kRed);  // the canvases cover a 4-unit square of it
}

TEST_F(RenderTest, WidgetsOfACanvasDrawInHierarchyOrder) {
  engine::GameObject* canvas = Canvas();
  engine::GameObject* panel = Widget(canvas, {0, 0, 0}, {300, 300});
  panel->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
  engine::GameObject* inner = Widget(panel, {0, 0, 0}, {100, 100});
  inner->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  engine::GameObject* sibling = Widget(canvas, {100, 0, 0}, {100, 100});  // after the panel and its child
  sibling->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
  Frame();
  // From the panel's centre, the inner widget covers x -50 to 50 and the sibling 50 to 150. They
  // meet without overlapping, so both of these checks are about covering the red panel, which
  // spans -150 to 150.
  EXPECT_EQ(AtWidget(inner, 0.3f, 0.5f), kBlue);
  EXPECT_EQ(AtWidget(sibling, 0.5f, 0.5f), kGreen);
  EXPECT_EQ(AtWidget(panel, 0.1f, 0.1f), kRed);
}

struct FillCase {
  const char* name;
  engine::Image::FillMethod method;
  float amount;
  std::vector<Vec2> filled, empty;  // fractions of the rectangle from its top-left
};

TEST_F(RenderTest, ImageFillShowsThatPartOfTheImage) {
  using FM = engine::Image::FillMethod;
  // Points count downwards from the top, so a vertical fill from the bottom lights y 0.95 and
  // leaves 0.05 dark. A radial amount of 0.25 is 90 degrees, the upper right quarter; 0.75 goes on
  // through the lower two and leaves the upper left empty.
  const FillCase cases[] = {
      {"horizontal half", FM::Horizontal, 0.5f, {{0.05f, 0.5f}, {0.45f, 0.1f}}, {{0.55f, 0.5f}, {0.95f, 0.9f}}},
      {"horizontal none", FM::Horizontal, 0.f, {}, {{0.05f, 0.5f}, {0.5f, 0.5f}}},
      {"horizontal full", FM::Horizontal, 1.f, {{0.05f, 0.5f}, {0.95f, 0.5f}}, {}},
      {"vertical half, from the bottom", FM::Vertical, 0.5f, {{0.5f, 0.95f}, {0.1f, 0.55f}}, {{0.5f, 0.45f}, {0.9f, 0.05f}}},
      {"radial quarter, clockwise from the top", FM::Radial360, 0.25f, {{0.75f, 0.25f}, {0.55f, 0.1f}}, {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
      {"radial three quarters", FM::Radial360, 0.75f, {{0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}, {{0.25f, 0.25f}}},
  };
  engine::GameObject* canvas = Canvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* w = Widget(canvas, {0, 0, 0}, {400, 200});
    auto* image = w->AddComponent<engine::Image>();
    image->color = {1, 0, 0, 1};
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    Frame();
    for (Vec2 p : c.filled) EXPECT_EQ(AtWidget(w, p.x, p.y), kRed) << "at " << p.x << ", " << p.y;
    for (Vec2 p : c.empty) EXPECT_EQ(AtWidget(w, p.x, p.y), kBlack) << "at " << p.x << ", " << p.y;
    w->Destroy();
    world->Step(0);
  }
}

TEST_F(RenderTest, APartlyFilledPictureIsCutNotSquashed) {
  engine::GameObject* w = Widget(Canvas(), {0, 0, 0}, {400, 400});
  auto* image = w->AddComponent<engine::Image>();
  image->sprite = "split";  // red left half, blue right half
  image->fillMethod = engine::Image::FillMethod::Horizontal;
  image->fillAmount = 0.75f;
  Frame();
  // Cut at three quarters, the split between the colours stays at 0.5. Squeezed into that width it
  // would move to 0.375, and this point would turn blue.
  EXPECT_EQ(AtWidget(w, 0.4f, 0.5f), kRed);
  EXPECT_EQ(AtWidget(w, 0.6f, 0.5f), kBlue);
  EXPECT_EQ(AtWidget(w, 0.85f, 0.5f), kBlack);
}

TEST_F(RenderTest, AnImageWithoutASizeShowsItsPictureAtReferenceSize) {
  engine::GameObject* w = Widget(Canvas(), {0, 0, 0}, {});
  w->AddComponent<engine::Image>()->sprite = "red";  // 100 x 100 picture units = canvas units
  Frame();
  // The frame has already been read back, so this does not change what was drawn. It gives
  // AtWidget a rectangle to measure its fractions against.
  w->size = {100, 100};  // what the picture's own size should have been
  EXPECT_EQ(AtWidget(w, 0.1f, 0.1f), kRed);
  EXPECT_EQ(AtWidget(w, 0.9f, 0.9f), kRed);
  EXPECT_EQ(AtWidget(w, 1.2f, 0.5f), kBlack);
}

TEST_F(RenderTest, TheSameTextInTwoColoursShowsEachInItsOwn) {
  ASSERT_TRUE(engine::sdl::FindFont(true));
  engine::GameObject* canvas = Canvas();
  // Both widgets share the string and the font size, so colour is the one thing that tells their
  // rasters apart. Reusing one for the other without regard to colour would show here.
  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  engine::GameObject* w[2];
  for (int i = 0; i < 2; ++i) {
    w[i] = Widget(canvas, {0, i == 0 ? 200.f : -200.f, 0}, {600, 120});
    auto* text = w[i]->AddComponent<engine::Text>();
    text->text = "MMMM";
    text->fontSize = 100;
    text->color = colours[i];
  }
  Frame();
  for (int i = 0; i < 2; ++i) {
    int wanted = 0, other = 0;
    for (float fy = 0.05f; fy < 1; fy += 0.05f)
      for (float fx = 0.02f; fx < 1; fx += 0.02f) {
        const Rgb p = AtWidget(w[i], fx, fy);
        wanted += (i == 0 ? p.r : p.b) > 200 ? 1 : 0;
        // The conditional takes in the whole "or". Glyph edges blended with black still hold
        // nothing but the text's own channel, so even a value of 1 in another channel counts as a
        // wrong colour.
        other += (i == 0 ? p.b : p.r) > 0 || p.g > 0 ? 1 : 0;
      }
    EXPECT_GT(wanted, 20) << i;
    EXPECT_EQ(other, 0) << i;
  }
}

TEST_F(RenderTest, ASliderFillsItsTrackUpToItsValue) {
  engine::GameObject* w = Widget(Canvas(), {0, 0, 0}, {400, 60});
  auto* slider = w->AddComponent<engine::Slider>();
  slider->minValue = 10;
  slider->maxValue = 30;
  slider->SetValue(15);  // a quarter of the way
  Frame();
  // The slider's colours are not fixed here: one sample is taken from each side of the expected
  // end and the other points are compared with them. (15 - 10) / (30 - 10) is 0.25, so 0.2 must
  // match the fill and 0.3 the track.
  const Rgb filled = AtWidget(w, 0.12f, 0.5f), track = AtWidget(w, 0.6f, 0.5f);
  EXPECT_FALSE(filled == track);
  EXPECT_EQ(AtWidget(w, 0.2f, 0.5f), filled);
  EXPECT_EQ(AtWidget(w, 0.3f, 0.5f), track);
  EXPECT_EQ(AtWidget(w, 0.95f, 0.5f), track);
  EXPECT_FALSE(track == kBlack);
  slider->SetValue(30);
  Frame();
  EXPECT_EQ(AtWidget(w, 0.95f, 0.5f), filled);
}

struct TextCase {
  engine::Text::Align align;
  float minCentre, maxCentre;  // where the lit pixels' centre lies, as a fraction of the width
};

TEST_F(RenderTest, TextLightsPixelsInsideItsRectangleOnTheAlignedSide) {
  ASSERT_TRUE(engine::sdl::FindFont(true)) << "DejaVu Sans Bold (fonts-dejavu-core) is needed for text";
  const TextCase cases[] = {{engine::Text::Align::Left, 0.0f, 0.3f},
                            {engine::Text::Align::Center, 0.4f, 0.6f},
                            {engine::Text::Align::Right, 0.7f, 1.0f}};
  engine::GameObject* canvas = Canvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    engine::GameObject* w = Widget(canvas, {0, 0, 0}, {600, 100});
    auto* text = w->AddComponent<engine::Text>();
    text->text = "Hi";
    text->fontSize = 60;
    text->alignment = c.align;
    Frame();
    int lit = 0, outside = 0;
    double sum = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        if (pixels[i] < 128) continue;
        const Vec3 p = world->camera().ScreenToWorld({x + 0.5f, y + 0.5f});
        // Taking off the widget's position and scale gives canvas units from its centre. One
        // divisor serves both axes, which relies on the scale being uniform.
        const Vec3 local = (p - w->position()) / w->lossyScale().x;
        if (std::abs(local.x) > 300 || std::abs(local.y) > 50) ++outside;
        ++lit;
        // Maps -300 to 300 onto 0 to 1: a pixel at -210 counts as 0.15, on the left side.
        sum += (local.x + 300) / 600;
      }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
    // The expectation above does not stop the test, so without this check a frame with no text
    // would go on to divide by zero.
    if (lit > 0) {
      EXPECT_GE(sum / lit, c.minCentre);
      EXPECT_LE(sum / lit, c.maxCentre);
    }
    w->Destroy();
    world->Step(0);
  }
}

TEST_F(RenderTest, APlayingParticleSystemDrawsAroundItsPlace) {
  engine::ParticleSystem* ps = world->particles().Spawn("Effects/Burst", {-2, 2, 0});
  ASSERT_NE(ps, nullptr);
  for (int i = 0; i < 15; ++i) world->Step(1.0 / 60);  // a quarter second: half a unit out
  window->Render(*world);
  // The world is not stepped between the two renders, so the second shows the particles at the
  // same moment, now over black. Any other background could pass the brightness test below.
  window->scene()->clearColor = engine::Color::Black();
  window->Render(*world);
  pixels = window->ReadPixels(&width, &height);
  int near = 0, far = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = (static_cast<size_t>(y) * width + x) * 4;
      if (pixels[i + 1] < 128) continue;
      const Vec3 p = world->camera().ScreenToWorld({x + 0.5f, y + 0.5f});
      (Vec3::Distance(p, {-2, 2, 0}) < 1.0f ? near : far)++;
    }
  EXPECT_GT(near, 20);
  EXPECT_EQ(far, 0);
  // Stopping has to clear the particles already in flight as well: the point read next is half a
  // unit above the centre, where the burst had reached.
  ps->Stop();
  Frame();
  EXPECT_EQ(At({-2, 2.5f, 0}), kBlack);
}

// A dialog is never drawn over by the world's effects; an effect placed on a canvas draws where
// it stands among the widgets, over the ones before it and under the ones after.
TEST_F(RenderTest, WorldEffectsDrawUnderTheCanvasesAndACanvasEffectInItsPlace) {
  engine::GameObject* canvas = Canvas();
  // By the scale noted in the canvas test above, 300 canvas units to 4 world units, the panel
  // reaches about 2.7 units from the centre, so the whole burst lies behind it.
  engine::GameObject* panel = Widget(canvas, {0, 0, 0}, {400, 400});
  panel->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  ASSERT_NE(world->particles().Spawn("Effects/Burst", {0, 0, 0}), nullptr);
  for (int i = 0; i < 14; ++i) world->Step(1.0 / 60);  // the burst half a unit out, all over the panel
  Frame();
  // Green pixels, counted apart on the left and the right of the screen's middle.
  auto green = [&](int& left, int& right) {
    left = right = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        // Blue must be low as well as green high, so the panel's own pixels are not counted. The
        // conditional picks which counter is raised.
        if (pixels[i + 1] > 128 && pixels[i + 2] < 128) (x < width / 2 ? left : right)++;
      }
  };
  int left = 0, right = 0;
  green(left, right);
  EXPECT_EQ(left + right, 0) << "the world's burst shows through the dialog";
  EXPECT_EQ(AtWidget(panel, 0.5f, 0.5f), kBlue);

  // The same burst on the canvas, over the panel, with a later widget over the right half.
  engine::ParticleSystem* onCanvas = world->particles().Spawn("Effects/Burst", {0, 0, 0});
  ASSERT_NE(onCanvas, nullptr);
  // As a child of the panel the burst takes its turn in the hierarchy, after the panel and before
  // the next widget of the canvas.
  onCanvas->gameObject->SetParent(panel, true);
  // This widget covers x 0 to 200, the right half of the panel. The burst spreads to both sides of
  // the centre, so its left part must show and its right part must be hidden.
  Widget(canvas, {100, 0, 0}, {200, 400})->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
  for (int i = 0; i < 14; ++i) world->Step(1.0 / 60);
  Frame();
  green(left, right);
  EXPECT_GT(left, 20) << "over the panel before it";
  EXPECT_EQ(right, 0) << "under the widget after it";
}

}  // namespace
}  // namespace sdl_test
