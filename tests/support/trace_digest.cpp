/*
 * Folds recorded graphics and audio calls into one 64-bit value, so that two runs can be compared
 * by a short hex string. The typed adders all end in AddWord, which mixes each word into the state
 * left by the words before it. Equal digests therefore call for the same fields in the same order,
 * and moving or adding a field changes every digest that includes it. The frame count is kept
 * apart and does not enter the hash.
 */
#include "tests/support/trace_digest.h"

#include <cstdio>
#include <cstring>

void TraceDigest::AddWord(std::uint64_t word) {
  // A multiply-xorshift mix per word: fast, and order matters.
  hash_ ^= word + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2);
  hash_ *= 0xff51afd7ed558ccdull;
  // Multiplying carries changes only towards the high bits; this brings them back down to the low
  // ones.
  hash_ ^= hash_ >> 33;
}

void TraceDigest::AddBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The length goes in first, so "ab" then "c" differs from "a" then "bc".
  AddWord(size);
  for (std::size_t i = 0; i < size; ++i) AddWord(bytes[i]);
}

void TraceDigest::AddFloat(float value) {
  std::uint32_t bits = 0;
  // The bit pattern is hashed, not the number: 0.0f and -0.0f compare equal but give different
  // digests.
  std::memcpy(&bits, &value, sizeof bits);
  AddWord(bits);
}

void TraceDigest::AddMatrix(const Matrix& matrix) {
  for (const auto& row : matrix.m) {
    for (const float value : row) AddFloat(value);
  }
}

void TraceDigest::AddColor(const ColorValue& color) {
  AddFloat(color.r);
  AddFloat(color.g);
  AddFloat(color.b);
  AddFloat(color.a);
}

void TraceDigest::AddDrawCall(const DrawCall& call) {
  AddInt(static_cast<int>(call.kind));
  AddInt(static_cast<int>(call.target));
  const RenderStates& s = call.states;
  AddInt(s.zEnable);
  AddInt(s.zWriteEnable);
  AddInt(s.alphaBlendEnable);
  AddInt(static_cast<int>(s.srcBlend));
  AddInt(static_cast<int>(s.destBlend));
  AddInt(static_cast<int>(s.cullMode));
  AddInt(s.lighting);
  // Only the fields that belong to the kind are hashed.
  switch (call.kind) {
    case DrawCall::Kind::Clear:
      AddInt(call.clearTarget);
      AddInt(call.clearDepth);
      AddInt(call.clearColor);
      break;
    case DrawCall::Kind::MeshSubset:
      AddMatrix(call.world);
      AddMatrix(call.view);
      AddMatrix(call.projection);
      AddInt(call.texture);
      AddColor(call.material.diffuse);
      AddColor(call.material.ambient);
      AddColor(call.material.specular);
      AddColor(call.material.emissive);
      AddFloat(call.material.power);
      AddInt(call.mesh);
      AddInt(call.subset);
      break;
    case DrawCall::Kind::Quad:
      AddMatrix(call.world);
      AddMatrix(call.view);
      AddMatrix(call.projection);
      AddInt(call.texture);
      for (const SignVertex& v : call.quad) {
        AddFloat(v.x);
        AddFloat(v.y);
        AddFloat(v.z);
        AddInt(v.color);
        AddFloat(v.u);
        AddFloat(v.v);
      }
      break;
    case DrawCall::Kind::Sprite:
      AddMatrix(call.spriteTransform);
      AddInt(call.texture);
      AddInt(call.source.left);
      AddInt(call.source.top);
      AddInt(call.source.right);
      AddInt(call.source.bottom);
      AddFloat(call.center.x);
      AddFloat(call.center.y);
      AddFloat(call.center.z);
      AddInt(call.color);
      break;
  }
}

void TraceDigest::AddSoundCall(const HeadlessAudio::Call& call) {
  AddInt(static_cast<int>(call.op));
  AddInt(call.sound);
  AddInt(call.looping);
  AddInt(call.value);
}

std::string TraceDigest::Hex() const {
  // Sixteen hex digits, zero-padded, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}
