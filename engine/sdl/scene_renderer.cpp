/*
 * Turns a world into textured triangles and draws the whole picture or just the parts that
 * changed. Prepare runs LayOut, which collects the visible objects, sorts them and lets the Draw
 * methods queue geometry, mostly through Blit, into batches_; the renderer draws nothing of it
 * yet. Prepare then compares the queued quads with those of the frame before and leaves the
 * differing rectangles in changed_. Submit draws from batches_, changed_ and area_, so it has to
 * follow the Prepare of the same frame. Positions are pixels from the top left of area_, which
 * Submit makes the viewport.
 */
#include "engine/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app_names.h"
#include "engine/log.h"
#include "engine/state_hash.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/placement.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {

// Clamped first, so a tint above 1 cannot wrap round to a dark byte; 0.5 gives 127.5, which rounds
// to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

constexpr float kPi = 3.14159265358979f;

struct Box {
  float x0, y0, x1, y1;
};

// Rounding leaves neighbouring tiles a pixel over each other; that does not make an overlap.
bool Overlaps(const Box& a, const Box& b) {
  // Both axes must overlap by more than a pixel: boxes ending at 101 and starting at 100 share 1
  // and do not count.
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 1.01f && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1.01f;
}

// A texel edge as a texture coordinate. An edge on a whole texel moves a hair inwards, so that a
// renderer that truncates coordinates to texels (SDL's software one) copies exactly those texels
// instead of resampling the picture.
float TexCoord(float texel, float size) {
  if (texel <= 0) return 0;
  if (texel >= size) return 1;
  const float whole = std::round(texel);
  // Texel 10 of 100 becomes 10.004 / 100, which multiplied by 100 again still truncates to 10
  // after float rounding, where 9.9999 would give 9. An edge at 10.4 stays as it is.
  if (std::abs(texel - whole) < 1e-3f) texel = whole + 0.004f;
  return texel / size;
}

// Every texture gets a number of its own the first time it is drawn, kept in the texture itself:
// a texture made later at the address of a freed one is a new texture to the frame comparison.
uint64_t TextureSerial(SDL_Texture* texture) {
  // The user data pointer holds a number, not an address, and must not be dereferenced or used for
  // anything else on these textures. Numbers start at 1 because null means not numbered yet.
  static uint64_t next = 0;
  if (!texture) return 0;
  void* serial = SDL_GetTextureUserData(texture);
  if (!serial) {
    serial = reinterpret_cast<void*>(static_cast<uintptr_t>(++next));
    SDL_SetTextureUserData(texture, serial);
  }
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(serial));
}

// The pixels a box of vertices may touch, with a margin for rounding, inside a w x h area.
PixelRect Pixels(const Box& b, float w, float h) {
  // A box from 10.3 to 20.6 gives 8 to 23: rounded outwards, then two pixels more. Too large a
  // rectangle costs some drawing, too small a one would leave stale pixels on screen.
  const float x0 = std::max(0.f, std::floor(b.x0) - 2), y0 = std::max(0.f, std::floor(b.y0) - 2);
  const float x1 = std::min(w, std::ceil(b.x1) + 2), y1 = std::min(h, std::ceil(b.y1) + 2);
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace

// The frame's quads, joined into batches of one texture each. A run of batches shares a clip
// rectangle (or none): a segment.
struct SceneRenderer::Batches {
  // boxes, keys and whole run in parallel, with one entry for each Add that joined the batch;
  // bounds is the union of the boxes.
  struct Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Box> boxes;
    std::vector<uint64_t> keys;
    std::vector<bool> whole;
    Box bounds{};
  };
  struct Segment {
    bool clipped = false;
    PixelRect clip;
    // A segment ends where the next one begins, or at `used` for the last, so segments must stay
    // in the order they were begun.
    size_t first = 0;  // its first batch
  };
  // Keeps the search in Add short. A quad whose texture was last used further back starts a new
  // batch, which costs a draw call but keeps the order right.
  static constexpr size_t kLookBack = 48;  // batches searched for one to join
  std::vector<Batch> list;  // kept between frames for their memory
  // Batches from here on in `list` are leftovers of earlier layouts, cleared when Add takes them
  // up again.
  size_t used = 0;
  std::vector<Segment> segments;

  void Reset() {
    used = 0;
    // One unclipped segment is there from the start, since Add reads segments.back() without a
    // test.
    segments.assign(1, Segment{});
  }

  // What follows is clipped to `clip` (nullptr: not clipped) and draws after what came before.
  void BeginSegment(const PixelRect* clip) {
    // Starting at `used` shuts out the earlier batches: a later quad cannot join one of them and
    // slip in front of the clip change.
    segments.push_back({clip != nullptr, clip ? *clip : PixelRect{}, used});
  }

  // Joins the quad to an earlier batch of its texture where it can. That draws it before the
  // batches queued in between, so it is allowed only when it overlaps none of them: with grass,
  // tree, grass queued, the second grass joins the first unless it lies over the tree.
  void Add(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni, const Box& box, bool whole) {
    const Segment& segment = segments.back();
    StateHash key;
    key.Add(TextureSerial(texture));
    key.Add(segment.clipped);
    // The clip is part of the key, so a quad that stays put under a moved clip rectangle still
    // counts as changed.
    if (segment.clipped) key.Add(segment.clip.x), key.Add(segment.clip.y), key.Add(segment.clip.w), key.Add(segment.clip.h);
    for (int i = 0; i < nv; ++i) {
      uint32_t colour = 0;
      std::memcpy(&colour, &v[i].color, sizeof colour);
      key.Add(v[i].position.x), key.Add(v[i].position.y), key.Add(v[i].tex_coord.x), key.Add(v[i].tex_coord.y);
      key.Add(static_cast<uint64_t>(colour));
    }
    for (int i = 0; i < ni; ++i) key.Add(idx[i]);

    Batch* join = nullptr;
    // b is lowered inside the condition, so the body starts at the newest batch, and used - b is
    // the distance back: 1 for the newest, 48 for the last one looked at.
    for (size_t b = used; b-- > segment.first && used - b <= kLookBack;) {
      Batch& B = list[b];
      if (B.texture == texture) {
        join = &B;
        break;
      }
      // The bounds are the cheap test. They may span a wide gap between scattered quads, so the
      // single boxes decide.
      if (Overlaps(B.bounds, box) &&
          std::any_of(B.boxes.begin(), B.boxes.end(), [&](const Box& o) { return Overlaps(o, box); }))
        break;  // it must stay after this one
    }
    if (!join) {
      if (used == list.size()) list.emplace_back();
      join = &list[used++];
      join->texture = texture;
      // clear() keeps the capacity, so a steady scene soon stops allocating.
      join->vertices.clear();
      join->indices.clear();
      join->boxes.clear();
      join->keys.clear();
      join->whole.clear();
      join->bounds = box;
    }
    // The caller's indices count from its own first vertex: in a batch that already holds one
    // quad, 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(join->vertices.size());
    join->vertices.insert(join->vertices.end(), v, v + nv);
    for (int i = 0; i < ni; ++i) join->indices.push_back(base + idx[i]);
    join->boxes.push_back(box);
    join->keys.push_back(key.value());
    join->whole.push_back(whole);
    join->bounds = {std::min(join->bounds.x0, box.x0), std::min(join->bounds.y0, box.y0),
                    std::max(join->bounds.x1, box.x1), std::max(join->bounds.y1, box.y1)};
  }

  // The quads in the order they are drawn, which batching makes differ from the order queued.
  void Quads(std::vector<DrawnQuad>& out, float w, float h) const {
    out.clear();
    for (size_t b = 0; b < used; ++b) {
      const Batch& B = list[b];
      for (size_t i = 0; i < B.keys.size(); ++i) out.push_back({B.keys[i], Pixels(B.boxes[i], w, h), B.whole[i]});
    }
  }

  // Draws every batch, or (with `only`) those reaching into it, clipped to it. Returns the calls.
  int Draw(SDL_Renderer* renderer, const PixelRect* only, float w, float h) const {
    int calls = 0;
    for (size_t s = 0; s < segments.size(); ++s) {
      const Segment& segment = segments[s];
      const size_t end = s + 1 < segments.size() ? segments[s + 1].first : used;
      // Empty segments are normal: the first one has no batches when a clipped quad comes first,
      // and a quad outside the target adds nothing to its segment.
      if (segment.first == end) continue;
      PixelRect clip{0, 0, 0, 0};
      bool clipped = segment.clipped || only;
      if (segment.clipped && only) clip = Intersection(segment.clip, *only);
      else if (segment.clipped) clip = segment.clip;
      else if (only) clip = *only;
      if (clipped && (clip.w <= 0 || clip.h <= 0)) continue;
      const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
      SDL_RenderSetClipRect(renderer, clipped ? &rect : nullptr);
      for (size_t b = segment.first; b < end; ++b) {
        const Batch& B = list[b];
        // A batch is drawn entire even when one of its quads reaches into `only`; the clip
        // rectangle holds back the rest.
        if (only && !Overlap(Pixels(B.bounds, w, h), *only)) continue;
        SDL_RenderGeometry(renderer, B.texture, B.vertices.data(), static_cast<int>(B.vertices.size()),
                           B.indices.data(), static_cast<int>(B.indices.size()));
        ++calls;
      }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
  }
};

// Cuts the plane into bands at the top and bottom edges of the rectangles, so that within a band a
// rectangle covers the full height or nothing. {0,0,10,10} and {5,5,10,10} give bands 0-5, 5-10
// and 10-15 with the spans 0-10, 0-15 and 5-15: three rectangles without overlap. DrawSprite draws
// a sprite once for each of them, and an overlap would blend a translucent sprite twice.
std::vector<PixelRect> DisjointUnion(const std::vector<PixelRect>& rects) {
  std::vector<int> ys;
  for (const auto& r : rects)
    if (r.w > 0 && r.h > 0) {
      ys.push_back(r.y);
      ys.push_back(r.y + r.h);
    }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<PixelRect> out;
  std::vector<size_t> open;  // rectangles of `out` that reach the band above
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const int top = ys[k], bottom = ys[k + 1];
    std::vector<std::pair<int, int>> spans;
    for (const auto& r : rects)
      if (r.w > 0 && r.h > 0 && r.y <= top && r.y + r.h >= bottom) spans.emplace_back(r.x, r.x + r.w);
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& s : spans) {
      // The spans are sorted by their left edge, so looking at the last merged one is enough.
      // Touching counts as well: 0-10 and 10-20 become 0-20, with no seam between neighbouring
      // masks.
      if (!merged.empty() && s.first <= merged.back().second) merged.back().second = std::max(merged.back().second, s.second);
      else merged.push_back(s);
    }
    std::vector<size_t> nowOpen;
    for (const auto& [x0, x1] : merged) {
      bool extended = false;
      // Grows a rectangle downwards when the band above had exactly the same span, which keeps the
      // list short. `open` holds indices, because push_back may move the elements of `out`.
      for (size_t i : open) {
        PixelRect& o = out[i];
        if (o.x == x0 && o.x + o.w == x1 && o.y + o.h == top) {
          o.h = bottom - o.y;
          nowOpen.push_back(i);
          extended = true;
          break;
        }
      }
      if (!extended) {
        out.push_back({x0, top, x1 - x0, bottom - top});
        nowOpen.push_back(out.size() - 1);
      }
    }
    open.swap(nowOpen);
  }
  return out;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Resources& resources)
    : renderer_(renderer),
      resources_(resources),
      pictures_(renderer, resources),
      texts_(renderer),
      batches_(std::make_unique<Batches>()) {
  // The game's layers, else the one every sprite names unless told otherwise.
  const std::vector<std::string>& layers = CurrentAppNames().sortingLayers;
  SetSortingLayers(layers.empty() ? std::vector<std::string>{"Default"} : layers);
  SDL_RendererInfo info;
  // Decides whether Blit marks scaled quads as whole and whether Prepare widens the changed
  // rectangles round them.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A single white pixel lets flat colours go through the same path as pictures, by way of the
  // tint. If it cannot be made, its texture stays null and Blit draws nothing for it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = {SDL_CreateTextureFromSurface(renderer_, s), 1, 1, 0, 0, 1, 1};
    SDL_FreeSurface(s);
    if (white_.texture) SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
  }
}

// The renderer must still exist here: SDL frees a renderer's textures with it.
SceneRenderer::~SceneRenderer() {
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

// A layer's place in the list is its place in the drawing order, later ones on top; of a name
// given twice the first place counts. Clearing the map also forgets the unknown names that
// LayerIndex has added.
void SceneRenderer::SetSortingLayers(std::vector<std::string> layers) {
  layers_ = std::move(layers);
  layerIndex_.clear();
  for (size_t i = 0; i < layers_.size(); ++i) layerIndex_.emplace(layers_[i], static_cast<int>(i));
}

int SceneRenderer::LayerIndex(const std::string& name) {
  if (auto it = layerIndex_.find(name); it != layerIndex_.end()) return it->second;
  const auto fallback = layerIndex_.find("Default");
  const int index = fallback != layerIndex_.end() ? fallback->second : 0;
  Log::Warning("Unknown sorting layer \"" + name + "\"; drawn with \"" +
               (layers_.empty() ? std::string() : layers_[static_cast<size_t>(index)]) + "\"");
  layerIndex_.emplace(name, index);  // reported once
  return index;
}

// Walks the tree depth first, a parent before its children, and numbers the sprites in that order,
// which settles ties in the sort. An inactive object hides its subtree, because the return comes
// before the children.
void SceneRenderer::Collect(GameObject* object, int& sequence) {
  if (!object->activeSelf()) return;
  // A pass of its own, ahead of the collecting: a Canvas may stand after a SpriteRenderer in the
  // list, and that sprite would then be drawn by both the world pass and the canvas pass.
  for (const auto& b : object->behaviours()) {
    if (!b->enabled) continue;
    if (dynamic_cast<const Canvas*>(b.get())) {
      canvases_.push_back(object);
      return;  // the canvas pass draws this subtree
    }
  }
  for (const auto& b : object->behaviours()) {
    if (!b->enabled) continue;
    if (auto* sr = dynamic_cast<const SpriteRenderer*>(b.get())) {
      if (!sr->sprite.empty() && sr->color.a > 0)
        sprites_.push_back({sr, LayerIndex(sr->sortingLayer), sr->sortingOrder, sequence++});
    } else if (auto* mask = dynamic_cast<const SpriteMask*>(b.get())) {
      const Vec3 c = object->position();
      const Vec3 s = object->lossyScale();
      // World y grows upwards and screen y downwards, so c.y + hh gives the top edge. The mask is
      // an upright rectangle whatever the object's rotation.
      const float hw = std::abs(mask->size.x * s.x) * 0.5f, hh = std::abs(mask->size.y * s.y) * 0.5f;
      const Camera& cam = object->world().camera();
      const Vec2 a = cam.WorldToScreen({c.x - hw, c.y + hh, 0});
      const Vec2 z = cam.WorldToScreen({c.x + hw, c.y - hh, 0});
      // Edges rounded one by one, so that neighbouring masks share their edge exactly.
      const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
      const int x1 = static_cast<int>(std::lround(z.x)), y1 = static_cast<int>(std::lround(z.y));
      masks_.push_back({x0, y0, x1 - x0, y1 - y0});
    } else if (auto* ps = dynamic_cast<const ParticleSystem*>(b.get())) {
      // DrawParticles dereferences desc without a test, so a system without one is left out here.
      if (ps->isPlaying() && ps->desc) particleSystems_.push_back(ps);
    }
  }
  for (GameObject* child : object->children()) Collect(child, sequence);
}

// The pivot is the point of the quad, as a fraction of its size, that lies on (cx, cy) and that it
// turns about. It may fall outside 0 to 1, which callers use to place part of a picture relative
// to the whole. `src` is x, y, width and height in texels of the picture, nullptr for all of it. A
// clip applies to unturned quads alone.
void SceneRenderer::Blit(const TextureView& t, const float* src, const Quad& q, Color tint, bool crisp, float pivotX,
                         float pivotY, const PixelRect* clip) {
  if (!t.texture || q.w <= 0 || q.h <= 0 || tint.a <= 0 || t.width <= 0 || t.height <= 0) return;
  float left = q.cx - q.w * pivotX, top = q.cy - q.h * pivotY;
  if (crisp) {
    // The corner is rounded, not the centre: a quad 5 wide centred on 10 starts at 7.5, which
    // would put its texels between pixels, and moves to 8.
    left = std::round(left);
    top = std::round(top);
  }
  float right = left + q.w, bottom = top + q.h;
  // Worked out again from the corner, so that the turning point moves along with the rounding.
  const float px = left + q.w * pivotX, py = top + q.h * pivotY;
  // The part of the picture, in texels of the texture it sits in.
  const float tw = static_cast<float>(t.textureWidth > 0 ? t.textureWidth : t.width);
  const float th = static_cast<float>(t.textureHeight > 0 ? t.textureHeight : t.height);
  float s0 = 0, t0 = 0, s1 = static_cast<float>(t.width), t1 = static_cast<float>(t.height);
  if (src) {
    s0 = src[0];
    t0 = src[1];
    s1 = src[0] + src[2];
    t1 = src[1] + src[3];
  }
  // `src` counts from the picture's own corner, so the picture's place in its atlas is added
  // afterwards.
  s0 += t.x, s1 += t.x, t0 += t.y, t1 += t.y;
  const bool turned = std::abs(q.angle) >= 1e-3f;
  if (clip && !turned) {
    // Cut the quad to the rectangle, its texture coordinates with it.
    const float cl = std::max(left, static_cast<float>(clip->x)), cr = std::min(right, static_cast<float>(clip->x + clip->w));
    const float ct = std::max(top, static_cast<float>(clip->y)), cb = std::min(bottom, static_cast<float>(clip->y + clip->h));
    if (cl >= cr || ct >= cb) return;
    // Texels per pixel: 100 texels over 50 pixels give 2, so cutting 10 pixels off the left moves
    // s0 by 20.
    const float ds = (s1 - s0) / (right - left), dt = (t1 - t0) / (bottom - top);
    if (cl > left) s0 += (cl - left) * ds;
    if (cr < right) s1 -= (right - cr) * ds;
    if (ct > top) t0 += (ct - top) * dt;
    if (cb < bottom) t1 -= (bottom - cb) * dt;
    left = cl, right = cr, top = ct, bottom = cb;
  }
  float u0 = TexCoord(s0, tw), u1 = TexCoord(s1, tw), v0 = TexCoord(t0, th), v1 = TexCoord(t1, th);
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  SDL_Vertex v[4] = {{{left, top}, c, {u0, v0}},
                     {{right, top}, c, {u1, v0}},
                     {{right, bottom}, c, {u1, v1}},
                     {{left, bottom}, c, {u0, v1}}};
  Box box{left, top, right, bottom};
  if (turned) {
    const float rad = q.angle * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    // Starts inside out, so that the first vertex sets all four sides.
    box = {1e30f, 1e30f, -1e30f, -1e30f};
    for (auto& vertex : v) {
      const float dx = vertex.position.x - px, dy = vertex.position.y - py;
      // With y pointing down, a positive angle turns clockwise on screen; callers therefore pass
      // the negated world rotation.
      vertex.position = {px + dx * cs - dy * sn, py + dx * sn + dy * cs};
      box = {std::min(box.x0, vertex.position.x), std::min(box.y0, vertex.position.y),
             std::max(box.x1, vertex.position.x), std::max(box.y1, vertex.position.y)};
    }
  }
  // Nothing of it on screen (a level button far along the map's strip): no vertices, and no
  // texture change that would split a batch.
  if (box.x1 < 0 || box.y1 < 0 || box.x0 > targetWidth_ || box.y0 > targetHeight_) return;
  // SDL's software renderer copies an unturned quad as a rectangle, scaled when its texels and
  // pixels differ in number; a clip rectangle across such a copy shifts the picture inside it.
  bool whole = false;
  // Such a quad must be redrawn uncut when a part of it changes; Prepare widens the changed
  // rectangles for the quads marked here.
  if (software_ && !turned) {
    auto texels = [](float a, float b, float size) {
      const int start = static_cast<int>(a * size);
      // The absolute value is for flipped quads, where b is less than a. A texture 40 texels wide
      // drawn 20 pixels wide gives 40 against 20 and is marked; drawn 40 wide it is not.
      return std::abs(static_cast<int>(b * size - static_cast<float>(start)));
    };
    whole = texels(u0, u1, tw) != static_cast<int>(right - left) || texels(v0, v1, th) != static_cast<int>(bottom - top);
  }
  static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
  batches_->Add(t.texture, v, 4, kQuad, 6, box, whole);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sr, const Camera& camera, bool masked) {
  const GameObject& o = *sr.gameObject;
  Vec2 size = sr.drawSize;
  // A picture has 100 units to the world unit, so one 250 units wide is drawn 2.5 wide when the
  // sprite sets no size.
  if (size.x == 0 && size.y == 0) size = pictures_.PictureSize(sr.sprite) * 0.01f;
  if (size.x == 0 || size.y == 0) return;
  const Vec3 scale = o.lossyScale();
  const float ppu = camera.pixelsPerUnit();
  Quad q;
  const Vec2 centre = camera.WorldToScreen(o.position());
  q.cx = centre.x;
  q.cy = centre.y;
  q.w = std::abs(size.x * scale.x) * ppu;
  q.h = std::abs(size.y * scale.y) * ppu;
  // Too small to see. Leaving before Get also keeps such a size from asking for a raster.
  if (q.w < 0.05f || q.h < 0.05f) return;
  // The width and height above are absolute values, so the mirroring of a negative size or scale
  // is carried by the flips.
  q.flipX = size.x * scale.x < 0;
  q.flipY = size.y * scale.y < 0;
  q.angle = -o.worldRotationZ();
  const TextureView* t = pictures_.Get(sr.sprite, q.w, q.h);
  if (!t) return;
  // At its own size a raster is drawn pixel for pixel.
  const bool crisp = std::abs(t->width - q.w) < 1.f && std::abs(t->height - q.h) < 1.f;
  if (crisp) {
    q.w = static_cast<float>(t->width);
    q.h = static_cast<float>(t->height);
  }
  ++stats_.sprites;
  if (!masked) {
    Blit(*t, nullptr, q, sr.color, crisp);
    return;
  }
  ++stats_.maskedSprites;
  const bool turned = std::abs(q.angle) >= 1e-3f;
  const float reach = turned ? std::hypot(q.w, q.h) * 0.5f : 0.f;
  // Half the diagonal covers a turned quad at any angle: 30 x 40 gives 25. An unturned one gets
  // one pixel extra, since rounding its corner can shift it by half a pixel.
  const float hw = turned ? reach : q.w * 0.5f + 1, hh = turned ? reach : q.h * 0.5f + 1;
  for (const PixelRect& m : maskRects_) {
    if (m.x >= q.cx + hw || m.x + m.w <= q.cx - hw || m.y >= q.cy + hh || m.y + m.h <= q.cy - hh) continue;
    if (!turned) {
      // Cut by Blit itself, so it needs no segment and can still join earlier batches.
      Blit(*t, nullptr, q, sr.color, crisp, 0.5f, 0.5f, &m);
      continue;
    }
    // A turned quad cannot be cut on the CPU: it draws after what is queued, clipped.
    batches_->BeginSegment(&m);
    Blit(*t, nullptr, q, sr.color, crisp);
    // Back to unclipped; otherwise the quads queued next would be cut to this mask too.
    batches_->BeginSegment(nullptr);
  }
}

void SceneRenderer::DrawImage(const Image& image, const Camera& camera) {
  const GameObject& o = *image.gameObject;
  const Vec3 scale = o.lossyScale();
  Vec2 size = o.size;
  Vec2 picture;
  if (!image.sprite.empty()) {
    picture = pictures_.PictureSize(image.sprite);
    if (size.x == 0 && size.y == 0) size = picture;  // picture units are canvas units at the reference size
  }
  const float ppu = camera.pixelsPerUnit();
  Quad q;
  const Vec2 centre = camera.WorldToScreen(o.position());
  q.cx = centre.x;
  q.cy = centre.y;
  q.w = std::abs(size.x * scale.x) * ppu;
  q.h = std::abs(size.y * scale.y) * ppu;
  q.angle = -o.worldRotationZ();
  // Shrinks the longer side about the same centre: a square picture in a 200 x 100 box is drawn
  // 100 x 100. Done before Get, so that the raster is asked for at the size really drawn.
  if (image.preserveAspect && picture.x > 0 && picture.y > 0 && q.w > 0 && q.h > 0) {
    const float aspect = picture.x / picture.y;
    if (q.w / q.h > aspect) q.w = q.h * aspect;
    else q.h = q.w / aspect;
  }
  if (q.w < 0.05f || q.h < 0.05f || image.color.a <= 0) return;
  float fill = image.fillMethod == Image::FillMethod::None ? 1.f : std::clamp(image.fillAmount, 0.f, 1.f);
  if (fill <= 0) return;

  // An image without a sprite is a flat rectangle in its colour.
  TextureView texture = white_;
  bool crisp = false;
  if (!image.sprite.empty()) {
    const TextureView* t = pictures_.Get(image.sprite, q.w, q.h);
    if (!t) return;
    texture = *t;
    crisp = std::abs(t->width - q.w) < 1.f && std::abs(t->height - q.h) < 1.f;
    if (crisp) {
      q.w = static_cast<float>(t->width);
      q.h = static_cast<float>(t->height);
    }
  }
  ++stats_.widgets;
  if (fill >= 1.f || image.fillMethod == Image::FillMethod::None) {
    Blit(texture, nullptr, q, image.color, crisp);
    return;
  }
  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    // From the left edge; the part turns about the whole image's centre.
    Quad part = q;
    // At fill 0.25 a 100 wide image has a part 25 wide with pivot 0.5 * 100 / 25 = 2, so the part
    // starts 50 left of the centre, on the image's own left edge.
    part.w = q.w * fill;
    const float src[4] = {0, 0, tw * fill, th};
    Blit(texture, src, part, image.color, crisp, 0.5f * q.w / part.w, 0.5f);
    return;
  }
  if (image.fillMethod == Image::FillMethod::Vertical) {
    // Up from the bottom edge.
    Quad part = q;
    // At fill 0.25 a 100 high image has a part 25 high with pivot 1 - 2 = -1, so it runs from 25
    // to 50 below the centre and ends on the image's bottom edge. The source rows are the lowest
    // quarter to match.
    part.h = q.h * fill;
    const float src[4] = {0, th * (1 - fill), tw, th * fill};
    Blit(texture, src, part, image.color, crisp, 0.5f, 1.f - 0.5f * q.h / part.h);
    return;
  }
  // Radial: a fan from the centre, clockwise from twelve o'clock.
  const float hw = q.w * 0.5f, hh = q.h * 0.5f;
  // The angle from twelve o'clock to the top right corner, 45 degrees for a square; the other
  // three follow by symmetry, in rising order. The outline needs a point at each corner it passes,
  // or it would cut the corner off. A half-filled square gets 0, 45, 135 and 180 degrees.
  const float corner = std::atan2(hw, hh);
  std::vector<float> angles{0.f};
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
    if (a < fill * 2 * kPi) angles.push_back(a);
  angles.push_back(fill * 2 * kPi);
  const float rad = q.angle * kPi / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const SDL_Color col{Byte(image.color.r), Byte(image.color.g), Byte(image.color.b), Byte(image.color.a)};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  Box box{1e30f, 1e30f, -1e30f, -1e30f};
  // Takes an offset from the centre before turning, so the fan is built upright and turned point
  // by point, with the box growing round it.
  auto vertex = [&](float dx, float dy) {
    SDL_Vertex v;
    v.position = {q.cx + dx * cs - dy * sn, q.cy + dx * sn + dy * cs};
    v.color = col;
    v.tex_coord = {(dx + hw) / q.w, (dy + hh) / q.h};
    box = {std::min(box.x0, v.position.x), std::min(box.y0, v.position.y), std::max(box.x1, v.position.x),
           std::max(box.y1, v.position.y)};
    vertices.push_back(v);
  };
  vertex(0, 0);
  for (float a : angles) {
    const float dx = std::sin(a), dy = -std::cos(a);
    // The distance to whichever side the ray meets first. For a 100 x 100 image at 45 degrees it
    // is 50 / 0.7071 = 70.7, which lands on the corner; 1e9 stands in for a side the ray runs
    // parallel to.
    const float reach = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    vertex(dx * reach, dy * reach);
  }
  // Vertex 0 is the centre, shared by the triangles: 0 1 2, then 0 2 3. Four angles make three
  // triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  batches_->Add(texture.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                static_cast<int>(indices.size()), box, false);
}

void SceneRenderer::DrawText(const Text& text, const Camera& camera, float canvasPixels) {
  if (text.text.empty() || text.color.a <= 0) return;
  const GameObject& o = *text.gameObject;
  const Vec3 scale = o.lossyScale();
  const float ppu = camera.pixelsPerUnit();
  // Rendered at the canvas's own scale; a scale animation on the way stretches that texture
  // instead of rendering the text again at every size.
  const float pixelsPerUnit = canvasPixels > 0 ? canvasPixels : std::abs(scale.y) * ppu;
  // With a canvas at 2 pixels a unit and a popup grown to half its size, the text is rendered for
  // 2 and drawn at 0.5. The texture stays the same while the popup grows.
  const float extra = canvasPixels > 0 ? std::abs(scale.y) * ppu / canvasPixels : 1.f;
  int pixelSize = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
  if (pixelSize <= 0 || extra < 1e-3f) return;
  int wrap = o.size.x > 0 ? static_cast<int>(std::lround(o.size.x * pixelsPerUnit)) : 0;
  // The width has served as the limit for the font size, so it is set to 0 and no wrap width goes
  // to Get.
  if (text.shrinkToFit && wrap > 0) {
    pixelSize = texts_.FittingSize(text.text, pixelSize, text.bold, wrap);
    wrap = 0;
  }
  const TextAlign align = text.alignment == Text::Align::Left    ? TextAlign::Left
                          : text.alignment == Text::Align::Right ? TextAlign::Right
                                                                 : TextAlign::Center;
  const TextureView* t = texts_.Get(text.text, pixelSize, text.bold, wrap, align);
  if (!t) return;
  ++stats_.texts;
  const Vec2 centre = camera.WorldToScreen(o.position());
  const float rectW = std::abs(o.size.x * scale.x) * ppu;
  Quad q;
  q.w = t->width * extra;
  q.h = t->height * extra;
  q.cy = centre.y;
  q.cx = centre.x;
  // Moves the text's centre so that its edge meets the rectangle's: a text 80 wide in a rectangle
  // 200 wide centred on 100 gets 100 - 100 + 40 = 40 and starts at 0.
  if (align == TextAlign::Left) q.cx = centre.x - rectW * 0.5f + q.w * 0.5f;
  else if (align == TextAlign::Right) q.cx = centre.x + rectW * 0.5f - q.w * 0.5f;
  q.angle = -o.worldRotationZ();
  // The outline's ring first, centred on the letters (it reaches as far out on every side), then
  // the letters over it: one text instead of copies of it shifted round.
  const int outline = text.outlineWidth > 0 ? static_cast<int>(std::lround(text.outlineWidth * pixelsPerUnit)) : 0;
  // `t` is used again after this second Get, so a pointer from texts_ has to stay valid through
  // it.
  const TextureView* ring = outline > 0 ? texts_.Get(text.text, pixelSize, text.bold, wrap, align, outline) : nullptr;
  Quad r = q;
  Color ringColor = text.outlineColor;
  // The outline fades together with its letters.
  ringColor.a *= text.color.a;
  if (ring) r.w = ring->width * extra, r.h = ring->height * extra;
  if (q.angle != 0) {
    // turn about the rectangle's centre, not the text's
    const float off = centre.x - q.cx;
    q.cx = r.cx = centre.x;
    if (ring) Blit(*ring, nullptr, r, ringColor, false, 0.5f + off / r.w, 0.5f);
    Blit(*t, nullptr, q, text.color, false, 0.5f + off / q.w, 0.5f);
    return;
  }
  // A stretched text keeps fractional positions, so that it moves smoothly during a scale
  // animation and does not jump from pixel to pixel.
  const bool crisp = std::abs(extra - 1.f) < 1e-3f;
  if (ring) Blit(*ring, nullptr, r, ringColor, crisp);
  Blit(*t, nullptr, q, text.color, crisp);
}

void SceneRenderer::DrawSlider(const Slider& slider, const Camera& camera) {
  const GameObject& o = *slider.gameObject;
  const Vec3 scale = o.lossyScale();
  const float ppu = camera.pixelsPerUnit();
  Quad q;
  const Vec2 centre = camera.WorldToScreen(o.position());
  q.cx = centre.x;
  q.cy = centre.y;
  q.w = std::abs(o.size.x * scale.x) * ppu;
  q.h = std::abs(o.size.y * scale.y) * ppu;
  q.angle = -o.worldRotationZ();
  if (q.w < 1 || q.h < 1) return;
  ++stats_.widgets;
  Blit(white_, nullptr, q, {0.23f, 0.13f, 0.07f, 0.75f}, false);
  const float range = slider.maxValue - slider.minValue;
  // An empty or reversed range counts as 0, which also avoids dividing by zero; the slider then
  // shows its track alone.
  const float t = range > 0 ? std::clamp((slider.value() - slider.minValue) / range, 0.f, 1.f) : 0.f;
  if (t <= 0) return;
  Quad fill = q;
  // 15 percent of the height, at most 3 pixels: 1.5 for a slider 10 high, 3 for one 40 high.
  const float inset = std::min(q.h * 0.15f, 3.f);
  fill.h = q.h - 2 * inset;
  fill.w = (q.w - 2 * inset) * t;
  if (fill.w <= 0 || fill.h <= 0) return;
  // Keeps the bar on the left: a track 100 wide with inset 3 leaves 94, half of it is 47, and the
  // pivot 0.5 * 94 / 47 = 1 starts the bar 47 left of the centre.
  Blit(white_, nullptr, fill, {1.f, 0.84f, 0.31f, 1.f}, false, 0.5f * (q.w - 2 * inset) / fill.w, 0.5f);
}

// Draws an object before its children, so the tree's order is the drawing order and children lie
// on top. Collect stops at the outermost canvas, so one nested inside it is drawn in its place in
// the tree and its sortingOrder has no effect.
void SceneRenderer::DrawCanvasTree(GameObject* object, const Camera& camera, float canvasPixels,
                                   const Placement& parent) {
  if (!object->activeSelf()) return;
  const Placement own = parent.Then(object->transform);
  // A widget far off the screen (one of a long map's level buttons) is not even looked up; its
  // children may stand elsewhere, so they are still visited, unless it keeps them near.
  const bool sized = object->size.x != 0 && object->size.y != 0;
  const bool skip = sized && !NearTheScreen(own, object->size, camera);
  if (skip && object->keepsChildrenNear) return;
  for (const auto& b : object->behaviours()) {
    if (!b->enabled || skip) continue;
    if (auto* image = dynamic_cast<const Image*>(b.get())) DrawImage(*image, camera);
    else if (auto* text = dynamic_cast<const Text*>(b.get())) DrawText(*text, camera, canvasPixels);
    else if (auto* slider = dynamic_cast<const Slider*>(b.get())) DrawSlider(*slider, camera);
    else if (auto* sr = dynamic_cast<const SpriteRenderer*>(b.get())) {
      // On a canvas a sprite follows the tree: its sorting layer, order and mask setting are not
      // looked at.
      if (!sr->sprite.empty()) DrawSprite(*sr, camera, false);
    } else if (auto* ps = dynamic_cast<const ParticleSystem*>(b.get())) {
      if (ps->isPlaying() && ps->desc) DrawParticles(*ps, camera);
    }
  }
  for (GameObject* child : object->children()) DrawCanvasTree(child, camera, canvasPixels, own);
}

void SceneRenderer::DrawParticles(const ParticleSystem& ps, const Camera& camera) {
  const EffectDesc& d = *ps.desc;
  // The look is read from its file once for each effect path and kept from then on, so a file
  // changed while the game runs is not noticed.
  auto it = looks_.find(d.path);
  if (it == looks_.end())
    it = looks_.emplace(d.path, ReadParticleLook(resources_.contentDir() / (d.path + ".json"))).first;
  const ParticleLook& look = it->second;
  const Vec3 origin = ps.gameObject->position();
  LayOutParticles(d, look, ps.seed(), ps.age(), {origin.x, origin.y}, particles_);
  if (particles_.empty()) return;
  const float ppu = camera.pixelsPerUnit();
  // One raster per effect, at its largest particle, drawn smaller for the others.
  const float largest = std::max(1.f, d.sizeMax * (1.f + std::max(look.grow, 0.f)) * ppu);
  const TextureView* t = pictures_.Get(d.sprite, largest, largest);
  if (!t) return;
  const Vec2 picture = pictures_.PictureSize(d.sprite);
  // Height over width, since a particle's size is its width: a 200 x 100 picture gives 0.5, and a
  // particle 40 pixels wide is 20 high.
  const float aspect = picture.x > 0 && picture.y > 0 ? picture.y / picture.x : 1.f;
  for (const Particle& p : particles_) {
    Quad q;
    const Vec2 c = camera.WorldToScreen({p.position.x, p.position.y, 0});
    q.cx = c.x;
    q.cy = c.y;
    q.w = std::max(1.f, p.size * ppu);
    q.h = q.w * aspect;
    q.angle = -p.rotation;
    Blit(*t, nullptr, q, p.color, false);
    ++stats_.particles;
  }
}

// May run twice in a frame, so it starts by emptying the lists, the batches and the counts;
// otherwise the second run would add to the first. Drawing order is world sprites, then world
// particles, then canvases.
void SceneRenderer::LayOut(World& world) {
  stats_ = {};
  batches_->Reset();
  sprites_.clear();
  canvases_.clear();
  particleSystems_.clear();
  masks_.clear();
  int sequence = 0;
  world.ForEachObject([&](GameObject& o) {
    // Roots alone, because Collect goes down to the children itself.
    if (!o.parent()) Collect(&o, sequence);
  });
  std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteItem& a, const SpriteItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  // Done before the first DrawSprite, which reads maskRects_. A mask therefore works on masked
  // sprites wherever it stands in the tree.
  maskRects_ = DisjointUnion(masks_);
  stats_.maskRects = static_cast<int>(maskRects_.size());

  const Camera& camera = world.camera();
  for (const SpriteItem& s : sprites_)
    DrawSprite(*s.sprite, camera, s.sprite->maskInteraction == MaskInteraction::VisibleInsideMask);
  // The world's effects belong to the world: a dialog on a canvas covers them.
  for (const ParticleSystem* ps : particleSystems_) DrawParticles(*ps, camera);

  // Canvases with equal sortingOrder stay in the order Collect found them.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (GameObject* canvas : canvases_) {
    const float canvasPixels = std::abs(canvas->lossyScale().y) * camera.pixelsPerUnit();
    const GameObject* above = canvas->parent();
    DrawCanvasTree(canvas, camera, canvasPixels, above ? Placement::Of(*above) : Placement{});
  }
}

void SceneRenderer::Prepare(World& world, const PixelRect& area) {
  ++frame_;
  // Once a frame and not once a layout, so that both layouts share one budget and one frame
  // number.
  pictures_.BeginFrame(frame_);
  texts_.BeginFrame(frame_);
  area_ = area;
  targetWidth_ = static_cast<float>(area.w);
  targetHeight_ = static_cast<float>(area.h);
  // A frame that needs new rasters (a first frame, a new screen) is laid out twice: the first
  // time notes them, they are made together on several threads, the second time draws them.
  pictures_.BeginCollecting();
  LayOut(world);
  if (pictures_.RasteriseNoted()) LayOut(world);

  // This frame against the last one: a new area, background or scene is drawn whole.
  StateHash frameKey;
  // The quads' own keys hold neither the area, nor the background, nor the count of scene loads,
  // so these are compared separately.
  frameKey.Add(area.x), frameKey.Add(area.y), frameKey.Add(area.w), frameKey.Add(area.h);
  frameKey.Add(clearColor);
  frameKey.Add(static_cast<uint64_t>(world.sceneLoads()));
  frameKey_ = frameKey.value();
  // After the swap lastQuads_ holds the previous frame, and Quads clears and refills the other
  // list, reusing its memory.
  quads_.swap(lastQuads_);
  batches_->Quads(quads_, targetWidth_, targetHeight_);
  little_ = haveLast_ && frameKey_ == lastFrameKey_;
  changed_.clear();
  if (little_) {
    // The order matters: growing can make rectangles overlap, and Submit clears and draws them one
    // after another, so they are merged afterwards. The area is measured last, on the rectangles
    // that would really be drawn.
    changed_ = ChangedRects(lastQuads_, quads_);
    if (software_) GrowAroundWholeQuads(changed_, quads_, {0, 0, area.w, area.h});
    MergeOverlapping(changed_);
    little_ = static_cast<double>(Area(changed_)) <= wholeBeyond * static_cast<double>(area.w) * area.h;
    // An empty list with little_ true means that nothing changed; with little_ false it means that
    // the frame must be drawn whole.
    if (!little_) changed_.clear();
  }
  lastFrameKey_ = frameKey_;
  haveLast_ = true;
}

// Drawing in parts relies on the target still holding the frame of the previous Prepare. `whole`
// must be true when Prepare found no small change, because changed_ is then empty and the other
// branch would draw nothing.
void SceneRenderer::Submit(bool whole) {
  const SDL_Rect viewport{area_.x, area_.y, area_.w, area_.h};
  SDL_RenderSetViewport(renderer_, &viewport);
  const Uint8 r = Byte(clearColor.r), g = Byte(clearColor.g), b = Byte(clearColor.b), a = Byte(clearColor.a);
  // Fills a rectangle, because SDL_RenderClear ignores viewport and clip and would wipe the whole
  // target. Blending is off so that the colour replaces what was there, alpha included; without
  // this, translucent quads would pile up on the last frame's.
  auto clear = [&](const PixelRect& where) {
    const SDL_Rect rect{where.x, where.y, where.w, where.h};
    SDL_RenderSetClipRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  };
  stats_.whole = whole;
  if (whole) {
    const PixelRect all{0, 0, area_.w, area_.h};
    clear(all);
    SDL_RenderSetClipRect(renderer_, nullptr);
    stats_.drawCalls += batches_->Draw(renderer_, nullptr, targetWidth_, targetHeight_);
    stats_.pixels = static_cast<long long>(area_.w) * area_.h;
    ++wholeFrames_;
  } else {
    for (const PixelRect& rect : changed_) {
      clear(rect);
      stats_.drawCalls += batches_->Draw(renderer_, &rect, targetWidth_, targetHeight_);
    }
    stats_.pixels = Area(changed_);
    ++partFrames_;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
}

}  // namespace engine::sdl
