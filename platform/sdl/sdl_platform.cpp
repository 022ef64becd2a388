#include "platform/sdl/sdl_platform.h"

// Placeholder until the real devices are written.
struct SdlPlatform::Impl {};
SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() = default;
bool SdlPlatform::Open() { return false; }
Platform SdlPlatform::Services() { return Platform{}; }
void SdlPlatform::Close() {}
