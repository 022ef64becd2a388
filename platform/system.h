#pragma once
#include <cstdint>

enum class Key : std::int32_t { Escape, Enter, Up, Down, Left, Right, Z, Space, P, Y, N, G, R, Count };

enum class SystemEvent : std::int32_t {
  None,
  EscapePressed,  // ask the quit question
  FocusLost,
  FocusGained,
  CloseRequested,  // window closed from its frame: quit without asking
  Hidden,          // minimised or hidden: nothing to draw
  Shown,
};

// Clock, calendar, keyboard and window events.
class SystemPlatform {
 public:
  virtual ~SystemPlatform() = default;

  // Milliseconds as an unsigned 32-bit value that wraps.
  virtual std::uint32_t TimeMs() = 0;
  // Seconds since the epoch, for seeding the random generator.
  virtual std::uint32_t CalendarSeconds() = 0;
  // Whether the key is held now (polled, not queued).
  virtual bool KeyDown(Key key) = 0;
  // Next pending window event, or None when none waits.
  virtual SystemEvent PollEvent() = 0;
  // Sleeps until an event arrives or the timeout passes.
  virtual void WaitForEvent(std::uint32_t timeoutMs) = 0;
};

constexpr const char* kWindowTitle = "QUINDLE ver.1.04";
constexpr const char* kCreateFailedText = "Direct3D の作成に失敗しました。";
constexpr const char* kDeviceFailedText = "DirectX9が初期化できません。\n未対応のパソコンと思われます。";
