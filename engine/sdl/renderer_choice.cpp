#include "engine/sdl/renderer_choice.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine::sdl {

bool UseSoftwareRenderer(const RendererAsk& ask, bool openGLOnHardware) {
  if (ask.software) return true;
  if (ask.opengl) return false;
  if (ask.driverEnv && *ask.driverEnv) return std::strcmp(ask.driverEnv, "software") == 0;
  return !openGLOnHardware;
}

bool OpenGLOnHardware() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
    return false;
  std::error_code ec;
  // DRM devices (Intel, AMD, Nouveau, the GPUs of ARM boards) or NVIDIA's own driver.
  return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

}  // namespace engine::sdl
