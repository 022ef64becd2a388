#pragma once

// SIGTERM and SIGINT end the program as closing its window does, in every
// phase: they only set a flag, which the program checks between steps. Call
// first thing in main (and again after SDL_Init, with SDL's own handlers
// turned off); the handlers stay for the rest of the process.
void InstallEndSignalHandlers();

// Whether SIGTERM or SIGINT has arrived since the handlers were installed.
bool EndSignalled();
