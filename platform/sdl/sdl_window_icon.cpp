#include "platform/sdl/sdl_window_icon.h"

#include <SDL.h>

#include "platform/image.h"
#include "platform/log.h"

void SetWindowIconFromFile(SDL_Window* window, const std::string& path) {
  if (window == nullptr || path.empty()) return;
  Image icon;
  if (!LoadImageAtSize(path.c_str(), 0, 0, icon)) return;  // logged by the loader
  // The surface borrows the pixels; SDL copies them into the window's icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    LogFileProblem(path, std::string("cannot make the window's icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
