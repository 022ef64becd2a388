#include "app/startup.h"

// Placeholder until this module is written.
void StartGame(Game&) {}
void ShutdownGame(Game&) {}
