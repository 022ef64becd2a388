/*
 * Checks that a game started with given settings passes them on to the sound buffers and the key
 * labels. The tests change game.settings first and then call StartGame, whose results they read
 * back through the headless audio and system objects.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/apply_settings.h"
#include "app/settings.h"
#include "app/startup.h"
#include "flow/key_help.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// The member order matters: dir is built before the game and destroyed after it. The data files
// are copied in before a test body can call StartGame.
struct SettingsGame : testing::Test {
  SettingsGame() {
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Dereferences what Find returns, so a test asserts that the sound exists first.
  float GainOf(SoundId sound) const { return h.audio.Find(sound)->gain; }

  ScopedDataDir dir;
  HeadlessGame h;
  Game& game = h.game;
};

TEST_F(SettingsGame, VolumesReachEveryBufferOfTheirKind) {
  game.settings.musicVolume = 5;
  game.settings.effectsVolume = 0;
  StartGame(game);
  const SoundSet& s = game.sounds;
  for (SoundId bgm : {s.bgmTitle, s.bgmStageSelect, s.bgmGame, s.bgmResult}) {
    ASSERT_NE(h.audio.Find(bgm), nullptr);
    EXPECT_FLOAT_EQ(GainOf(bgm), VolumeGain(5));
  }
  for (SoundId effect : {s.jumpSound, s.jumpHighSound, s.miniBallSound[0],
                         s.miniBallSound[kMiniBallCapacity - 1], s.pinSound[3], s.knifeSound[6],
                         s.wallBreakSound[kWallCount - 1]}) {
    ASSERT_NE(h.audio.Find(effect), nullptr);
    EXPECT_EQ(GainOf(effect), 0.0f);
  }
  ShutdownGame(game);
}

TEST(VolumeSteps, RunFromSilentToFullGettingLouder) {
  EXPECT_EQ(VolumeGain(0), 0.0f);
  EXPECT_EQ(VolumeGain(kFullVolume), 1.0f);
  for (int v = 1; v <= kFullVolume; ++v) EXPECT_GT(VolumeGain(v), VolumeGain(v - 1)) << v;
  // A drop of 15 dB is a gain of 10^(-15/20), about 0.178.
  EXPECT_NEAR(VolumeGain(5), 0.178f, 0.001f);  // 15 dB down
}

// The system receives the bound text unchanged, while the label is the first name in the comma
// list with its spaces trimmed.
TEST_F(SettingsGame, KeyHelpShowsTheKeysBound) {
  game.settings.keyNames[static_cast<int>(Button::Accelerate)] = " Left Shift , X";
  StartGame(game);
  EXPECT_EQ(h.system.keyNames[static_cast<int>(Key::Z)], " Left Shift , X");
  EXPECT_STREQ(ButtonLabel(game, Button::Accelerate), "Left Shift");
  EXPECT_STREQ(ButtonLabel(game, Button::Jump), "Space");
  ShutdownGame(game);
}

}  // namespace
