#pragma once
// SDL's loaders (pictures, fonts, sounds) read through this instead of opening a path themselves,
// so that they read only regular files and never wait on a pipe put in a file's place.
#include <filesystem>

struct SDL_RWops;

namespace engine::sdl {

// A source over the file for SDL_image, SDL_ttf and SDL_mixer to read and close; null with the
// reason in SDL's error (which IMG_GetError, TTF_GetError and Mix_GetError report) when the file
// is missing or is not a regular file.
SDL_RWops* OpenFileSource(const std::filesystem::path& file);

}  // namespace engine::sdl
