#pragma once
#include "player/player.h"
#include "records/replay.h"
#include "records/run_start.h"

// What the performer carries into a run's first update beyond the stage start.
RunStart CaptureRunStart(const Player& player, const PlayerExtras& extras);
void ApplyRunStart(const RunStart& start, Player& player, PlayerExtras& extras);
