/*
 * Finds content by path below contentDir_, turns JSON into template and effect descriptions, and
 * measures sounds and pictures. The small readers throw on bad data; LoadTemplate and LoadEffect
 * catch that, log it and return nullptr without caching, so a broken file is read again on the
 * next call. Templates, effects and picture sizes that were worked out are kept by path, while
 * texts and clips are looked up each time. The pointers handed out belong to this object.
 */
#include "engine/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string LastSegment(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The fallback is only for an absent key; a value that is present always goes through the checked
// reader. The three readers below work the same way.
float FloatAt(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it == j.end() ? fallback : JsonFloat(*it, key);
}

int IntAt(const json& j, const char* key, int fallback, int min, int max) {
  auto it = j.find(key);
  return it == j.end() ? fallback : JsonInt(*it, key, min, max);
}

bool BoolAt(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it == j.end() ? fallback : JsonBool(*it, key);
}

std::string StringAt(const json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it == j.end() ? fallback : JsonString(*it, key);
}

Vec2 ReadVec2(const json& j, Vec2 fallback, const char* what) {
  if (j.is_array() && j.size() >= 2) return {JsonFloat(j[0], what), JsonFloat(j[1], what)};
  // A single number fills both axes: 2 means (2, 2). Any other shape quietly gives the fallback.
  if (j.is_number()) return {JsonFloat(j, what), JsonFloat(j, what)};
  return fallback;
}

// With two elements z comes from the fallback, so a scale of [2, 3] reads as (2, 3, 1).
Vec3 ReadVec3(const json& j, Vec3 fallback, const char* what) {
  if (j.is_array() && j.size() >= 2)
    return {JsonFloat(j[0], what), JsonFloat(j[1], what), j.size() > 2 ? JsonFloat(j[2], what) : fallback.z};
  return fallback;
}

// FindPicture appends the extension itself, so a name that kept its ".svg" would be looked up as
// ".svg.svg".
std::string WithoutSvg(std::string path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) path.resize(path.size() - 4);
  return path;
}

// The nesting of children is bounded by the parse's depth limit, so this recursion is too.
TemplateNode ReadNode(const json& j, const std::string& defaultName) {
  if (!j.is_object()) throw JsonReadError("a template node must be an object, found " + std::string(j.type_name()));
  TemplateNode n;
  n.name = StringAt(j, "name", defaultName);
  n.active = BoolAt(j, "active", true);
  // Indexing a const json with an absent key is undefined behaviour, hence the contains check
  // before each such read.
  if (j.contains("position")) n.position = ReadVec3(j["position"], {}, "position");
  if (j.contains("scale")) n.scale = ReadVec3(j["scale"], Vec3::One(), "scale");
  n.rotation = FloatAt(j, "rotation", 0.f);
  if (j.contains("size")) n.size = ReadVec2(j["size"], {}, "size");
  n.sprite = StringAt(j, "sprite", std::string());
  n.sortingLayer = StringAt(j, "layer", std::string("Default"));
  n.sortingOrder = IntAt(j, "order", 0, -1000000, 1000000);
  if (j.contains("color")) n.color = Color::FromHex(JsonString(j["color"], "color").c_str());
  n.visibleInsideMask = BoolAt(j, "masked", false);
  if (j.contains("drawSize")) n.drawSize = ReadVec2(j["drawSize"], {}, "drawSize");
  if (j.contains("mask")) n.mask = ReadVec2(j["mask"], {0.96f, 0.96f}, "mask");
  if (j.contains("collider")) {
    const json& c = j["collider"];
    if (c.contains("box")) n.boxCollider = ReadVec2(c["box"], {1, 1}, "collider.box");
    if (c.contains("circle")) n.circleCollider = JsonFloat(c["circle"], "collider.circle");
  }
  if (j.contains("frames"))
    for (const auto& f : j["frames"]) n.frames.push_back(WithoutSvg(JsonString(f, "frames")));
  n.fps = FloatAt(j, "fps", 0.f);
  n.length = FloatAt(j, "length", 0.f);
  // An explicit drawSize wins over stretch, but one equal to the default Vec2 counts as not given.
  if (j.contains("stretch") && n.drawSize == Vec2{}) n.drawSize = ReadVec2(j["stretch"], {}, "stretch");
  if (j.contains("children"))
    for (const auto& c : j["children"]) n.children.push_back(ReadNode(c, "Child"));
  // An animated node that names no sprite shows its first frame.
  if (n.sprite.empty() && !n.frames.empty()) n.sprite = n.frames.front();
  return n;
}

// One number makes both ends equal, so "speed": 3 gives the pair (3, 3), a fixed value.
std::pair<float, float> ReadRange(const json& j, const char* key, std::pair<float, float> fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (v.is_array() && v.size() >= 2) return {JsonFloat(v[0], key), JsonFloat(v[1], key)};
  if (v.is_number()) return {JsonFloat(v, key), JsonFloat(v, key)};
  return fallback;
}

// Length of a PCM WAV file from its header; 0 when it cannot be told.
float WavLength(const fs::path& file) {
  const FileHandle in = OpenRegularFile(file);
  std::FILE* f = in.get();
  char header[12];
  if (!f || std::fread(header, 12, 1, f) != 1 || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  // Walks the chunks, each a 4-byte id and a 4-byte size followed by its content, until "data" is
  // found or a read or seek fails.
  for (;;) {
    char id[4];
    uint32_t size = 0;
    if (std::fread(id, 4, 1, f) != 1 || std::fread(&size, 4, 1, f) != 1) break;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      char fmt[12];
      if (size < 12 || std::fread(fmt, 12, 1, f) != 1) break;
      // Bytes 8 to 11 of the format chunk hold the bytes per second.
      std::memcpy(&byteRate, fmt + 8, 4);
      // Skips what is left of the chunk, plus the pad byte that follows an odd size: 16 leaves 4
      // to skip, 17 leaves 5 and the pad.
      if (::fseeko(f, static_cast<off_t>(size) - 12 + (size & 1u), SEEK_CUR) != 0) break;
    } else if (std::memcmp(id, "data", 4) == 0) {
      // 176400 bytes at 88200 a second last 2 seconds. The format chunk must have come first, or
      // the rate is still 0 and so is the length.
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.f;
    } else if (::fseeko(f, static_cast<off_t>(size) + (size & 1u), SEEK_CUR) != 0) {
      break;
    }
  }
  return 0;
}

// Length of an Ogg Vorbis or Opus file: the granule position of the stream's last page (its
// sample count) over the rate its first page names; 0 when it cannot be told. Only the file's
// first and last pages are read.
float OggLength(const fs::path& file) {
  const FileHandle in = OpenRegularFile(file);
  std::FILE* f = in.get();
  if (!f) return 0;
  std::vector<unsigned char> head(4096);
  head.resize(std::fread(head.data(), 1, head.size(), f));
  // Ogg stores its numbers with the low byte first; putting them together by hand gives the same
  // value on any host.
  const auto u32 = [](const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  };
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return 0;
  // A page header is 27 bytes, the last of them the number of entries in the segment table that
  // follows. With one entry the first packet starts at byte 28.
  const size_t packet = 27 + head[26];
  // 19 bytes cover each field read below, the furthest being the Vorbis rate at bytes 12 to 15.
  if (head.size() < packet + 19) return 0;
  const unsigned char* first = head.data() + packet;
  // The serial number tells this stream's pages from those of others in the same file.
  const uint32_t serial = u32(head.data() + 14);
  double rate = 0, skip = 0;
  if (std::memcmp(first, "\x01vorbis", 7) == 0) {
    rate = u32(first + 12);
  } else if (std::memcmp(first, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus counts its granules at 48 kHz whatever the input's rate
    // Opus names a count of samples to drop at the start, which the granule position includes:
    // 96312 with a skip of 312 gives 96000 / 48000, or 2 seconds.
    skip = first[10] | first[11] << 8;
  }
  if (rate <= 0) return 0;
  // The last page lies within the file's last 64 KiB (a page holds at most 255 segments of 255).
  if (::fseeko(f, 0, SEEK_END) != 0) return 0;
  const off_t size = ::ftello(f);
  const off_t from = std::max<off_t>(0, size - 65536 - 27 - 255);
  if (size <= 0 || ::fseeko(f, from, SEEK_SET) != 0) return 0;
  std::vector<unsigned char> tail(static_cast<size_t>(size - from));
  if (std::fread(tail.data(), 1, tail.size(), f) != tail.size()) return 0;
  // Goes backwards from the last place a whole header fits, so the first match is the stream's
  // last page. The index is unsigned, so the loop must leave at 0 before the decrement would wrap
  // it.
  for (size_t at = tail.size() >= 27 ? tail.size() - 27 : 0;; --at) {
    const unsigned char* page = tail.data() + at;
    // The size test comes first because a tail shorter than a header still enters the loop once.
    if (tail.size() >= at + 27 && std::memcmp(page, "OggS", 4) == 0 && page[4] == 0 && u32(page + 14) == serial) {
      const uint64_t granule = u32(page + 6) | static_cast<uint64_t>(u32(page + 10)) << 32;
      if (granule != ~uint64_t{0})  // a page on which no packet ends has no position
        return granule > skip ? static_cast<float>((static_cast<double>(granule) - skip) / rate) : 0.f;
    }
    if (at == 0) break;
  }
  return 0;
}

}  // namespace

// Takes "#rrggbb" or "#rrggbbaa", opaque when alpha is left out: "#ff0000" gives (1, 0, 0, 1).
// Null, a missing '#' or another length gives white.
Color Color::FromHex(const char* hex) {
  if (!hex || hex[0] != '#') return White();
  const size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return White();
  auto byte = [&](int i) {
    char b[3] = {hex[1 + i * 2], hex[2 + i * 2], 0};
    return static_cast<float>(std::strtol(b, nullptr, 16)) / 255.f;
  };
  return {byte(0), byte(1), byte(2), n == 8 ? byte(3) : 1.f};
}

Resources::Resources(fs::path contentDir) : contentDir_(std::move(contentDir)) {}
Resources::~Resources() = default;

void Resources::ReportMiss(const std::string& what, const std::string& path) {
  // The insertion succeeds only the first time, so something asked for every frame is logged once.
  // The kind is part of the key: one path can be reported both as a text and as a template.
  if (misses_.insert(what + ":" + path).second) Log::Warning("Missing " + what + " resource: " + path);
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::string* why) {
  if (why) why->clear();
  // The empty extension comes last and takes the path as it stands, for callers that name the
  // extension themselves.
  for (const char* ext : {".json", ".txt", ""}) {
    const fs::path file = contentDir_ / (path + ext);
    std::string unreadable;
    if (auto text = ReadFile(file, &unreadable)) return text;
    // One that is there but cannot be read is named as it is, not as missing.
    if (why && why->empty() && !unreadable.empty()) *why = file.string() + " " + unreadable;
  }
  // When a reason is handed back through why, nothing is logged here and the report is left to the
  // caller. Without why, an unreadable file is logged as missing.
  if (!why || why->empty()) ReportMiss("text", path);
  return std::nullopt;
}

// A registered template takes precedence over a file of the same path, since LoadTemplate looks in
// templates_ first. Registering a path again destroys its earlier Template, so pointers to that
// one must not be kept.
void Resources::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build) {
  auto t = std::make_unique<Template>();
  t->path = path;
  t->name = LastSegment(path);
  t->root.name = t->name;
  t->build = std::move(build);
  templates_[path] = std::move(t);
}

std::vector<std::string> Resources::RegisteredTemplates() const {
  std::vector<std::string> paths;
  for (const auto& [path, t] : templates_)
    if (t->build) paths.push_back(path);
  return paths;
}

const Template* Resources::LoadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  auto t = std::make_unique<Template>();
  t->path = path;
  t->name = LastSegment(path);
  // The JSON file is tried before a picture, and a broken one does not fall back to the picture. A
  // path with only a picture becomes a single node showing it.
  if (auto text = ReadFile(contentDir_ / (path + ".json"))) {
    try {
      t->root = ReadNode(ParseJson(*text), t->name);
    } catch (const std::exception& e) {
      Log::Error("Bad template " + path + ": " + e.what());
      return nullptr;
    }
  } else if (FindPicture(path)) {
    t->root.sprite = path;
  } else {
    ReportMiss("template", path);
    return nullptr;
  }
  // The root is named after the path's last segment even if the file gives it another name.
  t->root.name = t->name;
  const Template* raw = t.get();
  templates_[path] = std::move(t);
  return raw;
}

const EffectDesc* Resources::LoadEffect(const std::string& path) {
  if (auto it = effects_.find(path); it != effects_.end()) return it->second.get();
  auto text = ReadFile(contentDir_ / (path + ".json"));
  if (!text) {
    ReportMiss("effect", path);
    return nullptr;
  }
  auto e = std::make_unique<EffectDesc>();
  e->path = path;
  // Everything is read into a local description that enters the cache only when complete, so a
  // failure halfway leaves nothing behind. Keys the file leaves out keep the defaults of
  // EffectDesc.
  try {
    const json j = ParseJson(*text);
    if (!j.is_object()) throw JsonReadError("an effect must be an object");
    e->sprite = WithoutSvg(StringAt(j, "sprite", e->sprite));
    // Counts stay within what a pool of instances can hold without exhausting memory.
    e->count = IntAt(j, "count", e->count, 0, 10000);
    std::tie(e->lifetimeMin, e->lifetimeMax) = ReadRange(j, "lifetime", {e->lifetimeMin, e->lifetimeMax});
    std::tie(e->speedMin, e->speedMax) = ReadRange(j, "speed", {e->speedMin, e->speedMax});
    std::tie(e->sizeMin, e->sizeMax) = ReadRange(j, "size", {e->sizeMin, e->sizeMax});
    e->gravity = FloatAt(j, "gravity", e->gravity);
    e->spread = FloatAt(j, "spread", e->spread);
    if (j.contains("colors"))
      for (const auto& c : j["colors"]) e->colors.push_back(Color::FromHex(JsonString(c, "colors").c_str()));
    e->fade = BoolAt(j, "fade", e->fade);
    e->loop = BoolAt(j, "loop", e->loop);
    e->shape = StringAt(j, "shape", e->shape);
    e->direction = StringAt(j, "direction", e->direction);
    e->pool = IntAt(j, "pool", e->pool, 0, 1000);
  } catch (const std::exception& ex) {
    Log::Error("Bad effect " + path + ": " + ex.what());
    return nullptr;
  }
  // A loaded effect has at least one colour, so code that picks from the list need not handle an
  // empty one.
  if (e->colors.empty()) e->colors.push_back(Color::White());
  const EffectDesc* raw = e.get();
  effects_[path] = std::move(e);
  return raw;
}

std::optional<AudioClip> Resources::LoadClip(const std::string& name) {
  // "click" and "Sounds/click" name the same clip.
  const std::string base = name.rfind("Sounds/", 0) == 0 ? name : "Sounds/" + name;
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path file = contentDir_ / (base + ext);
    if (fs::exists(file)) {
      AudioClip clip{LastSegment(base), file, 0.f};
      // A length that cannot be told is 0, and the clip is still returned.
      clip.length = std::strcmp(ext, ".wav") == 0 ? WavLength(file) : OggLength(file);
      return clip;
    }
  }
  ReportMiss("sound", name);
  return std::nullopt;
}

std::optional<fs::path> Resources::FindPicture(const std::string& sprite) const {
  // Without this check an empty name would look for a file called just ".svg".
  if (sprite.empty()) return std::nullopt;
  for (const char* ext : {".svg", ".png"}) {
    fs::path file = contentDir_ / (sprite + ext);
    if (fs::exists(file)) return file;
  }
  return std::nullopt;
}

// The result is cached even when no size was found, so a missing picture is not searched for
// again, nor noticed if it appears later.
Vec2 Resources::PictureSize(const std::string& sprite) {
  if (auto it = pictureSizes_.find(sprite); it != pictureSizes_.end()) return it->second;
  Vec2 size;
  if (auto file = FindPicture(sprite); file && file->extension() == ".svg") {
    if (auto text = ReadFile(*file)) {
      // Groups 3 and 4 are the width and height: "0 0 128 64" gives 128 by 64, and the origin is
      // matched but not used. Being static, the expression is compiled once.
      static const std::regex viewBox(R"(viewBox\s*=\s*["']\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+))");
      std::smatch m;
      // Only the first 2048 bytes are searched, so a viewBox further in leaves the size at its
      // default.
      const std::string head = text->substr(0, 2048);
      // A size beyond a float (or not finite) is no size: stof would throw on it.
      if (std::regex_search(head, m, viewBox)) {
        const float w = std::strtof(m[3].str().c_str(), nullptr), h = std::strtof(m[4].str().c_str(), nullptr);
        if (std::isfinite(w) && std::isfinite(h)) size = {w, h};
      }
    }
  } else if (file && file->extension() == ".png") {
    const FileHandle in = OpenRegularFile(*file);
    unsigned char h[24];
    // A PNG starts with an 8-byte signature and the 8-byte length and type of its first chunk;
    // width and height follow at bytes 16 and 20, high byte first. The bytes 0, 0, 1, 0 mean 256.
    if (in && std::fread(h, 24, 1, in.get()) == 1)
      size = {static_cast<float>((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19]),
              static_cast<float>((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23])};
  }
  pictureSizes_[sprite] = size;
  return size;
}

}  // namespace engine
