#include "platform/image.h"

// Placeholder until this module is written.
bool LoadImageAtSize(const char*, int, int, Image& out) { out = Image{}; return false; }
