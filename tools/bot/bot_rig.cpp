#include "tools/bot/bot_rig.h"

#include "app/startup.h"

namespace bot {

void BootGame(BotRig& rig) {
  StartGame(rig.game);
  rig.graphics.ClearCalls();
  rig.audio.ClearCalls();
}

void StepFrame(BotRig& rig) {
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
