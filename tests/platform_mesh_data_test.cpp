/*
 * Checks that LoadMeshData gives the same mesh from text, binary and compressed .x files, and an
 * empty one from anything it cannot read. One fixture is written out in all three forms: BinaryX
 * builds the token stream, BinaryMesh puts a header before it and CompressedMesh wraps it in an
 * MSZIP block. The tests write these bytes into a temporary data folder, load them by path and
 * compare by file corner, so they do not depend on how the loader numbers its vertices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mesh_data.h"
#include "tests/support/headless_game.h"

namespace {

// The fixture: five corners, a quad (material 1) and a triangle (material 0),
// and a third material that no face uses.
const Vec3 kCorners[5] = {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}, {2, 2, 5}};
// No two corners share a pair, so a coordinate attached to the wrong corner shows.
const float kUv[5][2] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}, {0.9f, 1.0f}};

// Must describe the same mesh as BinaryBody, since one set of expectations serves both. The faces
// use material 1 first and then 0, so the loader's subset order differs from the file's face
// order.
const char kTextMesh[] = R"(xof 0302txt 0032
Mesh Fixture {
 5;
 0.0;0.0;1.0;,
 1.0;0.0;2.0;,
 1.0;1.0;3.0;,
 0.0;1.0;4.0;,
 2.0;2.0;5.0;;
 2;
 4;0,1,2,3;,
 3;1,4,2;;
 MeshMaterialList {
  3;
  2;
  1,
  0;;
  Material {
   1.0;0.0;0.0;0.5;;
   20.0;
   0.1;0.2;0.3;;
   0.4;0.5;0.6;;
   TextureFilename {
    "data/img/tex_a.png";
   }
  }
  Material {
   0.0;1.0;0.0;1.0;;
   5.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
  }
  Material {
   0.0;0.0;1.0;1.0;;
   2.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
  }
 }
 MeshTextureCoords {
  5;
  0.1;0.2;,
  0.3;0.4;,
  0.5;0.6;,
  0.7;0.8;,
  0.9;1.0;;
 }
}
)";

// Token stream of the binary .x form.
class BinaryX {
 public:
  // Copies the host's bytes, so the stream is little-endian, as the format needs, only on a
  // little-endian machine.
  void Word(std::uint16_t w) { Raw(&w, 2); }
  void Dword(std::uint32_t d) { Raw(&d, 4); }
  void Name(const std::string& name) {
    Word(0x01);
    Dword(static_cast<std::uint32_t>(name.size()));
    bytes += name;
  }
  void String(const std::string& text) {
    Word(0x02);
    Dword(static_cast<std::uint32_t>(text.size()));
    bytes += text;
    Word(0x14);  // closing semicolon
  }
  void Ints(const std::vector<std::uint32_t>& values) {
    Word(0x06);
    Dword(static_cast<std::uint32_t>(values.size()));
    for (std::uint32_t v : values) Dword(v);
  }
  void Floats(const std::vector<float>& values) {
    Word(0x07);
    Dword(static_cast<std::uint32_t>(values.size()));
    for (float v : values) Raw(&v, 4);
  }
  void Open() { Word(0x0a); }
  void Close() { Word(0x0b); }
  // The eleven values are diffuse RGBA, power, specular RGB and emissive RGB, in the order the
  // text form writes them.
  void Material(const std::vector<float>& values, const std::string& texture) {
    Name("Material");
    Open();
    Floats(values);
    if (!texture.empty()) {
      Name("TextureFilename");
      Open();
      String(texture);
      Close();
    }
    Close();
  }

  std::string bytes;

 private:
  void Raw(const void* data, std::size_t size) {
    bytes.append(static_cast<const char*>(data), size);
  }
};

std::string BinaryBody() {
  BinaryX x;
  x.Name("Mesh");
  x.Name("Fixture");
  x.Open();
  x.Ints({5});
  x.Floats({0, 0, 1, 1, 0, 2, 1, 1, 3, 0, 1, 4, 2, 2, 5});
  // One integer list holds the face count and then each face with its size in front: 2 faces, 4
  // corners 0 1 2 3, 3 corners 1 4 2.
  x.Ints({2, 4, 0, 1, 2, 3, 3, 1, 4, 2});
  x.Name("MeshMaterialList");
  x.Open();
  // Three materials, two faces, then the material of each face: the quad has 1, the triangle 0.
  x.Ints({3, 2, 1, 0});
  x.Material({1, 0, 0, 0.5f, 20, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, "data/img/tex_a.png");
  x.Material({0, 1, 0, 1, 5, 0, 0, 0, 0, 0, 0}, "");
  x.Material({0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0}, "");
  x.Close();
  x.Name("MeshTextureCoords");
  x.Open();
  x.Ints({5});
  x.Floats({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f});
  x.Close();
  x.Close();
  return x.bytes;
}

std::string BinaryMesh() { return "xof 0302bin 0032" + BinaryBody(); }

// MSZIP: total size, then per block its unpacked size, its packed size
// (counting the "CK" mark), "CK" and a deflate stream, here one stored block.
std::string CompressedMesh() {
  const std::string body = BinaryBody();
  BinaryX x;
  // The total counts the 16-byte file header as well as the unpacked body.
  x.Dword(static_cast<std::uint32_t>(16 + body.size()));
  x.Word(static_cast<std::uint16_t>(body.size()));
  // 2 bytes for "CK" and 5 for the stored block's header: one flag byte, the length and its
  // complement. The body has to fit the 16-bit length fields.
  x.Word(static_cast<std::uint16_t>(2 + 5 + body.size()));
  x.bytes += "CK";
  x.bytes += '\x01';  // final block, stored
  x.Word(static_cast<std::uint16_t>(body.size()));
  // Deflate repeats a stored block's length as its one's complement; a mismatch makes the stream
  // invalid.
  x.Word(static_cast<std::uint16_t>(~body.size()));
  x.bytes += body;
  return "xof 0302bzip0032" + x.bytes;
}

Vec3 Corner(const MeshData& mesh, std::uint32_t index) { return mesh.positions[mesh.indices[index]]; }

// Compares the vertex behind one entry of the index list with a corner of the file, going through
// the index so that vertices may be split or reordered.
void ExpectCorner(const MeshData& mesh, std::uint32_t index, int fileCorner) {
  SCOPED_TRACE(testing::Message() << "index " << index << " file corner " << fileCorner);
  const Vec3 p = Corner(mesh, index);
  // Exactly as written: no mirrored z, no rounding.
  EXPECT_EQ(p.x, kCorners[fileCorner].x);
  EXPECT_EQ(p.y, kCorners[fileCorner].y);
  EXPECT_EQ(p.z, kCorners[fileCorner].z);
  const std::uint32_t v = mesh.indices[index];
  EXPECT_NEAR(mesh.texCoords[2 * v], kUv[fileCorner][0], 1e-6f);
  EXPECT_NEAR(mesh.texCoords[2 * v + 1], kUv[fileCorner][1], 1e-6f);
}

void ExpectNormal(const MeshData& mesh, std::uint32_t index, const Vec3& expected) {
  const Vec3 n = mesh.normals[mesh.indices[index]];
  EXPECT_NEAR(n.x, expected.x, 1e-5f);
  EXPECT_NEAR(n.y, expected.y, 1e-5f);
  EXPECT_NEAR(n.z, expected.z, 1e-5f);
}

struct FormCase {
  const char* name;
  std::string bytes;
};

}  // namespace

TEST(MeshData, EveryFormKeepsTheFileAsWritten) {
  const FormCase forms[] = {
      {"text", kTextMesh},
      {"binary", BinaryMesh()},
      {"compressed", CompressedMesh()},
  };
  for (const FormCase& form : forms) {
    SCOPED_TRACE(form.name);
    ScopedDataDir dir;
    dir.WriteFile("data/x_file/fixture.x", form.bytes);
    MeshData mesh;
    ASSERT_TRUE(LoadMeshData("data/x_file/fixture.x", mesh));
    ASSERT_EQ(mesh.subsets.size(), 3u);
    // The arrays run in parallel, with two floats per vertex in texCoords. These are asserts
    // because the helpers below index all of them with the same vertex number.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.texCoords.size(), 2 * mesh.positions.size());

    // Subset 0: the triangle, corners in the file's order.
    const MeshSubset& red = mesh.subsets[0];
    // Subsets follow the material number, so the triangle comes first although it is the file's
    // second face.
    EXPECT_EQ(red.firstIndex, 0u);
    ASSERT_EQ(red.indexCount, 3u);
    ExpectCorner(mesh, 0, 1);
    ExpectCorner(mesh, 1, 4);
    ExpectCorner(mesh, 2, 2);
    EXPECT_EQ(red.textureFile, "data/img/tex_a.png");
    EXPECT_FLOAT_EQ(red.material.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(red.material.diffuse.g, 0.0f);
    EXPECT_FLOAT_EQ(red.material.diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(red.material.power, 20.0f);
    EXPECT_FLOAT_EQ(red.material.specular.b, 0.3f);
    EXPECT_FLOAT_EQ(red.material.emissive.r, 0.4f);
    EXPECT_FLOAT_EQ(red.material.emissive.b, 0.6f);
    // No normals in the file: flat ones, (b - a) x (c - a) for clockwise fronts.
    const float third = 0.57735027f;
    // Corners 1, 4 and 2 give b - a = (1, 2, 3) and c - a = (0, 1, 1). Their cross product is (-1,
    // -1, 1), which has length √3.
    ExpectNormal(mesh, 0, {-third, -third, third});

    // Subset 1: the quad as a fan around its first corner.
    const MeshSubset& green = mesh.subsets[1];
    EXPECT_EQ(green.firstIndex, 3u);
    ASSERT_EQ(green.indexCount, 6u);
    // Four corners make two triangles, 0 1 2 and 0 2 3, hence six indices.
    const int fan[6] = {0, 1, 2, 0, 2, 3};
    for (std::uint32_t k = 0; k < 6; ++k) ExpectCorner(mesh, 3 + k, fan[k]);
    EXPECT_FLOAT_EQ(green.material.diffuse.g, 1.0f);
    EXPECT_FLOAT_EQ(green.material.power, 5.0f);
    EXPECT_TRUE(green.textureFile.empty());
    // The quad is not flat. Its two triangles give cross products (-1, -1, 1) and (1, -3, 1);
    // their sum (0, -4, 2), scaled to length 1, is the one normal expected for the face.
    ExpectNormal(mesh, 3, {0, -0.89442719f, 0.44721359f});

    // Subset 2: a material no face uses still has its place.
    EXPECT_EQ(mesh.subsets[2].indexCount, 0u);
    EXPECT_FLOAT_EQ(mesh.subsets[2].material.diffuse.b, 1.0f);
  }
}

// The flat normal of this triangle would be (-1, -1, 1)/√3, so reading (0, 0.6, 0.8) proves that
// the file's own normal was used. With no material list in the file, the mesh still gets one
// subset.
TEST(MeshData, FileNormalsAreKeptAndMissingUvsAreZero) {
  ScopedDataDir dir;
  dir.WriteFile("data/x_file/normals.x", R"(xof 0302txt 0032
Mesh {
 3;
 0.0;0.0;1.0;,
 1.0;0.0;2.0;,
 1.0;1.0;3.0;;
 1;
 3;0,1,2;;
 MeshNormals {
  1;
  0.0;0.6;0.8;;
  1;
  3;0,0,0;;
 }
}
)");
  MeshData mesh;
  ASSERT_TRUE(LoadMeshData("data/x_file/normals.x", mesh));
  ASSERT_EQ(mesh.indices.size(), 3u);
  ASSERT_EQ(mesh.subsets.size(), 1u);
  for (std::uint32_t k = 0; k < 3; ++k) {
    ExpectNormal(mesh, k, {0.0f, 0.6f, 0.8f});
    EXPECT_EQ(Corner(mesh, k).z, kCorners[k].z);
  }
  for (float uv : mesh.texCoords) EXPECT_EQ(uv, 0.0f);
}

TEST(MeshData, MissingOrBrokenFilesLeaveTheMeshEmpty) {
  const std::string binary = BinaryMesh();
  std::string noise;
  // A fixed sequence, so a failure repeats. The factor is odd, so every run of 256 bytes holds
  // each byte value once.
  for (int i = 0; i < 600; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  // The text is cut right after the faces' material numbers: corners and faces are complete, but
  // the blocks are still open and the materials absent. That too has to fail rather than give a
  // partial mesh.
  const FormCase broken[] = {
      {"empty file", ""},
      {"header only", "xof 0302txt 0032\n"},
      {"truncated text", std::string(kTextMesh).substr(0, 180)},
      {"truncated binary", binary.substr(0, binary.size() / 2)},
      {"truncated compressed", CompressedMesh().substr(0, 60)},
      {"binary header, text body", "xof 0302bin 0032" + std::string(kTextMesh).substr(16)},
      {"noise", noise},
      {"noise after a header", "xof 0302bin 0032" + noise},
  };
  ScopedDataDir dir;
  MeshData mesh;
  // Something for the failed load to clear; an empty mesh would pass without proving anything.
  mesh.positions.push_back({1, 2, 3});
  EXPECT_FALSE(LoadMeshData("data/x_file/absent.x", mesh));
  EXPECT_TRUE(mesh.positions.empty());
  EXPECT_FALSE(LoadMeshData(nullptr, mesh));
  for (const FormCase& c : broken) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("data/x_file/broken.x", c.bytes);
    // The previous failure emptied the mesh, so it is filled again for each case.
    mesh.positions.push_back({1, 2, 3});
    EXPECT_FALSE(LoadMeshData("data/x_file/broken.x", mesh));
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
    EXPECT_TRUE(mesh.subsets.empty());
  }
}
