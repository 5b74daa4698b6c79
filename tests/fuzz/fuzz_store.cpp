// The key-value store: any bytes as "prefs.json". What it keeps is saved, read again and saved
// again to the same bytes; a file it refuses is set aside byte for byte.
#include <cstdint>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string bytes = fuzz::Text(data, size);
  const auto dir = fuzz::FreshFolder("store");
  const auto file = dir / "prefs.json";
  engine::WriteFileAtomic(file, bytes);
  engine::KeyValueStore store(file);
  if (store.setAside()) fuzz::Expect(engine::ReadFile(*store.setAside()) == bytes, "the set-aside file differs");
  fuzz::Expect(store.Save(), "the store could not be saved");
  const auto once = engine::ReadFile(file);
  engine::KeyValueStore again(file);
  fuzz::Expect(!again.setAside(), "a file the store wrote was refused:\n" + once.value_or(""));
  fuzz::Expect(again.Save(), "the store could not be saved twice");
  fuzz::Expect(engine::ReadFile(file) == once, "the store changed on a round trip");
  return 0;
}
