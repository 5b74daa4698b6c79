// A sound's length as the loader reads it from the file, for the compressed formats the browser
// build ships its sounds in: an object that plays a sound lives that long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/resources.h"
#include "tests/support/test_world.h"

namespace {

void PutLe(std::string& s, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k, v >>= 8) s += static_cast<char>(v & 0xff);
}

// One Ogg page (no checksum: the length reader does not check it).
std::string Page(uint32_t serial, uint64_t granule, const std::string& payload) {
  std::string p = "OggS";
  p += '\0';  // version
  p += '\0';  // flags
  PutLe(p, granule, 8);
  PutLe(p, serial, 4);
  PutLe(p, 0, 4);  // sequence
  PutLe(p, 0, 4);  // checksum
  std::string lacing;
  size_t left = payload.size();
  do {
    const size_t n = std::min<size_t>(left, 255);
    lacing += static_cast<char>(n);
    left -= n;
    if (n < 255) break;
  } while (true);
  p += static_cast<char>(lacing.size());
  return p + lacing + payload;
}

std::string VorbisHead(uint32_t rate) {
  std::string h = "\x01vorbis";
  PutLe(h, 0, 4);
  h += '\x01';
  PutLe(h, rate, 4);
  PutLe(h, 0, 12);
  h += "\x08\x01";
  return h;
}

std::string OpusHead(uint16_t preSkip) {
  std::string h = "OpusHead";
  h += '\x01';
  h += '\x01';
  PutLe(h, preSkip, 2);
  PutLe(h, 22050, 4);  // the input's rate: not what the granules count in
  PutLe(h, 0, 3);
  return h;
}

constexpr uint64_t kNoPosition = ~uint64_t{0};

TEST(ClipLength, OggVorbisAndOpusFromTheirLastPage) {
  const std::string filler(20000, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    float seconds;
  } cases[] = {
      {"vorbis", Page(7, 0, VorbisHead(44100)) + Page(7, 44100, filler) + Page(7, 88200, "end"), 2.0f},
      {"opus, less its pre-skip", Page(3, 0, OpusHead(312)) + Page(3, 48000 + 312, filler), 1.0f},
      // The last page ends no packet; the one before it tells.
      {"last page without a position", Page(7, 0, VorbisHead(22050)) + Page(7, 11025, filler) + Page(7, kNoPosition, "x"),
       0.5f},
      // A page of another stream at the end is not this stream's length.
      {"another stream's page last", Page(7, 0, VorbisHead(8000)) + Page(7, 4000, "a") + Page(9, 999999, "b"), 0.5f},
      // Longer than the end the reader looks at: the first page is read from the file's start.
      {"long file", Page(7, 0, VorbisHead(1000)) + Page(7, 1000, filler) + Page(7, 2000, filler) +
                        Page(7, 3000, filler) + Page(7, 4000, filler) + Page(7, 5000, filler),
       5.f},
      {"not ogg", std::string("RIFF....WAVE") + filler, 0.f},
      {"no codec it knows", Page(7, 0, std::string(30, 'z')) + Page(7, 1000, "a"), 0.f},
      {"cut short", Page(7, 0, VorbisHead(44100)).substr(0, 30), 0.f},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sounds");
    std::ofstream(dir.path() / "Sounds" / "clip.ogg", std::ios::binary) << c.bytes;
    engine::Resources resources(dir.path());
    const auto clip = resources.LoadClip("clip");
    ASSERT_TRUE(clip) << c.what;
    EXPECT_NEAR(clip->length, c.seconds, 1e-4) << c.what;
  }
}

}  // namespace
