#pragma once

// Keeps the sound libraries from printing their probing of every backend to
// the terminal, unless the user asked OpenAL Soft for a log (ALSOFT_LOGLEVEL).
// Call before the sound device is opened.
void QuietSoundLibraries();
