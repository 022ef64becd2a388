#pragma once
#include "game/step_shown.h"

// A frame drawn between two steps: what moves smoothly is blended from the
// previous step's values to the latest step's by `fraction` (0: previous,
// towards 1: latest); screens, fades and counters are the latest step's.
// A part whose state changed between the steps, or that jumped (a fall back
// to the start, a new run), is the latest step's unblended.
void BlendShown(const StepShown& previous, const StepShown& latest, float fraction, StepShown& out);

// Degrees on a circle of 360, the short way round; the result in [0, 360).
float BlendAngle(float previous, float latest, float fraction);
// A placement (rotation and scale rows over a translation row): each element
// blended, then each of the three upper rows given the blended length, so a
// turn does not shrink what turns and a squash keeps its size.
Matrix BlendPlacement(const Matrix& previous, const Matrix& latest, float fraction);
// Too far apart to blend: moved further than a step can carry it, or
// turned a quarter turn or more (or either is no placement at all).
bool PlacementJumped(const Matrix& previous, const Matrix& latest);
