#pragma once
#include <cstdint>

#include "game/game_state.h"
#include "platform/math.h"
#include "player/player_pose.h"
#include "stage/items.h"
#include "stage/walls.h"


// A pick-up's drop shadow, shown a step behind the size the item pass works
// out, and its glow.
struct ItemPicture {
  float shadowScale = 0.0f;
  float glowHalfSize = 0.0f;  // 0: no glow
};

struct WallPicture {
  bool broken = false;
  std::uint8_t piecesShown = 0;  // one bit per piece
  Vec3 pieceOffset[kWallPieceCount];
};

struct LeafPicture {
  float x = 0.0f;
  float y = 0.0f;
  float scale = 0.0f;
  std::int32_t alpha = 0;
};

// What a step leaves to be seen: the values its screens show from before the
// step moved them on (the camera before it turns, a fade's alpha before it
// thins, a burst before it grows), and the state each part was stepped for.
// Only the step writes it; the picture is made from it and the game's records.
struct StepShown {
  GameState cameraState = GameState::Title;  // the state the camera was stepped for
  float titleCameraAngle = 0.0f;
  float introOffset = 0.0f;
  Matrix trailedPlacement;  // the placement the play camera trails

  // Scene
  GameState sceneState = GameState::Title;  // the state the scene is drawn for
  PlayerPose player;
  PlayerPose ghost;  // while the ghost rides
  std::int32_t selectScroll = 0;
  float selectSpin = 0.0f;
  Matrix billboardHeading;  // the heading the billboards face
  ItemPicture miniBalls[kMiniBallCapacity];
  ItemPicture pins[kPinCapacity];
  ItemPicture knives[kKnifeCapacity];
  ItemPicture ballStands[kBallStandCapacity];
  WallPicture walls[kWallCount];
  float standEffectAngle = 0.0f;  // before this step's turns
  float audienceBob[kAudienceCount] = {};

  // Screen layer; -1: not drawn
  bool speedOverlay = false;
  std::int32_t startBannerAlpha = -1;
  std::int32_t goalBannerAlpha = -1;
  std::int32_t veilAlpha = -1;
  std::int32_t sheetAlpha = -1;
  bool leavesShown = false;
  LeafPicture leaves[3];
  GameState screenState = GameState::Title;  // the state whose screen is drawn
  float titleArrowX = 0.0f;
  float titleArrowY = 0.0f;
  float titleUnderY = 0.0f;
  float selectArrowBob = 0.0f;
  std::int32_t newRecordAlpha = 0;
  std::int32_t tallyRows = 0;
  bool tallyPrompt = false;  // the blinking prompt once the tally is added up, in its on phase
};
