#pragma once
#include <string>

struct SDL_Window;

// Gives the window the picture in the PNG or BMP file at path as its icon
// (for the window manager's title bar and task switcher). An empty path
// leaves the window as it is; a file that cannot be loaded is one log line
// and the window keeps the window manager's icon.
void SetWindowIconFromFile(SDL_Window* window, const std::string& path);
