/*
 * Makes and deletes the GL storage of the back buffer or the scene target, chooses the scene
 * target's size, and compares the window's own framebuffer with the formats used here.
 * MakeTargetStorage creates the resolve buffer if needed, then colour, depth and the framebuffer
 * joining them, clears it, and judges success once at the end. A failure goes through
 * ReleaseTargetStorage, so the two have to agree on what each name refers to. The target's width
 * and height must be set before its storage is made.
 */
#include "platform/sdl/gl_render_targets.h"

#include <cstdio>
#include <string>

#include "platform/graphics_types.h"
#include "platform/log.h"

bool MakeTargetStorage(GlTarget& target, bool back, int samples, GlResolveBuffer& resolved) {
  // Only this target's own errors count.
  for (int i = 0; i < 8; ++i) {
    // The count is bounded so that the loop ends even if glGetError keeps answering with an error.
    if (glGetError() == GL_NO_ERROR) break;
  }
  // Starts as complete so that, with no resolve buffer, the check of the main framebuffer alone
  // decides.
  GLenum status = GL_FRAMEBUFFER_COMPLETE;
  if (back && samples > 1) {
    // The multisampled picture is resolved here before it is shown or read.
    glGenRenderbuffers(1, &resolved.color);
    glBindRenderbuffer(GL_RENDERBUFFER, resolved.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target.width, target.height);
    glGenFramebuffers(1, &resolved.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved.color);
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  }
  if (back) {
    glGenRenderbuffers(1, &target.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, target.width,
                                     target.height);
  } else {
    // The scene target is a texture the sprite can draw.
    glGenTextures(1, &target.colorBuffer);
    glBindTexture(GL_TEXTURE_2D, target.colorBuffer);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists. With GL's default maximum level and mipmapping filter the texture would
    // be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  glGenRenderbuffers(1, &target.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
  // Zero samples gives plain storage to match the scene texture; attachments with differing sample
  // counts make a framebuffer incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, back ? samples : 0, GL_DEPTH_COMPONENT24,
                                   target.width, target.height);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  if (back) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.colorBuffer);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colorBuffer,
                           0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            target.depthBuffer);
  // A bad status from the resolve framebuffer is kept rather than overwritten by a good one here.
  if (status == GL_FRAMEBUFFER_COMPLETE) status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Black and far, as a frame that builds on an undrawn target finds it.
  // The scissor is off outside clears; depth writes may be off just now.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // GL holds an error until it is read, so this one call also catches a storage call above that
  // ran out of memory.
  const GLenum error = glGetError();
  if (status == GL_FRAMEBUFFER_COMPLETE && error == GL_NO_ERROR) {
    return true;
  }
  char reason[64];
  std::snprintf(reason, sizeof reason, error != GL_NO_ERROR ? "GL error 0x%04x" : "status 0x%04x",
                error != GL_NO_ERROR ? error : status);
  LogLine(std::string("cannot make the ") + (back ? "back buffer" : "scene target") + " (" +
          std::to_string(target.width) + " x " + std::to_string(target.height) + "): " + reason +
          "; nothing more is drawn");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ReleaseTargetStorage(target, back, resolved);
  return false;
}

void ReleaseTargetStorage(GlTarget& target, bool back, GlResolveBuffer& resolved) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &target.depthBuffer);
  // Needs the same flag as at creation: renderbuffer and texture names are separate sets, so the
  // wrong delete call could hit an unrelated object.
  if (back) {
    glDeleteRenderbuffers(1, &target.colorBuffer);
    glDeleteFramebuffers(1, &resolved.framebuffer);
    glDeleteRenderbuffers(1, &resolved.color);
    resolved.framebuffer = 0;
    resolved.color = 0;
  } else {
    glDeleteTextures(1, &target.colorBuffer);
  }
  // GL's delete calls ignore the name 0, so releasing a target twice does nothing the second time.
  target.framebuffer = 0;
  target.colorBuffer = 0;
  target.depthBuffer = 0;
}

void SizeSceneTarget(GlTarget& scene, int backWidth, int backHeight) {
  // Each side is chosen on its own: with the 1024 x 512 minimum, a back buffer of 800 x 600 gives
  // 1024 x 600.
  scene.width = backWidth > kSceneTargetWidth ? backWidth : kSceneTargetWidth;
  scene.height = backHeight > kSceneTargetHeight ? backHeight : kSceneTargetHeight;
}

bool WindowBufferLikeOurs() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const auto attachment = [](GLenum buffer, GLenum property) {
    // A query that fails leaves this 0, which equals GL_NONE and none of the sizes wanted, so it
    // counts as a mismatch.
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, buffer, property, &value);
    return value;
  };
  // The object types come first so that a missing buffer ends the chain before its sizes are asked
  // for.
  const bool same =
      attachment(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
      attachment(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
      attachment(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
      attachment(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
      attachment(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8 &&
      attachment(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24 &&
      attachment(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_UNSIGNED_NORMALIZED;
  glGetError();  // a window without some buffer answers with an error
  return same;
}
