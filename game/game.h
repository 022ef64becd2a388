#pragma once
#include <functional>
#include <string>

#include "assets/mesh_set.h"
#include "assets/texture_set.h"
#include "audio/sound_set.h"
#include "game/control_state.h"
#include "game/flow_state.h"
#include "game/frame_picture.h"
#include "game/notice_state.h"
#include "game/panel_state.h"
#include "game/random.h"
#include "game/replay_state.h"
#include "game/screen_state.h"
#include "game/settings.h"
#include "game/split_state.h"
#include "game/step_shown.h"
#include "platform/files_ahead.h"
#include "platform/platform.h"
#include "player/ghost.h"
#include "player/input_record.h"
#include "player/player.h"
#include "records/records_location.h"
#include "records/score_table.h"
#include "stage/items.h"
#include "stage/scenery_state.h"
#include "stage/sign_state.h"
#include "stage/walls.h"

struct Game;
// What the options screen needs of the layers above the game's records: set
// at start-up; a null hook does nothing.
struct SettingsHooks {
  void (*applyVolumes)(Game& game) = nullptr;
  void (*applyControls)(Game& game) = nullptr;
  // Stores in the file at path the lines of after that differ from before;
  // false (logged) when it cannot.
  bool (*storeChanged)(const std::string& path, const Settings& before, const Settings& after) = nullptr;
  // Hands the window and the graphics device the display settings of
  // game.settings; called once on leaving the screen when one of them
  // changed. It holds the real platform it reaches, so it is more than a
  // plain function.
  std::function<void(Game& game)> applyDisplay;
};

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

  Settings settings;  // from the settings file and the command line, the options screen changes them
  // Writes one key back to the settings file; set at start-up, null: nothing is kept.
  SettingKeeper keepSetting = nullptr;
  SettingsHooks settingsHooks;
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
  SplitState splits;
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
