/*
 * Clamps each side on its own: 1280x960 within 1920x900 gives 1280x900.
 */
#include "platform/window_fit.h"

#include <algorithm>

WindowSize FitWindowToScreen(WindowSize asked, WindowSize usable) {
  if (usable.width <= 0 || usable.height <= 0) return asked;
  return WindowSize{std::min(asked.width, usable.width), std::min(asked.height, usable.height)};
}
