#include "platform/headless/headless_system.h"

void HeadlessSystem::ReleaseAllKeys() {
  for (bool& key : keys) key = false;
}

bool HeadlessSystem::BindKey(Key key, const std::string& names) {
  if (key == Key::Count || names.find_first_not_of(" ,") == std::string::npos) return false;
  keyNames[static_cast<int>(key)] = names;
  return true;
}

SystemEvent HeadlessSystem::PollEvent() {
  if (endRequested && !endReported_) {
    endReported_ = true;
    return SystemEvent::CloseRequested;
  }
  if (events.empty()) return SystemEvent::None;
  const SystemEvent event = events.front();
  events.pop_front();
  return event;
}
