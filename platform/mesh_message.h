#pragma once
#include <cstddef>

#include "platform/mesh_data.h"

// The converted arrays of one mesh as bytes, for handing from the importing
// child process to the game. The reader trusts nothing: a child whose memory
// a hostile file corrupted may send anything.
constexpr std::size_t kMaxMeshMessageBytes = std::size_t{128} << 20;

std::size_t MeshMessageBytes(const MeshData& data);
// Writes MeshMessageBytes(data) bytes to out.
void EncodeMeshMessage(const MeshData& data, char* out);
// False (out empty) unless the bytes are one whole, consistent mesh: every
// index within the positions, every subset within the indices. Reads every
// byte exactly once, so bytes that change while it runs cannot slip past a check.
bool DecodeMeshMessage(const char* bytes, std::size_t size, MeshData& out);
