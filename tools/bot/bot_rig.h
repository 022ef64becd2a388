#pragma once
#include "app/headless_game.h"
#include "tools/bot/autopilot.h"

namespace bot {

using BotRig = HeadlessGame;

// Start-up as the program does it, from the current directory's data/.
void BootGame(BotRig& rig);

// One frame on the fake clock; drops what the devices recorded, which
// nobody reads here.
void StepFrame(BotRig& rig);

// Holds the keys the autopilot asks for.
void HoldControls(HeadlessSystem& system, const Controls& controls);

}  // namespace bot
