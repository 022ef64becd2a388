#pragma once
#include <string>

// With no GPU to drive, the window's GL driver is Mesa's software renderer,
// and loading it (LLVM with it) is tens of milliseconds of linking on the way
// to the first picture. Loaded on a thread of its own while SDL starts, the
// window's own load then finds it there. Where a GPU may be driven nothing is
// loaded: its driver is another one, and a needless renderer would only cost
// memory.

// True when the software renderer is the one GL will pick: the player asked
// for it (LIBGL_ALWAYS_SOFTWARE set and not "0"), or `renderNodeFolder` holds
// no render node (renderD*) a GPU driver could open.
bool SoftwareGlExpected(const char* alwaysSoftware, const std::string& renderNodeFolder);

// The software renderer's file: in the first folder of LIBGL_DRIVERS_PATH
// when that is set, else in `builtInFolder`; empty when neither names one.
std::string SoftwareGlDriverFile(const char* driversPath, const std::string& builtInFolder);

// Loads the software renderer when it is expected. It is never let go: it
// stays loaded for the process, as the driver the window loads would, so a
// platform opened again finds it there instead of loading LLVM once more
// while SDL starts. Nothing is logged: the window reports a driver that does
// not load.
void PreloadSoftwareGl();
