/*
 * Answers key and event queries from state set up in advance. A game key is down when its own flag
 * is set or when a held named key is in the list bound to it; BindKey stores that list as text and
 * KeyDown splits it on each query. Held names and presses not yet taken are separate lists, so
 * releasing a key doesn't cancel its press.
 */
#include "platform/headless/headless_system.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(const char* a, std::size_t aSize, const std::string& b) {
  if (aSize != b.size()) return false;
  for (std::size_t i = 0; i < aSize; ++i) {
    // The casts are needed because tolower is undefined for a negative char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Whether the comma-separated list names the key (any case, spaces around names ignored).
bool ListNames(const std::string& list, const std::string& name) {
  std::size_t start = 0;
  // With "Left, A" and the name "a", the first part spans 0 to 4 and fails; the second starts at
  // 5, is trimmed to 6 to 7 and matches.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::size_t first = start;
    std::size_t last = end;
    while (first < last && list[first] == ' ') ++first;
    while (last > first && list[last - 1] == ' ') --last;
    if (SameName(list.data() + first, last - first, name)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void HeadlessSystem::ReleaseAllKeys() {
  for (bool& key : keys) key = false;
  namedKeysDown.clear();
}

void HeadlessSystem::PressNamedKey(const std::string& name) {
  namedKeysDown.push_back(name);
  keysPressed.push_back(name);
}

void HeadlessSystem::ReleaseNamedKey(const std::string& name) {
  // Removes every copy, as a name pressed twice is listed twice. Unlike in KeyDown, case matters
  // here.
  namedKeysDown.erase(std::remove(namedKeysDown.begin(), namedKeysDown.end(), name),
                      namedKeysDown.end());
}

bool HeadlessSystem::KeyDown(Key key) {
  if (key == Key::Count) return false;
  if (keys[static_cast<int>(key)]) return true;
  const std::string& bound = keyNames[static_cast<int>(key)];
  for (const std::string& name : namedKeysDown) {
    if (ListNames(bound, name)) return true;
  }
  return false;
}

const char* HeadlessSystem::TakePressedKeyName() {
  if (keysPressed.empty()) return nullptr;
  // The latest press wins and earlier ones are dropped. taken_ keeps the name alive after the
  // clear; the next press taken overwrites it.
  taken_ = keysPressed.back();
  keysPressed.clear();
  return taken_.c_str();
}

bool HeadlessSystem::BindKey(Key key, const std::string& names) {
  if (key == Key::Count || names.find_first_not_of(" ,") == std::string::npos) return false;
  keyNames[static_cast<int>(key)] = names;
  return true;
}

SystemEvent HeadlessSystem::PollEvent() {
  // The end request is reported once, ahead of queued events.
  if (endRequested && !endReported_) {
    endReported_ = true;
    return SystemEvent::CloseRequested;
  }
  if (events.empty()) return SystemEvent::None;
  const SystemEvent event = events.front();
  events.pop_front();
  return event;
}
