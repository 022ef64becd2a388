/*
 * Turns mesh data into GL vertex and index buffers and keeps them in a list of slots, along with
 * the subset ranges, chunks and boxes computed on the way. Creation does all its bounds repair and
 * box building on the caller's vertex numbering, then merges equal vertices and uploads. The
 * convexity test runs later, on demand, reading the uploaded buffers back and storing its answers
 * in the slot. Released slots stay in the list, empty, and the next creation takes the first of
 * them.
 */
#include "platform/sdl/gl_mesh_store.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/sdl/gl_programs.h"

namespace {

// Triangles per chunk: small enough that a stage seen from inside leaves most
// of it off screen, large enough that the boxes cost next to nothing.
constexpr std::uint32_t kChunkIndices = 3 * 64;
// The layout the attribute pointers in Create describe and TestConvexity reads back, so all three
// must change together. During creation a subset of -1 means that no subset uses the vertex yet.
struct Vertex {
  float position[3];
  float normal[3];
  float texCoord[2];
  std::int32_t subset;
};
static_assert(sizeof(Vertex) == 36);  // no padding: equal vertices are equal bytes

// Hashes the raw bytes because VertexBytesEqual compares raw bytes: equal keys must give equal
// hashes. Both therefore treat 0.0 and -0.0 as different vertices.
struct VertexBytesHash {
  std::size_t operator()(const Vertex& v) const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof v; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return static_cast<std::size_t>(h);
  }
};
struct VertexBytesEqual {
  bool operator()(const Vertex& a, const Vertex& b) const {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

// Meshes arrive with every corner written out once per triangle; equal
// corners become one vertex again, so the driver shades each of them once.
// The triangles and their order stay as they were.
void ShareEqualVertices(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
  // Maps each distinct vertex to its number in the kept list. Vertices A, B, A keep A and B and
  // give renumbered 0, 1, 0, so indices 0, 1, 2 become 0, 1, 0.
  std::unordered_map<Vertex, std::uint32_t, VertexBytesHash, VertexBytesEqual> first;
  first.reserve(vertices.size());
  std::vector<Vertex> kept;
  kept.reserve(vertices.size());
  std::vector<std::uint32_t> renumbered(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The size is taken before the push below, so it is the very position a fresh vertex is about
    // to get.
    const auto [at, fresh] = first.try_emplace(vertices[i], static_cast<std::uint32_t>(kept.size()));
    if (fresh) kept.push_back(vertices[i]);
    renumbered[i] = at->second;
  }
  for (std::uint32_t& index : indices) index = renumbered[index];
  vertices = std::move(kept);
}

}  // namespace

GlMeshStore::~GlMeshStore() {
  for (MeshSlot& slot : meshes_) {
    if (!slot.live) continue;
    glDeleteVertexArrays(1, &slot.vertexArray);
    glDeleteBuffers(1, &slot.vertexBuffer);
    glDeleteBuffers(1, &slot.indexBuffer);
  }
}

// Ids start at 1, so the bound is the size itself: with three slots, ids 1 to 3 pass. The pointer
// leads into the vector, and a Create that grows it leaves the pointer dangling.
const MeshSlot* GlMeshStore::Find(MeshId mesh) const {
  if (mesh == kNoMesh || mesh > meshes_.size() || !meshes_[mesh - 1].live) return nullptr;
  return &meshes_[mesh - 1];
}

// An unknown or already released id does nothing. Resetting the slot also drops its convexity
// answers, so the next mesh there starts untested. That mesh gets the same id, so an old copy of
// the id would then name it.
void GlMeshStore::Release(MeshId mesh) {
  if (Find(mesh) == nullptr) return;
  MeshSlot& slot = meshes_[mesh - 1];
  glDeleteVertexArrays(1, &slot.vertexArray);
  glDeleteBuffers(1, &slot.vertexBuffer);
  glDeleteBuffers(1, &slot.indexBuffer);
  slot = MeshSlot{};
}

// The id is used as an index unchecked, hence the need for a live mesh. A subset number out of
// range counts as not convex.
bool GlMeshStore::SubsetConvex(MeshId mesh, std::uint32_t subset) {
  MeshSlot& slot = meshes_[mesh - 1];
  if (slot.subsetConvex.empty()) TestConvexity(slot);
  return subset < slot.subsetConvex.size() && slot.subsetConvex[subset];
}

// Works through the copy-read binding, which is not part of a vertex array, so the array bound for
// drawing keeps its index buffer. Sizes come from GL because merging may have left fewer vertices
// than the mesh arrived with.
void GlMeshStore::TestConvexity(MeshSlot& slot) {
  GLint vertexBytes = 0;
  GLint indexBytes = 0;
  glBindBuffer(GL_COPY_READ_BUFFER, slot.vertexBuffer);
  glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
  std::vector<Vertex> vertices(static_cast<std::size_t>(vertexBytes) / sizeof(Vertex));
  glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data());
  glBindBuffer(GL_COPY_READ_BUFFER, slot.indexBuffer);
  glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &indexBytes);
  std::vector<std::uint32_t> indices(static_cast<std::size_t>(indexBytes) / sizeof(std::uint32_t));
  glGetBufferSubData(GL_COPY_READ_BUFFER, 0,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
  glBindBuffer(GL_COPY_READ_BUFFER, 0);
  std::vector<Vec3> positions(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    positions[i] = Vec3{vertices[i].position[0], vertices[i].position[1], vertices[i].position[2]};
  }
  const std::vector<MeshSubset>& subsets = slot.shape.subsets;
  slot.subsetConvex.assign(subsets.size(), false);
  for (std::size_t s = 0; s < subsets.size(); ++s) {
    const MeshSubset& subset = subsets[s];
    // Widened before adding, so that two large 32-bit values cannot wrap round and pass. A skipped
    // subset stays not convex.
    if (std::size_t{subset.firstIndex} + subset.indexCount > indices.size()) continue;
    slot.subsetConvex[s] =
        TrianglesBoundConvexShape(positions, indices.data() + subset.firstIndex, subset.indexCount);
  }
}

MeshId GlMeshStore::Create(const MeshData& mesh) {
  if (mesh.positions.empty() || mesh.indices.empty()) return kNoMesh;
  std::vector<Vertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = mesh.positions[i];
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{};
    // Both coordinates must be there or both become 0: with five floats, vertex 2 would need
    // elements 4 and 5 and gets (0, 0).
    const float u = 2 * i + 1 < mesh.texCoords.size() ? mesh.texCoords[2 * i] : 0.0f;
    const float v = 2 * i + 1 < mesh.texCoords.size() ? mesh.texCoords[2 * i + 1] : 0.0f;
    vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, -1};
  }
  // An index past the vertices would read outside the buffer: it becomes vertex 0.
  std::vector<std::uint32_t> indices(mesh.indices);
  for (std::uint32_t& index : indices) {
    if (index >= vertices.size()) index = 0;
  }

  MeshSlot slot;
  slot.live = true;
  slot.shape.subsets = mesh.subsets;
  slot.shape.subsetsOwnTheirVertices = true;
  for (std::size_t s = 0; s < slot.shape.subsets.size(); ++s) {
    MeshSubset& subset = slot.shape.subsets[s];
    subset.textureFile.clear();
    // Must come before the subtraction below, which would wrap for a start past the end. With 300
    // indices, a subset of 90 starting at 240 is cut to 60.
    if (subset.firstIndex > indices.size()) {
      subset.firstIndex = 0;
      subset.indexCount = 0;
    }
    subset.indexCount = std::min<std::uint32_t>(
        subset.indexCount, static_cast<std::uint32_t>(indices.size()) - subset.firstIndex);
    for (std::uint32_t k = 0; k < subset.indexCount; ++k) {
      std::int32_t& owner = vertices[indices[subset.firstIndex + k]].subset;
      // A vertex reused within one subset is fine; one used by two cannot carry a single subset
      // number, which clears the flag for the whole mesh.
      if (owner >= 0 && owner != static_cast<std::int32_t>(s)) slot.shape.subsetsOwnTheirVertices = false;
      owner = static_cast<std::int32_t>(s);
    }
  }
  // Subset s has chunks firstChunk[s] up to, not including, firstChunk[s + 1]. Subsets of 400 and
  // 192 indices make chunks of 192, 192, 16 and 192, and the list becomes 0, 3, 4.
  slot.shape.firstChunk.push_back(0);
  bool anyChunk = false;
  for (const MeshSubset& subset : slot.shape.subsets) {
    for (std::uint32_t k = 0; k < subset.indexCount; k += kChunkIndices) {
      Chunk chunk;
      chunk.firstIndex = subset.firstIndex + k;
      chunk.indexCount = std::min(kChunkIndices, subset.indexCount - k);
      const Vec3& p0 = mesh.positions[indices[chunk.firstIndex]];
      // Starts from a real corner, since starting from zero would stretch the box to the origin.
      // The anyChunk flag does the same for the mesh's box.
      chunk.box = Box{{p0.x, p0.y, p0.z}, {p0.x, p0.y, p0.z}};
      for (std::uint32_t i = 0; i < chunk.indexCount; ++i) {
        const Vec3& p = mesh.positions[indices[chunk.firstIndex + i]];
        const float xyz[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
          chunk.box.lo[a] = std::min(chunk.box.lo[a], xyz[a]);
          chunk.box.hi[a] = std::max(chunk.box.hi[a], xyz[a]);
        }
      }
      for (int a = 0; a < 3; ++a) {
        slot.shape.box.lo[a] = anyChunk ? std::min(slot.shape.box.lo[a], chunk.box.lo[a]) : chunk.box.lo[a];
        slot.shape.box.hi[a] = anyChunk ? std::max(slot.shape.box.hi[a], chunk.box.hi[a]) : chunk.box.hi[a];
      }
      anyChunk = true;
      slot.shape.chunks.push_back(chunk);
    }
    slot.shape.firstChunk.push_back(static_cast<std::uint32_t>(slot.shape.chunks.size()));
  }
  // Runs before the merge because the subset number is among the bytes compared: where subsets own
  // their vertices, equal corners of different subsets stay apart; otherwise all carry 0 and may
  // merge.
  for (Vertex& vertex : vertices) {
    if (!slot.shape.subsetsOwnTheirVertices || vertex.subset < 0) vertex.subset = 0;
  }
  // Only now may the indices change: the boxes above looked up the mesh's positions by the old
  // numbers. Index count and order stay, so subset and chunk ranges remain right.
  ShareEqualVertices(vertices, indices);
  glGenVertexArrays(1, &slot.vertexArray);
  glBindVertexArray(slot.vertexArray);
  glGenBuffers(1, &slot.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &slot.indexBuffer);
  // The vertex array records this binding, so it has to be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(gl_attribute::kPosition);
  glVertexAttribPointer(gl_attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(gl_attribute::kNormal);
  glVertexAttribPointer(gl_attribute::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(gl_attribute::kTexCoord);
  glVertexAttribPointer(gl_attribute::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
  glEnableVertexAttribArray(gl_attribute::kSubset);
  glVertexAttribIPointer(gl_attribute::kSubset, 1, GL_INT, stride,
                         reinterpret_cast<const void*>(offsetof(Vertex, subset)));
  glBindVertexArray(0);

  // Reusing a slot leaves every other id unchanged.
  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    if (!meshes_[i].live) {
      meshes_[i] = std::move(slot);
      return static_cast<MeshId>(i + 1);
    }
  }
  meshes_.push_back(std::move(slot));
  return static_cast<MeshId>(meshes_.size());
}

