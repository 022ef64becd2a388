#pragma once
#include "game/screen_mapping.h"
#include "platform/graphics_types.h"
#include "platform/math.h"

// Where the screen layer's coordinates land in a frame of that size.
ScreenMapping MapScreen(FrameSize frame);
// The layer's units to frame pixels, to follow a sprite transform.
Matrix ScreenTransform(const ScreenMapping& mapping);
// How much wider than the 4:3 area the frame is (1 when it is not).
float AcrossStretch(const ScreenMapping& mapping);
