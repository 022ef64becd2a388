/*
 * Checks the flat byte message that carries a MeshData between processes. Encode sizes a buffer
 * with MeshMessageBytes and lets EncodeMeshMessage fill it; DecodeMeshMessage must rebuild the
 * same mesh or refuse the bytes. The refusal test starts from one good message and damages a
 * single field per case, at offsets that hold only for the mesh of TwoTriangles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/mesh_message.h"

namespace {

MeshData TwoTriangles() {
  MeshData data;
  data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  data.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  data.texCoords = {0, 0, 1, 0, 0, 1, 1, 1};
  data.indices = {0, 1, 2, 1, 3, 2};
  // The two subsets split the six indices between them, 0 to 2 and 3 to 5.
  MeshSubset first;
  first.material.diffuse = ColorValue{1, 0, 0, 1};
  first.textureFile = "data/img/a.png";
  first.indexCount = 3;
  MeshSubset second;
  second.firstIndex = 3;
  second.indexCount = 3;
  data.subsets = {first, second};
  return data;
}

std::string Encode(const MeshData& data) {
  std::string bytes(MeshMessageBytes(data), '\0');
  EncodeMeshMessage(data, bytes.data());
  return bytes;
}

// Byte offsets of fields in the message of TwoTriangles.
constexpr std::size_t kIndexCountAt = 8;
// A 16-byte header, then four positions and four normals of 12 bytes and four UV pairs of 8, which
// puts the indices at 144. Changing the vertex count of TwoTriangles moves this and the offsets
// built on it.
constexpr std::size_t kIndicesAt = 16 + 4 * 12 + 4 * 12 + 8 * 4;
constexpr std::size_t kFirstSubsetAt = kIndicesAt + 6 * 4;
constexpr std::size_t kFirstIndexAt = kFirstSubsetAt + sizeof(Material);

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

}  // namespace

TEST(MeshMessage, RoundTripKeepsEverything) {
  const MeshData data = TwoTriangles();
  const std::string bytes = Encode(data);
  MeshData back;
  ASSERT_TRUE(DecodeMeshMessage(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back.indices, data.indices);
  EXPECT_EQ(back.texCoords, data.texCoords);
  ASSERT_EQ(back.positions.size(), 4u);
  EXPECT_EQ(back.positions[3].y, 1.0f);
  ASSERT_EQ(back.subsets.size(), 2u);
  EXPECT_EQ(back.subsets[0].textureFile, "data/img/a.png");
  EXPECT_EQ(back.subsets[0].material.diffuse.r, 1.0f);
  EXPECT_EQ(back.subsets[1].firstIndex, 3u);
}

// What a child with a corrupted heap might send: nothing of it gets through.
TEST(MeshMessage, InconsistentMessagesAreRefused) {
  const std::string good = Encode(TwoTriangles());
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string indexOutOfRange = good;
  // Overwrites the second index. With four vertices the highest valid index is 3.
  PutU32(indexOutOfRange, kIndicesAt + 4, 4);
  std::string lyingCount = good;
  // At four bytes an index, this count needs more bytes than 32 bits can express, so a size worked
  // out in 32 bits would wrap.
  PutU32(lyingCount, kIndexCountAt, 0x7FFFFFF8u);
  std::string subsetPastTheEnd = good;
  // Starting at 6 with a count of 3 would end at 9, past the six indices.
  PutU32(subsetPastTheEnd, kFirstIndexAt, 6);
  std::string wrappingSubset = good;
  // 0xFFFFFFFD + 3 is 0 in 32 bits, so a check on the plain sum would let this start through.
  PutU32(wrappingSubset, kFirstIndexAt, 0xFFFFFFFDu);
  std::string badMagic = good;
  badMagic[0] ^= 1;
  const Case cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 1)},
      {"trailing byte", good + "x"},
      {"bad magic", badMagic},
      {"index out of range", indexOutOfRange},
      {"count larger than the message", lyingCount},
      {"subset past the indices", subsetPastTheEnd},
      {"subset start that wraps", wrappingSubset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData out;
    // Shows that a refused message also clears what the caller had in the mesh.
    out.positions.push_back({1, 2, 3});
    EXPECT_FALSE(DecodeMeshMessage(c.bytes.data(), c.bytes.size(), out));
    EXPECT_TRUE(out.positions.empty());
  }
}
