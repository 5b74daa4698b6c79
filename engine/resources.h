#pragma once
// Content by path, relative to the content folder:
//   "Levels/12"            -> text of content/Levels/12.json
//   "Prefabs/Cookies/blue" -> template: content/Prefabs/Cookies/blue.json (a description) or,
//                             failing that, content/Prefabs/Cookies/blue.svg (a lone sprite);
//                             templates registered in code come first
//   "Effects/Rainbow"      -> particle effect description content/Effects/Rainbow.json
//   "Sounds/swap"          -> sound clip content/Sounds/swap.wav (or .ogg)
// A miss is logged once per path and yields nothing.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

// One object of a template description and its children.
struct TemplateNode {
  std::string name;
  bool active = true;
  Vec3 position;
  Vec3 scale = Vec3::One();
  float rotation = 0;
  Vec2 size;
  // Sprite (when `sprite` is set).
  std::string sprite;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Color color = Color::White();
  bool visibleInsideMask = false;
  Vec2 drawSize;
  // A sprite mask of this size (world units) when set.
  std::optional<Vec2> mask;
  std::optional<Vec2> boxCollider;
  std::optional<float> circleCollider;
  // Sprite animation (frames shown in turn; the object goes when `length` has passed, if > 0).
  std::vector<std::string> frames;
  float fps = 0;
  float length = 0;
  std::vector<TemplateNode> children;
};

struct Template {
  std::string path;
  std::string name;  // last path segment; instances are named name + "(Clone)"
  TemplateNode root;
  std::function<void(GameObject&)> build;  // templates made in code
};

struct EffectDesc {
  std::string path;
  std::string sprite = "Effects/particle_round";
  int count = 12;
  float lifetimeMin = 0.4f, lifetimeMax = 0.6f;
  float speedMin = 1.5f, speedMax = 3.f;
  float sizeMin = 0.1f, sizeMax = 0.2f;
  float gravity = 0;
  float spread = 360;  // degrees around straight up
  std::vector<Color> colors;
  bool fade = true;
  bool loop = false;
  std::string shape = "burst";       // "burst" or "ring"
  std::string direction = "any";     // "any", "horizontal", "vertical", "both"
  int pool = 8;
};

struct AudioClip {
  std::string name;
  std::filesystem::path file;
  float length = 0;  // seconds; 0 when unknown
};

class Resources {
 public:
  explicit Resources(std::filesystem::path contentDir);
  ~Resources();

  const std::filesystem::path& contentDir() const { return contentDir_; }

  // The text of "<path>.json", "<path>.txt" or "<path>". When `why` is given and a file of those
  // names is there but cannot be read, it says which and why ("... is a folder").
  std::optional<std::string> LoadText(const std::string& path, std::string* why = nullptr);
  const Template* LoadTemplate(const std::string& path);
  void RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build);
  // The paths of the templates registered in code, in order.
  std::vector<std::string> RegisteredTemplates() const;
  const EffectDesc* LoadEffect(const std::string& path);
  std::optional<AudioClip> LoadClip(const std::string& name);

  // The picture file of a sprite path (".svg" or ".png"), if there is one.
  std::optional<std::filesystem::path> FindPicture(const std::string& sprite) const;
  // Picture size in picture units (an SVG's viewBox, a PNG's pixels); zero when unknown.
  Vec2 PictureSize(const std::string& sprite);

 private:
  void ReportMiss(const std::string& what, const std::string& path);

  std::filesystem::path contentDir_;
  std::map<std::string, std::unique_ptr<Template>> templates_;
  std::map<std::string, std::unique_ptr<EffectDesc>> effects_;
  std::map<std::string, Vec2> pictureSizes_;
  std::set<std::string> misses_;
};

}  // namespace engine
