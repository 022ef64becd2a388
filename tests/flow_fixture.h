#pragma once
#include <vector>

#include "tests/support/headless_game.h"

// Every screen texture gets its own id so a test can tell the draws apart.
inline void AssignScreenTextures(ScreenTextures& t) {
  TextureId next = 101;
  for (TextureId* id :
       {&t.titleTexture, &t.titleUnderlineTexture, &t.whiteOutTexture, &t.arrowLeftTexture,
        &t.arrowRightTexture, &t.stageNameTexture[0], &t.stageNameTexture[1],
        &t.stageNameTexture[2], &t.fastestTimeTexture, &t.highScoreTexture,
        &t.newRecordTexture, &t.clockDigitsTexture, &t.scoreDigitsTexture, &t.blackOutTexture,
        &t.speedLinesTexture, &t.playBarTexture, &t.playBarBackTexture, &t.startTexture, &t.goalTexture,
        &t.resultTexture, &t.timeTexture, &t.miniBallIconTexture, &t.pinIconTexture,
        &t.knifeIconTexture, &t.rowArrowTexture, &t.plusTexture, &t.ruleTexture, &t.scoreTexture,
        &t.leafTexture}) {
    *id = next++;
  }
}

struct FlowGame : HeadlessGame {
  FlowGame() { AssignScreenTextures(game.screenTextures); }

  const ScreenTextures& Textures() const { return game.screenTextures; }

  // Sprite draws of one texture since the calls were last cleared.
  std::vector<DrawCall> Sprites(TextureId texture) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : graphics.calls) {
      if (call.kind == DrawCall::Kind::Sprite && call.texture == texture) found.push_back(call);
    }
    return found;
  }

  // Steps frames until the condition holds; returns how many it took (or limit + 1).
  template <typename Condition>
  int StepUntil(Condition condition, int limit = 2000) {
    for (int frames = 1; frames <= limit; ++frames) {
      StepFrame();
      if (condition()) return frames;
    }
    return limit + 1;
  }
};

inline float SpriteX(const DrawCall& call) { return call.spriteTransform.m[3][0]; }
inline float SpriteY(const DrawCall& call) { return call.spriteTransform.m[3][1]; }
inline int SpriteAlpha(const DrawCall& call) { return static_cast<int>(call.color >> 24); }

inline bool SameRect(const TexelRect& a, const TexelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
