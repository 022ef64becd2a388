#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "flow/frame_driver.h"
#include "tests/support/headless_game.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

// Counts every allocation of this test program while counting is switched on.
namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocationCount{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot see that they belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (countingAllocations.load(std::memory_order_relaxed)) ++allocationCount;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
// The no-throw form too (std::stable_sort's buffer): otherwise it would come
// from a sanitizer's own allocator and be freed by the free() above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countingAllocations.load(std::memory_order_relaxed)) ++allocationCount;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

// A whole ride of the third stage, every pick-up, stand, sign and billboard
// included, allocates nothing once it is under way: neither the steps nor
// the frames a faster display draws between them.
TEST(FrameAllocation, PlayFramesAllocateNothing) {
  ScopedDataDir dir;
  std::filesystem::copy(std::filesystem::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing);
  std::vector<bot::Waypoint> route;
  ASSERT_TRUE(bot::RouteForStage(3, route));
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  bot::PlayOptions options;
  int frames = 0;
  long allocatedWhilePlaying = 0;
  options.onPlayFrame = [&](const Game&, const bot::Controls&) {
    countingAllocations = false;
    if (++frames > 30) allocatedWhilePlaying += allocationCount.exchange(0);
    allocationCount = 0;
    countingAllocations = true;
    AdvancePicture(rig->game, rig->game.picture, 0.5f);
    DrawFrame(rig->game);
  };
  const bot::RunReport report = bot::PlayStage(*rig, 3, route, options);
  countingAllocations = false;
  ASSERT_TRUE(report.goal);
  EXPECT_GT(frames, 1000);
  EXPECT_EQ(allocatedWhilePlaying, 0);
}
