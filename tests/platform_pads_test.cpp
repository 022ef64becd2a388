/*
 * Checks that SdlPads follows pads being plugged in and pulled out, and merges them into one
 * state. SDL's virtual joysticks stand in for hardware: a test attaches one, sets its buttons and
 * axes, and calls Pump so that the changes become events and reach the pads. Nothing is visible in
 * OpenCount or State until that pump has run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_pads.h"

namespace {

// SDL's game-controller subsystem alone: no window, no display.
class PadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a focused window SDL drops joystick input unless background events are allowed.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      GTEST_SKIP() << "no game-controller subsystem: " << SDL_GetError();
    }
  }
  void TearDown() override {
    // The pads go first, while the SDL subsystem that owns their handles is still running.
    pads_.CloseAll();
    SDL_Quit();
  }

  // Hands every queued event to the pads, as the system's event poll does.
  void Pump() {
    // Virtual sticks take on their new values during an update, so this comes before the queue is
    // drained.
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) pads_.Handle(event);
  }

  // Returns a device index, or a negative value on failure. Detaching takes this index too, while
  // finding the opened stick needs its instance ID.
  int AttachPad() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  }

  SdlPads pads_;
};

TEST_F(PadsTest, AVirtualPadIsOpenedOnPlugAndClosedOnPull) {
  const int index = AttachPad();
  ASSERT_GE(index, 0) << SDL_GetError();
  Pump();
  ASSERT_EQ(pads_.OpenCount(), 1);
  // SDL finds a joystick by instance ID only once it is open, so this relies on the pump above
  // having opened it.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  Pump();
  PadState state = pads_.State();
  EXPECT_TRUE(state.Down(PadButton::A));
  EXPECT_TRUE(state.Down(PadButton::DpadLeft));
  EXPECT_FALSE(state.Down(PadButton::B));
  EXPECT_GT(state.Axis(PadAxis::TriggerRight), 20000);

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Pump();
  EXPECT_EQ(pads_.OpenCount(), 0);
  // A and the trigger were still held when the pad was pulled, and must not stay stuck.
  state = pads_.State();
  EXPECT_EQ(state.buttons, 0u);
  EXPECT_EQ(state.Axis(PadAxis::TriggerRight), 0);
}

TEST_F(PadsTest, TwoPadsMergeAndAReplugIsOpenedAgain) {
  const int first = AttachPad();
  const int second = AttachPad();
  ASSERT_GE(second, 0) << SDL_GetError();
  Pump();
  ASSERT_EQ(pads_.OpenCount(), 2);
  SDL_Joystick* a = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
  SDL_Joystick* b = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
  SDL_JoystickSetVirtualAxis(a, SDL_CONTROLLER_AXIS_LEFTX, -5000);
  SDL_JoystickSetVirtualAxis(b, SDL_CONTROLLER_AXIS_LEFTX, 20000);
  SDL_JoystickSetVirtualButton(b, SDL_CONTROLLER_BUTTON_START, 1);
  Pump();
  const PadState both = pads_.State();
  // The value furthest from zero wins: 20000 against -5000, not their sum of 15000.
  EXPECT_EQ(both.Axis(PadAxis::LeftX), 20000);  // the stick leaning furthest
  EXPECT_TRUE(both.Down(PadButton::Start));

  // Pulls the pad that holds Start; the other one stays open and the button must go with its pad.
  SDL_JoystickDetachVirtual(second);
  Pump();
  EXPECT_EQ(pads_.OpenCount(), 1);
  EXPECT_FALSE(pads_.State().Down(PadButton::Start));
  const int again = AttachPad();
  ASSERT_GE(again, 0);
  Pump();
  EXPECT_EQ(pads_.OpenCount(), 2);
}

}  // namespace
