#pragma once
#include <cstdint>
#include <string>

// The game's keys: one per game button, and Escape. The platform binds each
// to one or more physical keys.
enum class Key : std::int32_t { Escape, Enter, Up, Down, Left, Right, Z, Space, P, Y, N, G, R, Count };

enum class SystemEvent : std::int32_t {
  None,
  EscapePressed,  // ask the quit question
  FocusLost,
  FocusGained,
  CloseRequested,  // window closed from its frame, or an end signal: quit without asking
  Hidden,          // minimised or hidden: nothing to draw
  Shown,
  ScreenshotRequested,
};

// A gamepad's buttons, in the layout SDL's game-controller API names them.
enum class PadButton : std::int32_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis : std::int32_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// Every connected pad at once: a button is down when it is down on any pad,
// an axis is the one furthest from rest. Sticks run -32768..32767 (down and
// right positive), triggers 0..32767.
struct PadState {
  std::uint32_t buttons = 0;  // one bit per PadButton
  std::int16_t axes[static_cast<int>(PadAxis::Count)] = {};

  static constexpr std::uint32_t Bit(PadButton button) {
    return 1u << static_cast<unsigned>(button);
  }
  bool Down(PadButton button) const { return (buttons & Bit(button)) != 0; }
  std::int16_t Axis(PadAxis axis) const { return axes[static_cast<int>(axis)]; }
};

// Clock, calendar, keyboard, gamepads and window events.
class SystemPlatform {
 public:
  virtual ~SystemPlatform() = default;

  // Microseconds on a monotonic clock; only differences mean anything.
  virtual std::uint64_t TimeUs() = 0;
  // Seconds since the epoch, for seeding the random generator.
  virtual std::uint32_t CalendarSeconds() = 0;
  // Whether one of the key's physical keys is held now (polled, not queued).
  virtual bool KeyDown(Key key) = 0;
  // Binds the key to the physical keys named, comma separated (SDL key names,
  // "Return, Keypad Enter"). False, and the binding unchanged, when a name is unknown.
  virtual bool BindKey(Key key, const std::string& names) = 0;
  // The pads' state now; all zero without a pad.
  virtual PadState Pad() = 0;
  // Next pending window event, or None when none waits. Every event is
  // reported once, CloseRequested (the window's or an end signal's) too:
  // the caller keeps it, so a loop that drains events always ends.
  virtual SystemEvent PollEvent() = 0;
  // Whether the program has been asked to end (SIGTERM, SIGINT) without
  // taking any event, for the steps that run before the message loop.
  virtual bool EndRequested() = 0;
  // Sleeps until an event arrives or the timeout passes.
  virtual void WaitForEvent(std::uint32_t timeoutMs) = 0;
};

constexpr const char* kWindowTitle = "QUINDLE ver.1.04";
constexpr const char* kCreateFailedText = "Direct3D の作成に失敗しました。";
constexpr const char* kDeviceFailedText = "DirectX9が初期化できません。\n未対応のパソコンと思われます。";
