#pragma once
#include "platform/display_settings.h"
#include "platform/graphics_types.h"

// The render scale a setting gives on a renderer, for a picture of that many
// window pixels. A set scale is kept to 0.5 .. 2. Auto: 1 on a graphics card;
// on a software renderer the scale that draws about as many pixels as
// 640 x 480, never above 1 nor below 0.5, as its raster time follows the
// pixel count.
float ChooseRenderScale(float setting, bool softwareRenderer, int pictureWidth, int pictureHeight);

// The part of the drawable the picture fills before scaling: all of it when
// wide, else the largest 4:3 rectangle in it.
FrameSize PictureArea(int drawableWidth, int drawableHeight, PictureShape shape);

// The back buffer for a drawable: its picture area at the render scale,
// rounded, at least a pixel each way and at most `largest` (the renderer's
// limit; 0: none).
FrameSize BackBufferSize(int drawableWidth, int drawableHeight, PictureShape shape, float scale,
                         int largest);
