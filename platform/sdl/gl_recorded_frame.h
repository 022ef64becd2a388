#pragma once
// A frame's draws as recorded, before any of it goes to GL: plain records
// that the planner (gl_draw_plan.h) reads and the device sends.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics_types.h"

struct Box {
  float lo[3] = {0, 0, 0};
  float hi[3] = {0, 0, 0};
};

// Pixels in GL window coordinates: [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

// What one draw needs of the state, read by the shader from a buffer texture.
// Unlit draws use only the transform.
struct DrawRecord {
  float worldViewProjection[16];
  float towardLight[4];  // the reversed light direction in object space
  float litDiffuse[4];   // light colour times diffuse; alpha: the diffuse alpha
  float emissive[4];
};
// Texels of one record in the shader's buffer texture (four floats each).
constexpr int kRecordTexels = sizeof(DrawRecord) / 16;
static_assert(sizeof(DrawRecord) == kRecordTexels * 16);

struct QuadVertex {
  float x, y, z;
  std::uint32_t color;
  float u, v;
  std::int32_t record;
};
static_assert(sizeof(QuadVertex) == 28);

// The state a run of recorded draws shares.
struct BatchState {
  RenderStates states;
  TextureId texture = kNoTexture;
  bool clampSampler = false;
};

// One recorded draw; its record has the same index.
struct RecordedDraw {
  MeshId mesh = kNoMesh;  // kNoMesh: a quad
  std::uint32_t subset = 0;
  std::uint32_t quad = 0;
};

enum class CommandKind { Clear, Target, Viewport, Draws };
struct Command {
  CommandKind kind = CommandKind::Draws;
  bool clearTarget = false;
  bool clearDepth = false;
  std::uint32_t clearColor = 0;
  float clearDepthValue = 1.0f;
  RenderTarget target = RenderTarget::BackBuffer;
  Viewport viewport;
  BatchState batch;
  std::uint32_t firstDraw = 0;
  std::uint32_t drawCount = 0;
};

bool SameStates(const RenderStates& a, const RenderStates& b);

// The frame so far, not yet sent. Capacities are fixed at creation; when
// one is full, what is recorded is sent early.
struct RecordedFrame {
  // Far more than a frame holds.
  static constexpr std::size_t kMaxDraws = 4096;
  static constexpr std::size_t kMaxQuads = 4096;
  static constexpr std::size_t kMaxCommands = 2048;

  std::vector<Command> commands;
  std::vector<RecordedDraw> draws;
  std::vector<DrawRecord> records;
  std::vector<QuadVertex> quadVertices;

  void Reserve();
  void Clear();
  bool RoomFor(std::size_t moreDraws, std::size_t moreQuads) const;
  bool CommandsFull() const { return commands.size() >= kMaxCommands; }
  // Adds a draw to the last command when it shares its batch, else to a new one.
  // Needs room for one command and one draw.
  void AddDraw(const BatchState& batch, const RecordedDraw& draw, const DrawRecord& record);
};
