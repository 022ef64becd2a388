#include "flow/frame_driver.h"

// Placeholder until this module is written.
void FrameDriver(Game&) {}
void UpdateState(Game&) {}
void RenderState(Game&) {}
std::uint32_t TimeUntilNextFrame(Game&) { return 16; }
