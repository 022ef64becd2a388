#pragma once
#include <cstdint>

#include "platform/math.h"

// Ten minutes of updates; a longer run is not kept.
constexpr std::int32_t kReplayFrameCapacity = 10 * 60 * 1000 / 16;
// Which buttons a replay keeps: the eight the ride reads (Up to Music).
constexpr std::uint16_t kRideButtonMask = 0x00ff;

// What a run carries over from before its first update and its ride reads:
// the stage start resets only the place, heading, ball and speed.
struct RunStart {
  Matrix headingMatrix = MatrixIdentity();  // control moves along the heading last drawn
  double idleSway = 0.0;
  float verticalSpeed = 0.0f;
  float spinAngle = 0.0f;
  float groundDistance = 0.0f;
  bool idleSwayBack = false;
  bool airborne = false;
  bool rebounding = false;
  bool uTurnLatch = false;
  bool jumpInProgress = false;
};

// One run of a stage: how it started, the ride buttons held in each of its
// updates from the first play frame to the goal, and what it scored.
struct Replay {
  // 1 keeps the start it was given; 2 starts from the stage's start alone.
  std::uint16_t formatVersion = 2;
  std::int32_t stage = 0;  // 0..2
  std::uint32_t seed = 0;  // the random generator's state when the intro began
  std::int32_t hundredths = 0;
  std::int32_t score = 0;
  std::int32_t frameCount = 0;
  RunStart start;
  std::uint8_t held[kReplayFrameCapacity] = {};
};
