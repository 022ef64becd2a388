/*
 * Gathers a frame's draws into flat arrays, folding neighbouring draws of equal state into one
 * command. Clear empties the arrays but keeps the capacity Reserve gave them. AddDraw checks no
 * limit itself, so RoomFor has to be asked first.
 */
#include "platform/sdl/gl_recorded_frame.h"

bool SameStates(const RenderStates& a, const RenderStates& b) {
  return a.zEnable == b.zEnable && a.zWriteEnable == b.zWriteEnable &&
         a.alphaBlendEnable == b.alphaBlendEnable && a.srcBlend == b.srcBlend &&
         a.destBlend == b.destBlend && a.cullMode == b.cullMode && a.lighting == b.lighting;
}

void RecordedFrame::Reserve() {
  commands.reserve(kMaxCommands);
  draws.reserve(kMaxDraws);
  records.reserve(kMaxDraws);
  quadVertices.reserve(4 * kMaxQuads);
}

void RecordedFrame::Clear() {
  commands.clear();
  draws.clear();
  records.clear();
  quadVertices.clear();
}

bool RecordedFrame::RoomFor(std::size_t moreDraws, std::size_t moreQuads) const {
  // One command must be free even if the draw would join the last one, since a state change opens
  // a new one.
  return draws.size() + moreDraws <= kMaxDraws &&
         quadVertices.size() + 4 * moreQuads <= 4 * kMaxQuads && commands.size() < kMaxCommands;
}

void RecordedFrame::AddDraw(const BatchState& batch, const RecordedDraw& draw,
                            const DrawRecord& record) {
  const bool sameBatch = !commands.empty() && commands.back().kind == CommandKind::Draws &&
                         SameStates(commands.back().batch.states, batch.states) &&
                         commands.back().batch.texture == batch.texture &&
                         commands.back().batch.clampSampler == batch.clampSampler;
  if (!sameBatch) {
    commands.emplace_back();
    commands.back().kind = CommandKind::Draws;
    commands.back().batch = batch;
    // Taken before the push below: with 5 draws held, the new run starts at index 5.
    commands.back().firstDraw = static_cast<std::uint32_t>(draws.size());
  }
  ++commands.back().drawCount;
  draws.push_back(draw);
  records.push_back(record);
}
