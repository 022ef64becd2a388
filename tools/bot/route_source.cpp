#include "tools/bot/route_source.h"

namespace bot {

// The course centre lines come from the content generator; until they are
// wired in there is no route for any stage.
bool RouteForStage(int, std::vector<Waypoint>& out) {
  out.clear();
  return false;
}

}  // namespace bot
