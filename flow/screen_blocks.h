#pragma once
#include "app/game.h"

// The blocks of the screen layer, in the order DrawScreenLayer runs them.
// Each reads the game state afresh, so a change made by one block shows in
// the later blocks of the same frame.

// Block 2: the fast ball's speed streaks.
void DrawSpeedOverlay(Game& game);
// Blocks 3 and 4; racePhase is the value it had when the pass began.
void DrawStartBanner(Game& game, std::int32_t racePhase);
void DrawGoalBanner(Game& game, std::int32_t racePhase);
// Block 5: darkens the stage after the goal and enters Goal.
void DrawGoalVeil(Game& game);
// Block 6, by state.
void DrawTitleFadeOutSheet(Game& game);
void DrawStageSelectSheet(Game& game);
void DrawStageIntroSheet(Game& game);
void DrawPlayingSheet(Game& game);
void DrawResultSheet(Game& game);
// The opening white sheet of a screen, thinning by 5 a frame while fadeInDone
// is 0; true on the frame it is gone (fadeInDone then 1).
bool FadeInFromWhite(Game& game);
// The closing white sheet, thickening by 2 a frame; true once it is opaque.
bool FadeToWhite(Game& game);
// Block 7: the second stage's falling leaves.
void DrawFallingLeaves(Game& game);
// The bob of the title cursor and the stage-select arrows: 0 to 20 in 40 frames.
void AdvanceArrowBob(ScreenState& screen);
// Block 8, by state.
void DrawTitleScreen(Game& game);
void DrawStageSelectScreen(Game& game);
void DrawPlayDisplay(Game& game);
void DrawResultPanel(Game& game);

// Seconds, separator and tenths of the race clock, the hundredths only once it
// has stopped; the digits stand at fixed offsets from the separator.
void DrawRaceClockCells(Game& game, float separatorX, float y, bool withHundredths);
