/*
 * Packs a mesh into one flat byte block and unpacks it again, as raw memory in the machine's own
 * byte order, so both ends must share the same type layouts. The block holds the magic, three
 * counts, four arrays and then the subsets one after another. Sizing, encoding and decoding each
 * walk this order, so a changed field has to change in all three.
 */
#include "platform/mesh_message.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

constexpr std::uint32_t kMagic = 0x48534D51;  // "QMSH"
// Applied on decoding only: one longer name makes the whole message fail.
constexpr std::uint32_t kMaxTextureName = 4096;

// The arrays are copied as raw memory, so Vec3 must be three floats without padding.
static_assert(std::is_trivially_copyable_v<Vec3> && sizeof(Vec3) == 3 * sizeof(float));
static_assert(std::is_trivially_copyable_v<Material>);

// Checks no bounds: the buffer must hold at least what MeshMessageBytes returned for the same
// mesh.
class Writer {
 public:
  explicit Writer(char* out) : out_(out) {}

  template <typename T>
  void Put(const T& value) {
    std::memcpy(out_ + at_, &value, sizeof value);
    at_ += sizeof value;
  }

  template <typename T>
  void PutArray(const std::vector<T>& values) {
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (values.empty()) return;
    std::memcpy(out_ + at_, values.data(), values.size() * sizeof(T));
    at_ += values.size() * sizeof(T);
  }

  void PutText(const std::string& text) {
    std::memcpy(out_ + at_, text.data(), text.size());
    at_ += text.size();
  }

 private:
  char* out_;
  std::size_t at_ = 0;
};

class Reader {
 public:
  Reader(const char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  template <typename T>
  bool Get(T& value) {
    // at_ never passes size_, so the subtraction cannot wrap.
    if (size_ - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_ + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }

  // Counts come first and are checked against what is left, so a lying
  // count never sizes an allocation.
  template <typename T>
  bool GetArray(std::vector<T>& values, std::uint64_t count) {
    // Dividing avoids the overflow that count * sizeof(T) could reach: with 100 bytes left and
    // 12-byte elements, 8 pass and 9 fail.
    if (count > (size_ - at_) / sizeof(T)) return false;
    values.resize(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(values.data(), bytes_ + at_, values.size() * sizeof(T));
    at_ += values.size() * sizeof(T);
    return true;
  }

  bool GetText(std::string& text, std::uint32_t length) {
    if (length > size_ - at_) return false;
    text.assign(bytes_ + at_, length);
    at_ += length;
    return true;
  }

  bool AtEnd() const { return at_ == size_; }

 private:
  const char* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool DecodeInto(Reader& reader, MeshData& data) {
  std::uint32_t magic = 0;
  std::uint32_t positions = 0;
  std::uint32_t indices = 0;
  std::uint32_t subsets = 0;
  if (!reader.Get(magic) || magic != kMagic || !reader.Get(positions) || !reader.Get(indices) ||
      !reader.Get(subsets) || indices % 3 != 0) {
    return false;
  }
  // Normals and texture coordinates carry no counts of their own: one normal and two floats per
  // position are expected. The 64-bit product keeps 0x80000000 positions from wrapping to zero
  // floats.
  if (!reader.GetArray(data.positions, positions) || !reader.GetArray(data.normals, positions) ||
      !reader.GetArray(data.texCoords, std::uint64_t{positions} * 2) ||
      !reader.GetArray(data.indices, indices)) {
    return false;
  }
  for (std::uint32_t index : data.indices) {
    if (index >= positions) return false;
  }
  // Each subset takes at least its fixed fields, so the count is bounded too.
  for (std::uint32_t s = 0; s < subsets; ++s) {
    MeshSubset subset;
    std::uint32_t nameLength = 0;
    if (!reader.Get(subset.material) || !reader.Get(subset.firstIndex) ||
        !reader.Get(subset.indexCount) || !reader.Get(nameLength) || nameLength > kMaxTextureName ||
        !reader.GetText(subset.textureFile, nameLength)) {
      return false;
    }
    // firstIndex is tested first so that the subtraction cannot wrap. Of 12 indices, a subset
    // starting at 9 may take 3 but not 6.
    if (subset.firstIndex > indices || subset.indexCount > indices - subset.firstIndex ||
        subset.indexCount % 3 != 0) {
      return false;
    }
    data.subsets.push_back(std::move(subset));
  }
  return reader.AtEnd();
}

}  // namespace

std::size_t MeshMessageBytes(const MeshData& data) {
  std::size_t bytes = 4 * sizeof(std::uint32_t) + data.positions.size() * sizeof(Vec3) +
                      data.normals.size() * sizeof(Vec3) + data.texCoords.size() * sizeof(float) +
                      data.indices.size() * sizeof(std::uint32_t);
  for (const MeshSubset& subset : data.subsets) {
    // The three integers are firstIndex, indexCount and the name length.
    bytes += sizeof(Material) + 3 * sizeof(std::uint32_t) + subset.textureFile.size();
  }
  return bytes;
}

void EncodeMeshMessage(const MeshData& data, char* out) {
  Writer writer(out);
  writer.Put(kMagic);
  writer.Put(static_cast<std::uint32_t>(data.positions.size()));
  writer.Put(static_cast<std::uint32_t>(data.indices.size()));
  writer.Put(static_cast<std::uint32_t>(data.subsets.size()));
  writer.PutArray(data.positions);
  writer.PutArray(data.normals);
  writer.PutArray(data.texCoords);
  writer.PutArray(data.indices);
  for (const MeshSubset& subset : data.subsets) {
    writer.Put(subset.material);
    writer.Put(subset.firstIndex);
    writer.Put(subset.indexCount);
    writer.Put(static_cast<std::uint32_t>(subset.textureFile.size()));
    writer.PutText(subset.textureFile);
  }
}

bool DecodeMeshMessage(const char* bytes, std::size_t size, MeshData& out) {
  out = MeshData{};
  if (bytes == nullptr || size > kMaxMeshMessageBytes) return false;
  Reader reader(bytes, size);
  // Decoded into a local, so a failure part way through leaves out empty.
  MeshData data;
  if (!DecodeInto(reader, data)) return false;
  out = std::move(data);
  return true;
}
