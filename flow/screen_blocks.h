#pragma once
#include "game/game.h"

// The parts of the screen layer, in the order the step runs them. Each Step
// reads the game afresh, so what one part changes shows in the later parts of
// the same step; each leaves in the game's StepShown what its Draw shows.

// The fast ball's speed streaks.
void StepSpeedOverlay(Game& game);
void DrawSpeedOverlay(const Game& game);
// The START! and GOAL! banners; racePhase is the value it had when the layer
// began. The goal banner's end finishes the run.
void StepStartBanner(Game& game, RacePhase racePhase);
void StepGoalBanner(Game& game, RacePhase racePhase);
void DrawBanners(const Game& game);
// Darkens the stage after the goal and enters Goal.
void StepGoalVeil(Game& game);
void DrawGoalVeil(const Game& game);
// The white sheet of each state's fade.
void StepTitleFadeOutSheet(Game& game);
void StepStageSelectSheet(Game& game);
void StepStageIntroSheet(Game& game);
void StepPlayingSheet(Game& game);
void StepResultSheet(Game& game);
void DrawWhiteSheet(const Game& game);
// The opening white sheet of a screen, thinning by 5 a step while the fade-in
// is not done; true on the step it is gone (and the fade-in done).
bool FadeInFromWhite(Game& game);
// The closing white sheet, thickening by 2 a step; true once it is opaque.
bool FadeToWhite(Game& game);
// The second stage's falling leaves.
void StepFallingLeaves(Game& game);
void DrawFallingLeaves(const Game& game);
// The bob of the title cursor and the stage-select arrows: 0 to 20 in 40 steps.
void StepArrowBob(ScreenState& screen);
// Each state's own screen.
void StepTitleScreen(Game& game);
void DrawTitleScreen(const Game& game);
void StepStageSelectScreen(Game& game);
void DrawStageSelectScreen(const Game& game);
void DrawStageIntroScreen(const Game& game);
void DrawPlayScreen(const Game& game);
// Time and items along the bottom while riding.
void DrawPlayDisplay(const Game& game);
// While a record run is watched: "REPLAY" and a bar of how much of it has played.
void DrawWatchLabel(const Game& game);
float WatchProgress(const Game& game);  // 0 to 1
void StepResultPanel(Game& game);
void DrawResultPanel(const Game& game);

// Seconds, separator and tenths of the race clock, the hundredths only once it
// has stopped; the digits stand at fixed offsets from the separator.
void DrawRaceClockCells(const Game& game, float separatorX, float y, bool withHundredths);
