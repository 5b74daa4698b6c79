// The notification store: any bytes as its file. A refused file is set aside byte for byte; a
// kept store, saved with one more notification, reads back with every entry.
#include <cstdint>

#include "engine/files.h"
#include "services/local_notification_service.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string bytes = fuzz::Text(data, size);
  const auto dir = fuzz::FreshFolder("notifications");
  const auto file = dir / "notifications.json";
  engine::WriteFileAtomic(file, bytes);
  auto now = [] { return engine::ToTicks({2026, 1, 1, 12, 0, 0}); };
  size_t kept = 0;
  bool setAside = false;
  {
    LocalNotificationService service(file, now);
    if (const auto aside = engine::ReadFile(file.string() + ".damaged-1"))
      setAside = true, fuzz::Expect(*aside == bytes, "the set-aside file differs");
    service.RegisterNotificationChannel({"fuzz", "Fuzz", "fuzzing"});
    GameNotification n;
    n.title = "t";
    n.fireTime = now() + 3600 * engine::kTicksPerSecond;
    service.SendNotification(n, "fuzz");
    kept = service.notifications().size();
  }
  LocalNotificationService again(file, now);
  fuzz::Expect(!engine::ReadFile(file.string() + (setAside ? ".damaged-2" : ".damaged-1")),
               "a store the service wrote was refused");
  fuzz::Expect(again.notifications().size() == kept, "the notification store lost entries on a round trip");
  return 0;
}
