/*
 * Holds the buffer ids that LoadSounds fills and ReleaseSounds resets, beside integer state that
 * neither touches.
 */
#pragma once
#include <cstdint>

#include "platform/audio_device.h"
#include "stage/items.h"
#include "stage/walls.h"

// Every sound buffer, and the sound director's flags.
struct SoundSet {
  SoundId bgmTitle = kNoSound;
  SoundId bgmStageSelect = kNoSound;
  SoundId bgmGame = kNoSound;
  SoundId bgmResult = kNoSound;
  SoundId jumpSound = kNoSound;
  SoundId jumpHighSound = kNoSound;
  // Element 0 is loaded from the file; the others, and all pin and knife buffers, are duplicates
  // of it.
  SoundId miniBallSound[kMiniBallCapacity] = {};
  SoundId pinSound[kPinCapacity] = {};
  SoundId knifeSound[kKnifeCapacity] = {};
  SoundId wallBreakSound[kWallCount] = {};
  std::int32_t miniBallSoundPending[kMiniBallCapacity] = {};
  std::int32_t pinSoundPending[kPinCapacity] = {};
  std::int32_t knifeSoundPending[kKnifeCapacity] = {};
  std::int32_t jumpSoundLatch = 0;
  std::int32_t savedVolume = 0;
  std::int32_t savedPan = 0;
};
