#pragma once
// A running 64-bit hash of what a frame would show. Two worlds that hash alike draw alike (up to
// a collision once in 2^64), so the window can tell an unchanged frame without keeping a copy.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class StateHash {
 public:
  void Add(uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdULL;
  }
  void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
  void Add(bool v) { Add(static_cast<uint64_t>(v ? 0xb01 : 0xb00)); }
  void Add(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<uint64_t>(bits));
  }
  void Add(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a over the bytes, then mixed in with the length
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    Add(h);
    Add(static_cast<uint64_t>(s.size()));
  }
  void Add(const std::string& s) { Add(std::string_view(s)); }
  void Add(const char*) = delete;  // a literal is a string, not a pointer: say which
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0x6a09e667f3bcc909ULL;
};

}  // namespace engine
