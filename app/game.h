#pragma once
#include <cstdint>
#include <string>

#include "app/records_location.h"
#include "app/settings.h"
#include "assets/mesh_set.h"
#include "assets/texture_set.h"
#include "audio/sound_set.h"
#include "flow/flow_state.h"
#include "flow/frame_picture.h"
#include "flow/input.h"
#include "flow/notice.h"
#include "flow/run_replay.h"
#include "flow/panel_state.h"
#include "flow/screen_state.h"
#include "flow/step_shown.h"
#include "platform/files_ahead.h"
#include "platform/platform.h"
#include "player/ghost.h"
#include "player/player.h"
#include "records/score_table.h"
#include "stage/items.h"
#include "stage/scenery_state.h"
#include "stage/sign_state.h"
#include "stage/walls.h"

// The pseudo-random generator the falling leaves draw from: 0..32767 per call.
struct RandomGenerator {
  std::uint32_t state = 1;
};
void SeedRandom(RandomGenerator& random, std::uint32_t seed);
std::int32_t NextRandom(RandomGenerator& random);

// The whole game: every record lives here, so a test can build a fresh game
// on the headless platform and step it frame by frame.
struct Game {
  explicit Game(const Platform& platform) : platform(platform) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Drawing on the device changes nothing of the game, so const code may draw.
  GraphicsDevice& Graphics() const { return *platform.graphics; }
  AudioDevice& Audio() { return *platform.audio; }
  SystemPlatform& System() { return *platform.system; }

  Platform platform;

  Settings settings;  // from the settings file and the command line, fixed for the run
  InputRecord input;  // this frame's controls; no rule reads a device
  ControlState controls;
  // What the drawing shows. Only AdvancePicture writes it, handed the picture
  // beside a const game; no rule reads it.
  FramePicture picture;
  StepShown shown;  // what the last step left to be seen
  StepShown previousShown;  // what the step before it left, for frames between the two
  FlowState flow;
  PanelState panels;  // the pause panel and the quit question
  ScreenState screen;
  RaceClock clock;
  ScoreTable scores;
  RecordsLocation recordsLocation;
  std::string screenshotFolder;  // empty: screenshots cannot be saved
  NoticeState notice;
  Player player;
  PlayerExtras playerExtras;
  ItemSet items;
  WallSet walls;
  SignState signs;
  SceneryState scenery;
  MeshSet meshes;
  WorldTextures worldTextures;
  ScreenTextures screenTextures;
  PanelTextures panelTextures;
  SoundSet sounds;
  RandomGenerator random;
  ReplayState replay;
  GhostRider ghost;
  // The start-up's files, read while the window came up; only during StartGame.
  FilesAhead* filesAhead = nullptr;
};
