/*
 * Keeps controllers open in a fixed set of slots and merges them into one state. Handle fills and
 * frees slots as device events arrive, and State reads whatever is open at that moment, so pads
 * may come and go between readings. A null slot is a free one throughout.
 */
#include "platform/sdl/sdl_pads.h"

#include <cstdlib>

#include "platform/log.h"

// State casts our button and axis numbers straight to SDL's, so the two orders must agree.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

void SdlPads::Handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // The added event carries a device index; removal carries an instance id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
    // A device announced twice keeps its one slot.
    for (SDL_GameController* pad : pads_) {
      if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    }
    for (SDL_GameController*& slot : pads_) {
      if (slot != nullptr) continue;
      // A failed open stores null, which leaves the slot free for a later device.
      slot = SDL_GameControllerOpen(event.cdevice.which);
      if (slot == nullptr) LogLine(std::string("cannot open a gamepad: ") + SDL_GetError());
      return;
    }
    return;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (SDL_GameController*& slot : pads_) {
      if (slot != nullptr &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == event.cdevice.which) {
        SDL_GameControllerClose(slot);
        slot = nullptr;
      }
    }
  }
}

PadState SdlPads::State() const {
  PadState state;
  for (SDL_GameController* pad : pads_) {
    if (pad == nullptr) continue;
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
      if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)) != 0) {
        state.buttons |= 1u << static_cast<unsigned>(b);
      }
    }
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) {
      const Sint16 value = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a));
      // The axis pushed furthest wins with its sign kept: -20000 on one pad and 12000 on another
      // give -20000.
      if (std::abs(value) > std::abs(state.axes[a])) state.axes[a] = value;
    }
  }
  return state;
}

int SdlPads::OpenCount() const {
  int count = 0;
  for (SDL_GameController* pad : pads_) count += pad != nullptr ? 1 : 0;
  return count;
}

void SdlPads::CloseAll() {
  for (SDL_GameController*& slot : pads_) {
    if (slot != nullptr) SDL_GameControllerClose(slot);
    // Cleared so that a second call, such as the destructor's after an explicit close, closes
    // nothing twice.
    slot = nullptr;
  }
}
