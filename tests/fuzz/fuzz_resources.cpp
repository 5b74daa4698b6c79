// Templates and effects: any text as a template file (first byte even) or an effect file (odd).
// A template that loads is built into a scene object.
#include <cstdint>
#include <fstream>

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const bool effect = data[0] % 2 == 1;
  const auto content = fuzz::FreshFolder("content");
  const std::string path = effect ? "Effects/fuzz" : "Prefabs/fuzz";
  std::filesystem::create_directories(content / (effect ? "Effects" : "Prefabs"));
  std::ofstream(content / (path + ".json"), std::ios::binary).write(reinterpret_cast<const char*>(data + 1),
                                                                    static_cast<std::streamsize>(size - 1));
  engine::WorldConfig config;
  config.contentDir = content;
  config.dataDir = fuzz::FreshFolder("data");
  engine::World world(std::move(config));
  if (effect) {
    if (const auto* e = world.resources().LoadEffect(path))
      fuzz::Expect(e->count >= 0 && e->pool >= 0 && !e->colors.empty(), "an effect with no colour or a negative count");
  } else if (world.resources().LoadTemplate(path)) {
    fuzz::Expect(world.Instantiate(path) != nullptr, "a template that loaded could not be built");
  }
  return 0;
}
