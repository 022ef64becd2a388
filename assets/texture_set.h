#pragma once
#include "platform/graphics_types.h"

// Images drawn on quads in the 3D scene.
struct WorldTextures {
  TextureId startYellowTexture = kNoTexture;
  TextureId upTexture = kNoTexture;
  TextureId shadowTexture = kNoTexture;
  TextureId itemEffectTexture[3] = {};
  TextureId humanTexture = kNoTexture;
};

// Images drawn with the sprite by the screen layer.
struct ScreenTextures {
  TextureId titleTexture = kNoTexture;
  TextureId underTexture = kNoTexture;
  TextureId whiteOutTexture = kNoTexture;
  TextureId ssLeftTexture = kNoTexture;
  TextureId ssRightTexture = kNoTexture;
  TextureId stageNameTexture[3] = {};
  TextureId fastestTimeTexture = kNoTexture;
  TextureId highScoreTexture = kNoTexture;
  TextureId newRecordTexture = kNoTexture;
  TextureId numTexture = kNoTexture;
  TextureId scoreNumTexture = kNoTexture;
  TextureId blackOutTexture = kNoTexture;
  TextureId dashTexture = kNoTexture;
  TextureId uiTexture = kNoTexture;
  TextureId uiBackTexture = kNoTexture;
  TextureId startTexture = kNoTexture;
  TextureId goalTexture = kNoTexture;
  TextureId resultTexture = kNoTexture;
  TextureId timeTexture = kNoTexture;
  TextureId miniBallIconTexture = kNoTexture;
  TextureId pinIconTexture = kNoTexture;
  TextureId knifeIconTexture = kNoTexture;
  TextureId rightTexture = kNoTexture;
  TextureId plusTexture = kNoTexture;
  TextureId lineTexture = kNoTexture;
  TextureId scoreTexture = kNoTexture;
  TextureId leafTexture = kNoTexture;
};

// Images of the in-game panels: the pause panel and the quit question.
struct PanelTextures {
  TextureId frameTexture = kNoTexture;         // the panel's frame, 512 x 512
  TextureId quitQuestionTexture = kNoTexture;  // the question's text, 512 x 160
  TextureId lettersTexture = kNoTexture;       // printable ASCII, 16 letters a row
};
