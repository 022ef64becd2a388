#pragma once
#include "platform/graphics_types.h"

// Images drawn on quads in the 3D scene.
struct WorldTextures {
  TextureId startSignTexture = kNoTexture;
  TextureId arrowSignTexture = kNoTexture;
  TextureId shadowTexture = kNoTexture;
  TextureId itemEffectTexture[3] = {};
  TextureId audienceTexture = kNoTexture;
  TextureId splitBannerTexture = kNoTexture;
};

// Images drawn with the sprite by the screen layer.
struct ScreenTextures {
  TextureId titleTexture = kNoTexture;
  TextureId titleUnderlineTexture = kNoTexture;
  TextureId whiteOutTexture = kNoTexture;
  TextureId arrowLeftTexture = kNoTexture;
  TextureId arrowRightTexture = kNoTexture;
  TextureId stageNameTexture[3] = {};
  TextureId fastestTimeTexture = kNoTexture;
  TextureId highScoreTexture = kNoTexture;
  TextureId newRecordTexture = kNoTexture;
  TextureId clockDigitsTexture = kNoTexture;
  TextureId scoreDigitsTexture = kNoTexture;
  TextureId blackOutTexture = kNoTexture;
  TextureId speedLinesTexture = kNoTexture;
  TextureId playBarTexture = kNoTexture;
  TextureId playBarBackTexture = kNoTexture;
  TextureId startTexture = kNoTexture;
  TextureId goalTexture = kNoTexture;
  TextureId resultTexture = kNoTexture;
  TextureId timeTexture = kNoTexture;
  TextureId miniBallIconTexture = kNoTexture;
  TextureId pinIconTexture = kNoTexture;
  TextureId knifeIconTexture = kNoTexture;
  TextureId rowArrowTexture = kNoTexture;
  TextureId plusTexture = kNoTexture;
  TextureId ruleTexture = kNoTexture;
  TextureId scoreTexture = kNoTexture;
  TextureId leafTexture = kNoTexture;
};

// Images of the in-game panels: the pause panel and the quit question.
struct PanelTextures {
  TextureId frameTexture = kNoTexture;         // the panel's frame, 512 x 512
  TextureId quitQuestionTexture = kNoTexture;  // the question's text, 512 x 160
  TextureId lettersTexture = kNoTexture;       // printable ASCII, 16 letters a row
};
