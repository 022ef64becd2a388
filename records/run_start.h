#pragma once
#include "records/replay.h"

// What every run starts from once the stage start has put the performer down:
// facing along the course, still, upright, nothing held over from before.
RunStart StageRunStart();
bool IsStageRunStart(const RunStart& start);
// True when every value is one the ride itself can leave behind: finite, a
// heading that is a turn about the vertical, speeds and angles in the ranges
// control and physics keep them in.
bool IsPlausibleRunStart(const RunStart& start);
