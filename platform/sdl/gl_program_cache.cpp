/*
 * Turns a list of linked program binaries into one file image and back, with a 64-bit hash
 * deciding whether a stored file still applies. The writer checks the limits the reader enforces,
 * builds the whole image in memory and hands it over in a single replace call. The reader walks
 * the same layout, checking what is left before each step, and gives the programs out only once
 * the last byte is accounted for. Both sides share PutWord and GetWord's byte order, so a layout
 * change has to touch both and the magic's last byte.
 */
#include "platform/sdl/gl_program_cache.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"

namespace {

// The last byte counts the layout: files of another layout are a miss.
constexpr char kMagic[8] = {'Q', 'N', 'D', 'L', 'G', 'L', 'P', '2'};
// Far above any program of ours (a few kilobytes); a larger length is not ours.
constexpr std::uint32_t kMaxBinaryBytes = 16u << 20;
constexpr std::uint32_t kMaxPrograms = 8;
// Magic, key, program count; then each program's format and length, then its bytes.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 8 + 4;
constexpr std::size_t kProgramHeaderBytes = 4 + 4;
// The header is 8 + 8 + 4 = 20 bytes, so the cap is 20 + 8 * (8 + 16777216) = 134217812 bytes.
constexpr std::size_t kMaxCacheFileBytes =
    kHeaderBytes + kMaxPrograms * (kProgramHeaderBytes + std::size_t{kMaxBinaryBytes});

// Least significant byte first whatever the host's order: 0x0102 in 4 bytes is stored as 02 01 00
// 00.
void PutWord(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::uint64_t GetWord(const char* in, int bytes) {
  std::uint64_t value = 0;
  // Without the unsigned char cast, a byte of 0x80 or more could be sign-extended and set all the
  // higher bits.
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
  return value;
}

}  // namespace

std::uint64_t ProgramCacheKey(const std::vector<std::string_view>& parts) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&](unsigned char byte) { hash = (hash ^ byte) * 0x100000001b3ull; };
  for (const std::string_view part : parts) {
    for (const char c : part) mix(static_cast<unsigned char>(c));
    // The closing zero keeps the boundaries in the hash: "ab", "c" and "a", "bc" feed it different
    // bytes.
    mix(0);
  }
  return hash;
}

bool ReadProgramCache(const std::string& path, std::uint64_t key, std::vector<ProgramBinary>& out) {
  if (path.empty()) return false;
  // Through the reader: a FIFO or a device at the cache's path must not hold
  // up the start, and a file larger than the largest cache is not ours.
  std::string bytes;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path.c_str(), kMaxCacheFileBytes, bytes, &error);
  if (read == FileReadResult::Missing) return false;
  if (read != FileReadResult::Read) {
    LogLine(path + ": shader cache not read (" + FileReadProblem(read, error) + ")");
    return false;
  }
  if (bytes.size() < kHeaderBytes) return false;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  if (std::memcmp(at, kMagic, sizeof kMagic) != 0) return false;
  if (GetWord(at + 8, 8) != key) return false;
  const auto count = static_cast<std::uint32_t>(GetWord(at + 16, 4));
  if (count == 0 || count > kMaxPrograms) return false;
  at += kHeaderBytes;
  std::vector<ProgramBinary> programs(count);
  for (ProgramBinary& program : programs) {
    // The bytes left are compared with the need, so the pointer is not moved past the end by a
    // length taken from the file.
    if (static_cast<std::size_t>(end - at) < kProgramHeaderBytes) return false;
    program.format = static_cast<std::uint32_t>(GetWord(at, 4));
    const auto size = static_cast<std::uint32_t>(GetWord(at + 4, 4));
    at += kProgramHeaderBytes;
    if (size == 0 || size > kMaxBinaryBytes || static_cast<std::size_t>(end - at) < size) return false;
    program.bytes.assign(at, at + size);
    at += size;
  }
  if (at != end) return false;  // longer than it says
  // Reached only when everything matched, so on each false return the caller's vector is as it
  // was.
  out = std::move(programs);
  return true;
}

bool WriteProgramCache(const std::string& path, std::uint64_t key,
                       const std::vector<ProgramBinary>& binaries) {
  // The reader turns down a count of 0 or above 8 and an empty or oversized binary, so a file with
  // these would miss at each start.
  if (path.empty() || binaries.empty() || binaries.size() > kMaxPrograms) return false;
  for (const ProgramBinary& binary : binaries) {
    if (binary.bytes.empty() || binary.bytes.size() > kMaxBinaryBytes) return false;
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // This overload puts a failure in the error code, which is not looked at; a folder still absent
  // shows up in the replace result below.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  std::string bytes(kMagic, sizeof kMagic);
  PutWord(bytes, key, 8);
  PutWord(bytes, binaries.size(), 4);
  for (const ProgramBinary& binary : binaries) {
    PutWord(bytes, binary.format, 4);
    PutWord(bytes, binary.bytes.size(), 4);
    bytes.append(binary.bytes.data(), binary.bytes.size());
  }
  int errorNumber = 0;
  const FileReplaceResult result = ReplaceFileContents(path.c_str(), bytes.data(), bytes.size(), &errorNumber);
  if (result == FileReplaceResult::Written) return true;
  const std::string why = result == FileReplaceResult::ReadOnly        ? "read-only"
                          : result == FileReplaceResult::FolderMissing ? "no such folder"
                                                                       : std::strerror(errorNumber);
  LogLine(path + ": shader cache not written (" + why + ")");
  return false;
}
