#pragma once
#include <cstdint>
#include <string>

#include "platform/image.h"

namespace screen_check {

// Reads an X window dump (what Xvfb keeps its screen in with -fbdir): a
// big-endian header, a colour map, then 24- or 32-bit true-colour pixels.
// False, with a reason, for anything else.
bool ReadXwd(const std::string& bytes, Image& out, std::string& error);

// Share of pixels with a clear colour (channels far apart): a blank white,
// grey or black screen has none, the title screen has plenty.
double ColouredShare(const Image& image);

}  // namespace screen_check
