#pragma once

// A window's size in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window as asked for, made no larger than the screen's usable area on
// either side, so that the whole picture is seen and no buffer is made for
// pixels that cannot be shown. A usable area that is not known (zero or
// negative on either side) leaves the size as asked.
WindowSize FitWindowToScreen(WindowSize asked, WindowSize usable);
