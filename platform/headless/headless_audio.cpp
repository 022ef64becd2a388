/*
 * Models a sound device as a list of buffers plus a trace: a device call on a live buffer changes
 * that buffer's state and, except for gain, is appended to calls. Ids are slot numbers plus one,
 * and slots are flagged dead rather than erased, so an id is never reused. No time passes here: a
 * started sound goes on until Stop or FinishPlaying ends it.
 */
#include "platform/headless/headless_audio.h"

const HeadlessAudio::Buffer* HeadlessAudio::Find(SoundId sound) const {
  if (sound == kNoSound || sound > buffers_.size() || !buffers_[sound - 1].live) return nullptr;
  return &buffers_[sound - 1];
}

HeadlessAudio::Buffer* HeadlessAudio::FindMutable(SoundId sound) {
  return const_cast<Buffer*>(Find(sound));
}

void HeadlessAudio::FinishPlaying(SoundId sound) {
  Buffer* buffer = FindMutable(sound);
  // A looping sound has no end to reach, so it is left playing.
  if (buffer != nullptr && !buffer->looping) {
    buffer->playing = false;
    buffer->position = buffer->bytes;
  }
}

int HeadlessAudio::CountCalls(Call::Op op, SoundId sound) const {
  int count = 0;
  for (const Call& call : calls) count += (call.op == op && call.sound == sound) ? 1 : 0;
  return count;
}

SoundId HeadlessAudio::CreateBuffer(const PcmFormat& format, const std::uint8_t*,
                                    std::size_t bytes) {
  Buffer buffer;
  buffer.live = true;
  buffer.bytes = static_cast<std::uint32_t>(bytes);
  buffer.format = format;
  buffers_.push_back(buffer);
  const SoundId id = static_cast<SoundId>(buffers_.size());
  buffers_.back().dataOwner = id;
  calls.push_back(Call{Call::Op::Create, id, false, buffer.bytes});
  return id;
}

SoundId HeadlessAudio::DuplicateBuffer(SoundId source) {
  const Buffer* original = Find(source);
  if (original == nullptr) return kNoSound;
  Buffer copy;
  copy.live = true;
  copy.bytes = original->bytes;
  copy.format = original->format;
  // Copied from the original rather than set to source, so a copy of a copy names the first
  // buffer: create 1, duplicate it as 2, duplicate 2 as 3, and 3 still has owner 1.
  copy.dataOwner = original->dataOwner;
  // This may move the stored buffers, so original must not be read after it.
  buffers_.push_back(copy);
  const SoundId id = static_cast<SoundId>(buffers_.size());
  calls.push_back(Call{Call::Op::Duplicate, id, false, source});
  return id;
}

void HeadlessAudio::ReleaseBuffer(SoundId sound) {
  Buffer* buffer = FindMutable(sound);
  if (buffer == nullptr) return;
  buffer->live = false;
  calls.push_back(Call{Call::Op::Release, sound, false, 0});
}

void HeadlessAudio::Play(SoundId sound, bool looping) {
  Buffer* buffer = FindMutable(sound);
  if (buffer == nullptr) return;
  calls.push_back(Call{Call::Op::Play, sound, looping, 0});
  // A repeated Play is recorded, but a sound already playing keeps its position and looping flag.
  if (buffer->playing) return;
  buffer->playing = true;
  buffer->looping = looping;
  // A sound that ran out (position 1000 of 1000) starts over; one stopped at 400 resumes there.
  if (buffer->position >= buffer->bytes) buffer->position = 0;
}

void HeadlessAudio::Stop(SoundId sound) {
  Buffer* buffer = FindMutable(sound);
  if (buffer == nullptr) return;
  calls.push_back(Call{Call::Op::Stop, sound, false, 0});
  buffer->playing = false;
}

void HeadlessAudio::SetCurrentPosition(SoundId sound, std::uint32_t byteOffset) {
  Buffer* buffer = FindMutable(sound);
  if (buffer == nullptr) return;
  calls.push_back(Call{Call::Op::SetPosition, sound, false, byteOffset});
  buffer->position = byteOffset;
}

std::uint32_t HeadlessAudio::GetStatus(SoundId sound) {
  const Buffer* buffer = Find(sound);
  if (buffer == nullptr) return 0;
  calls.push_back(Call{Call::Op::GetStatus, sound, false, 0});
  return buffer->playing ? kSoundStatusPlaying : 0;
}

void HeadlessAudio::SetGain(SoundId sound, float gain) {
  if (Buffer* buffer = FindMutable(sound)) buffer->gain = gain;
}
