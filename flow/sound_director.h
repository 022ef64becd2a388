#pragma once
#include "game/game.h"

// Music by state, jump, pick-up and wall sounds, and P to silence the music.
void SoundDirector(Game& game);
