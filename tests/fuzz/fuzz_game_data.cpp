// The saved data: any bytes as "cookie.dat". The first byte chooses whether the rest is framed as
// a saved-data stream (so the JSON inside is reached) or taken as raw bytes. A file that loads is
// saved and read again and must give the same text; a refused one is set aside byte for byte.
#include <cstdint>

#include "core/game_data.h"
#include "engine/files.h"
#include "engine/world.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Starts a world on the folder; the text of the fields once loaded, saved again when asked.
std::string Start(const std::filesystem::path& dataDir, bool save) {
  engine::WorldConfig config;
  config.contentDir = COOKIE_CONTENT_DIR;
  config.dataDir = dataDir;
  engine::World world(std::move(config));
  auto* data = world.CreateObject("GameData")->AddComponent<GameData>();
  const std::string text = data->PrepareGameData();
  if (save) fuzz::Expect(data->SaveGameData(text), "the saved data could not be written");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const bool framed = data[0] % 2 == 0;
  const std::string rest = fuzz::Text(data + 1, size - 1);
  const std::string bytes = framed ? EncodeBinaryFormatterString(rest) : rest;
  const auto dir = fuzz::FreshFolder("data");
  const auto file = dir / "cookie.dat";
  engine::WriteFileAtomic(file, bytes);
  const std::string first = Start(dir, true);
  const auto aside = engine::ReadFile(file.string() + ".damaged-1");
  if (aside) fuzz::Expect(*aside == bytes, "the set-aside file differs from the file that was read");
  // What was read and saved reads back the same.
  const auto saved = engine::ReadFile(file);
  fuzz::Expect(saved.has_value(), "no saved data after the start");
  fuzz::Expect(DecodeBinaryFormatterString(*saved) == first, "the saved text is not the text of the fields");
  const std::string second = Start(dir, false);
  fuzz::Expect(second == first, "saved data read back differs:\n" + first + "\n" + second);
  fuzz::Expect(!engine::ReadFile(file.string() + ".damaged-2"), "a file the game wrote was set aside");
  return 0;
}
