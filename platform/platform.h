#pragma once
#include "platform/audio_device.h"
#include "platform/graphics_device.h"
#include "platform/system.h"

// The three services the game runs on. Not owned: the shell or a test makes
// them (real or headless) and outlives the game.
struct Platform {
  GraphicsDevice* graphics = nullptr;
  AudioDevice* audio = nullptr;
  SystemPlatform* system = nullptr;
};
