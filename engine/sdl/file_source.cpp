/*
 * Opens a file through OpenRegularFile and wraps it as an SDL stream, handing over the duty to
 * close it only once the wrapping has worked.
 */
#include "engine/sdl/file_source.h"

#include <SDL.h>

#include <string>

#include "engine/files.h"

namespace engine::sdl {

SDL_RWops* OpenFileSource(const std::filesystem::path& file) {
  std::string why;
  FileHandle f = OpenRegularFile(file, &why);
  if (!f) {
    SDL_SetError("%s %s", file.c_str(), why.empty() ? "is not there" : why.c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFP(f.get(), SDL_TRUE);
  if (rw) f.release();  // closed by the source now
  return rw;
}

}  // namespace engine::sdl
