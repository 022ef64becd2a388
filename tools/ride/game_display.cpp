/*
 * Default display settings, except that the program cache's path comes from the process's user
 * folders.
 */
#include "tools/ride/game_display.h"

#include "app/records_location.h"
#include "app/user_files.h"

namespace ride {

DisplaySettings GameDisplay() {
  DisplaySettings display;
  display.programCacheFile = ProgramCacheFile(ProcessUserFolders());
  return display;
}

}  // namespace ride
