#include "engine/secure_random.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace engine {

std::optional<std::string> SecureRandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // getentropy (Linux, the BSDs, macOS, the browser's runtime) gives up to 256 bytes a call.
  for (size_t got = 0; got < bytes;) {
    const size_t n = std::min<size_t>(bytes - got, 256);
    if (::getentropy(buffer.data() + got, n) != 0) return std::nullopt;
    got += n;
  }
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char b : buffer) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace engine
