#pragma once
#include "game/game.h"

// Binds every button's keys and the pad's controls as game.settings names them. A name the
// platform does not know is a log line and the button keeps its default keys.
void ApplyKeyBindings(Game& game);
// The music and effects volumes on every loaded sound buffer of their kind.
void ApplyVolumes(Game& game);
