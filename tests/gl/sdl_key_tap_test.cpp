#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"

namespace {

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

void PushKey(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = sym;
  SDL_PushEvent(&event);
}

void Drain(SystemPlatform& system) {
  for (int i = 0; i < 100 && system.PollEvent() != SystemEvent::None; ++i) {
  }
}

}  // namespace

// A key pressed and let go between two frames (a quick tap on a slow frame)
// is held for the one reading after it, and only for that one.
TEST(SdlKeyTap, AKeyTappedBetweenTwoReadingsIsHeldForTheNext) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  SdlPlatform platform;
  ASSERT_TRUE(platform.OpenQuietly());
  SystemPlatform& system = *platform.Services().system;
  Drain(system);
  EXPECT_FALSE(system.KeyDown(Key::Z));
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_z);
  PushKey(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z);
  Drain(system);
  EXPECT_TRUE(system.KeyDown(Key::Z));
  EXPECT_TRUE(system.KeyDown(Key::Z)) << "every key of one reading sees the tap";
  EXPECT_FALSE(system.KeyDown(Key::Space));
  Drain(system);
  EXPECT_FALSE(system.KeyDown(Key::Z));
  platform.Close();
}
