// The settings file: any text. Every value Configure takes from it stays within its range.
#include <cmath>
#include <cstdint>

#include "core/configure.h"
#include "core/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const Settings settings = Settings::FromText(fuzz::Text(data, size), "fuzz");
  Configure c;
  ApplyConfigureSettings(c, settings);
  for (float t : {c.swapTime, c.destroyTime, c.dropTime, c.changingTime})
    fuzz::Expect(std::isfinite(t) && t >= 0 && t <= 5, "a timing out of range: " + std::to_string(t));
  fuzz::Expect(std::isfinite(c.hintDelay) && c.hintDelay >= 0 && c.hintDelay <= 600, "hint delay out of range");
  fuzz::Expect(c.maxLevel >= 1 && c.maxLife >= 1, "max level or lives below 1");
  fuzz::Expect(c.keepPlayingCost >= 0 && c.skipLevelCost >= 0 && c.plusMoves >= 0, "a negative price");
  // Any other section and key reads as a finite number or the fallback.
  (void)settings.Float("AudioManager", "volume", 1.f);
  (void)settings.Int("Configure", "maxLevel", 1);
  (void)settings.String("Configure", "name", "");
  return 0;
}
