/*
 * Reads the test account from the settings; once `signedIn` is true, members left out take the
 * defaults here, so the switch alone is enough.
 */
#include "services/test_account.h"

#include "core/settings.h"

std::optional<TestAccountSettings> ReadTestAccount(engine::World& world) {
  const Settings& s = Settings::Of(world);
  if (!s.Bool("TestAccount", "signedIn", false)) return std::nullopt;
  return TestAccountSettings{s.String("TestAccount", "userId", "test-player-1"),
                             s.String("TestAccount", "firstName", "Tess"),
                             s.String("TestAccount", "picture", "UI/test_account_picture")};
}
