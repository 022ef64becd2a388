#pragma once
#include "game/game.h"

// The run's time against the record run's, for the result panel.
void SetRecordDifference(RecordDifference& difference, bool raced, std::int32_t hundredths,
                         std::int32_t recordHundredths);
// Under the panel's time row: the sign, seconds, separator and hundredths.
void DrawRecordDifference(const Game& game);
