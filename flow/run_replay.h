#pragma once
#include <string>

#include "game/replay_state.h"

struct Game;
struct InputRecord;


// Where the stage's record run is kept: beside the records.
std::string RecordRunPath(const Game& game, int stage);
// At the start of a stage intro: the recording begins, the record run is read
// for the ghost; when watching, the record run's seed is taken.
void StartRunReplay(Game& game);
// Stage select: no run is watched or ghosted any more; the last recording
// stays until the next intro.
void EndRunReplay(Game& game);
// On the way into the stage select: which stages have a record run to watch.
void NoteKeptRecordRuns(Game& game);
// At the top of each run update: records this frame's buttons (or plays the
// record run's while watching), steps the ghost, and returns what the ride reads.
InputRecord TakeRideInput(Game& game);
// G shows or hides the ghost.
void ToggleGhostOnRequest(Game& game);
// While watching, Enter or R in play ends the watch; true when it did.
bool EndWatchOnRequest(Game& game, bool freshEnter);
// Plays the replay as the stage's run, from the intro. The stage must be selected.
void StartWatching(Game& game, const Replay& replay);
// Stage select's R: watches the selected stage's record run when there is one.
void WatchStageRecord(Game& game);
// After a scored run that set the fastest time: the run as a record run to
// keep, or null when it was not recorded whole.
const Replay* FinishedRecordRun(Game& game, std::int32_t hundredths, std::int32_t score);
