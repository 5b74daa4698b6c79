#pragma once
// Random bytes from the operating system's source, for values an outsider must not guess
// (sign-in nonces and states). Not the world's seeded generator: these must never replay.
#include <optional>
#include <string>

namespace engine {

// `bytes` random bytes as lower-case hex; empty when the system source failed.
std::optional<std::string> SecureRandomHex(size_t bytes);

}  // namespace engine
