#include "tools/bot/bot_rig.h"

#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "platform/end_signal.h"

namespace bot {

namespace {
// The bot runs flat out with nothing of its own to save: an end signal ends
// the process at once, between two frames, and cleanly.
void EndIfSignalled() {
  if (!EndSignalled()) return;
  std::fprintf(stderr, "quindle-bot: asked to end\n");
  std::exit(0);
}
}  // namespace

void BootGame(BotRig& rig) {
  EndIfSignalled();
  StartGame(rig.game);
  EndIfSignalled();
  rig.graphics.ClearCalls();
  rig.audio.ClearCalls();
}

void StepFrame(BotRig& rig) {
  EndIfSignalled();
  rig.StepFrame();
  rig.graphics.ClearCalls();
  rig.audio.ClearCalls();
}

void HoldControls(HeadlessSystem& system, const Controls& controls) {
  system.SetKey(Key::Left, controls.left);
  system.SetKey(Key::Right, controls.right);
  system.SetKey(Key::Z, controls.accelerate);
  system.SetKey(Key::Space, controls.jump);
  system.SetKey(Key::Down, controls.turnAbout);
}

}  // namespace bot
