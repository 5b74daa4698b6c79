#pragma once
// Which of SDL's renderers the window draws with. OpenGL where the machine has a graphics device;
// without one, OpenGL is drawn by the CPU (Mesa's llvmpipe) at several times the cost of SDL's own
// software renderer for the same frames of a 2D game: a slower start and more CPU for every frame.
// Asked for by name, either is used as asked.
namespace engine::sdl {

struct RendererAsk {
  bool software = false;          // --software
  bool opengl = false;            // --opengl
  const char* driverEnv = nullptr;  // SDL_RENDER_DRIVER, when set
};

bool UseSoftwareRenderer(const RendererAsk& ask, bool openGLOnHardware);

// False where OpenGL would be drawn by the CPU: on Linux, no GPU device node (or Mesa told to
// draw in software); true elsewhere (phones and browsers have a GPU).
bool OpenGLOnHardware();

}  // namespace engine::sdl
