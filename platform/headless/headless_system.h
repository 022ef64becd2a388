#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/system.h"

// Fake clock, scripted keys, a scripted pad and scripted answers, for tests
// and the bot. Keys are pressed by game key: a binding only records its names.
class HeadlessSystem final : public SystemPlatform {
 public:
  std::uint64_t nowUs = 0;
  std::uint32_t calendarSeconds = 1234567u;  // fixed, so a run repeats exactly
  bool keys[static_cast<int>(Key::Count)] = {};
  std::string keyNames[static_cast<int>(Key::Count)];  // as bound; empty: the default
  PadState pad;
  std::deque<SystemEvent> events;
  bool endRequested = false;  // as SIGTERM would set it

  void SetKey(Key key, bool down) { keys[static_cast<int>(key)] = down; }
  void ReleaseAllKeys();

  std::uint64_t TimeUs() override { return nowUs; }
  std::uint32_t CalendarSeconds() override { return calendarSeconds; }
  bool KeyDown(Key key) override { return keys[static_cast<int>(key)]; }
  bool BindKey(Key key, const std::string& names) override;
  PadState Pad() override { return pad; }
  SystemEvent PollEvent() override;
  bool EndRequested() override { return endRequested; }
  void WaitForEvent(std::uint32_t timeoutMs) override { nowUs += std::uint64_t{timeoutMs} * 1000u; }

 private:
  bool endReported_ = false;
};
