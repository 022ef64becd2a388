#pragma once
#include <cstdint>

#include "flow/game_state.h"
#include "platform/math.h"
#include "stage/items.h"
#include "stage/walls.h"

struct CameraMatrices {
  Matrix view;
  Matrix projection;
};

// Where each part of the performer is drawn this frame.
struct PlayerPose {
  Matrix ball;
  Matrix rider;
  Matrix leftArm;
  Matrix rightArm;
  Matrix leftLeg;
  Matrix rightLeg;
  Matrix leftWing;
  Matrix rightWing;
};

// A pick-up's drop shadow, drawn a frame behind the size the item pass works
// out, and its glow.
struct ItemPicture {
  float shadowScale = 0.0f;
  float glowHalfSize = 0.0f;  // 0: no glow
};

struct WallPicture {
  std::int32_t broken = 0;
  std::uint8_t piecesShown = 0;  // one bit per piece
  Vec3 pieceOffset[kWallPieceCount];
};

struct LeafPicture {
  float x = 0.0f;
  float y = 0.0f;
  float scale = 0.0f;
  std::int32_t alpha = 0;
};

// What the update hands to the drawing: the values a frame shows that the
// game records no longer hold once the frame has moved them on (the camera
// before its step, a fade's alpha before it thins, a burst before it grows),
// and the state each part of the picture was chosen by. Drawing reads only
// this and the game's records.
struct FramePicture {
  bool clearTarget = true;  // the intro keeps the back buffer's colour
  GameState sceneState = GameState::Title;  // the state the scene is drawn for
  CameraMatrices camera;

  // Scene
  PlayerPose player;
  std::int32_t selectScroll = 0;
  float selectSpin = 0.0f;
  Matrix billboardHeading;  // the heading the billboards face
  ItemPicture miniBalls[kMiniBallCapacity];
  ItemPicture pins[kPinCapacity];
  ItemPicture knives[kKnifeCapacity];
  ItemPicture ballStands[kBallStandCapacity];
  float audienceBob[kAudienceCount] = {};
  WallPicture walls[kWallCount];
  float standEffectAngle = 0.0f;  // before this frame's turns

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
};
