#pragma once
#include "app/game.h"

// The parts of the screen layer, in the order the layer runs them. Each
// Advance reads the game afresh, so what one part changes shows in the later
// parts of the same frame; each leaves in the frame picture what its Draw shows.

// The fast ball's speed streaks.
void AdvanceSpeedOverlay(Game& game);
void DrawSpeedOverlay(const Game& game);
// The START! and GOAL! banners; racePhase is the value it had when the layer
// began. The goal banner's end finishes the run.
void AdvanceStartBanner(Game& game, RacePhase racePhase);
void AdvanceGoalBanner(Game& game, RacePhase racePhase);
void DrawBanners(const Game& game);
// Darkens the stage after the goal and enters Goal.
void AdvanceGoalVeil(Game& game);
void DrawGoalVeil(const Game& game);
// The white sheet of each state's fade.
void AdvanceTitleFadeOutSheet(Game& game);
void AdvanceStageSelectSheet(Game& game);
void AdvanceStageIntroSheet(Game& game);
void AdvancePlayingSheet(Game& game);
void AdvanceResultSheet(Game& game);
void DrawWhiteSheet(const Game& game);
// The opening white sheet of a screen, thinning by 5 a frame while fadeInDone
// is 0; true on the frame it is gone (fadeInDone then 1).
bool FadeInFromWhite(Game& game);
// The closing white sheet, thickening by 2 a frame; true once it is opaque.
bool FadeToWhite(Game& game);
// The second stage's falling leaves.
void AdvanceFallingLeaves(Game& game);
void DrawFallingLeaves(const Game& game);
// The bob of the title cursor and the stage-select arrows: 0 to 20 in 40 frames.
void AdvanceArrowBob(ScreenState& screen);
// Each state's own screen.
void AdvanceTitleScreen(Game& game);
void DrawTitleScreen(const Game& game);
void AdvanceStageSelectScreen(Game& game);
void DrawStageSelectScreen(const Game& game);
void DrawPlayDisplay(const Game& game);
void AdvanceResultPanel(Game& game);
void DrawResultPanel(const Game& game);

// Seconds, separator and tenths of the race clock, the hundredths only once it
// has stopped; the digits stand at fixed offsets from the separator.
void DrawRaceClockCells(const Game& game, float separatorX, float y, bool withHundredths);
