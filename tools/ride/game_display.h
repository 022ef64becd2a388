#pragma once
#include "platform/display_settings.h"

namespace ride {

// The display the game opens without a settings file, its shader program
// kept between starts as the game keeps it, so that start-up is measured as
// a player meets it.
DisplaySettings GameDisplay();

}  // namespace ride
