#include "platform/headless/headless_system.h"

void HeadlessSystem::ReleaseAllKeys() {
  for (bool& key : keys) key = false;
}

SystemEvent HeadlessSystem::PollEvent() {
  if (events.empty()) return SystemEvent::None;
  const SystemEvent event = events.front();
  events.pop_front();
  return event;
}
