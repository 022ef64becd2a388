#include "app/message_loop.h"
#include "app/startup.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  SdlPlatform platform;
  if (!platform.Open()) return 0;
  {
    Game game(platform.Services());
    StartGame(game);
    RunMessageLoop(game);
    ShutdownGame(game);
  }
  platform.Close();
  return 0;
}
