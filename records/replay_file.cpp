/*
 * Turns a Replay into bytes and back, and reads and writes those bytes as files. The layout is a
 * header, for the old version also the run start, then runs of equal button frames, and a checksum
 * over everything before it. Writer and reader must go through the fields in the same order, and
 * the size constants must match them. DecodeReplay checks format, sizes and checksum before it
 * believes any other field, and the caller's replay is filled only when everything holds.
 */
#include "records/replay_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"
#include "records/run_start.h"
#include "records/score_file.h"

namespace {
constexpr char kMagic[4] = {'Q', 'R', 'P', 'L'};
// Magic, two versions, stage, seed, time, score, frame count; version 1 then
// holds the run start: the heading matrix, the sway, three floats, five flags.
constexpr std::size_t kVersionOffset = 4;
// Comes to 25 bytes.
constexpr std::size_t kCommonHeaderSize = 4 + 2 + 2 + 1 + 4 + 4 + 4 + 4;
// Comes to 64 + 8 + 12 + 5 = 89 bytes, so a version 1 header is 114 bytes long.
constexpr std::size_t kRunStartSize = 16 * 4 + 8 + 3 * 4 + 5;
constexpr std::size_t kChecksumSize = 4;
// Every frame its own run takes at most 4 bytes: the buttons and a varint of 3.
constexpr std::size_t kLargestRecords = 4 * kReplayFrameCapacity;

std::size_t HeaderSize(std::uint32_t version) {
  return kCommonHeaderSize + (version == kOldReplayFormatVersion ? kRunStartSize : 0);
}
std::size_t LargestFile(std::uint32_t version) {
  // With 37500 frames the records take at most 150000 bytes, which makes 150029 for the current
  // version and 150118 for the old one.
  return HeaderSize(version) + kLargestRecords + kChecksumSize;
}

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void U8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  // Low byte first, built with shifts, so the file is the same whatever the machine's byte order.
  void U16(std::uint32_t value) {
    U8(value & 0xff);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xffff);
    U16(value >> 16);
  }
  void F32(float value) {
    std::uint32_t bits;
    // Copies the bit pattern, so the value comes back exactly, with no rounding through text.
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
  }
  void F64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  // Seven bits a byte, low first; the high bit says more follow.
  void Varint(std::uint32_t value) {
    // 300 is written as ac 02: its low seven bits are 2c, marked with 80 because more follow, and
    // 300 >> 7 leaves 2.
    while (value >= 0x80) {
      U8((value & 0x7f) | 0x80);
      value >>= 7;
    }
    U8(value);
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// Reads past the end give zeros and set `failed`.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  bool failed = false;
  std::size_t Offset() const { return offset_; }
  std::uint32_t U8() {
    if (offset_ >= size_) {
      // Stays set once raised, so a caller can read several fields and check once afterwards.
      failed = true;
      return 0;
    }
    return bytes_[offset_++];
  }
  // One read after the other: the order of operands in one expression is the compiler's.
  std::uint32_t U16() {
    const std::uint32_t low = U8();
    const std::uint32_t high = U8();
    return low | (high << 8);
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    const std::uint32_t high = U16();
    return low | (high << 16);
  }
  float F32() {
    const std::uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    const std::uint64_t low = U32();
    const std::uint64_t high = U32();
    const std::uint64_t bits = low | (high << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::uint32_t Varint() {
    std::uint32_t value = 0;
    // Takes at most four bytes, 28 bits. The bytes ac 02 give 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 28; shift += 7) {
      const std::uint32_t byte = U8();
      value |= (byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    failed = true;  // longer than any frame count needs
    return 0;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

void WriteRunStart(ByteWriter& out, const RunStart& start) {
  // The order of these writes is the file format: ReadRunStart repeats it, and kRunStartSize
  // counts its bytes.
  for (const auto& row : start.headingMatrix.m) {
    for (const float value : row) out.F32(value);
  }
  out.F64(start.idleSway);
  out.F32(start.verticalSpeed);
  out.F32(start.spinAngle);
  out.F32(start.groundDistance);
  for (const bool flag : {start.idleSwayBack, start.airborne, start.rebounding, start.uTurnLatch,
                          start.jumpInProgress}) {
    out.U8(flag ? 1 : 0);
  }
}

// A flag is one byte, 0 or 1; any other value makes the start unreadable.
bool ReadFlag(ByteReader& in, bool& flag) {
  const std::uint32_t value = in.U8();
  flag = value == 1;
  return value <= 1;
}

bool ReadRunStart(ByteReader& in, RunStart& start) {
  for (auto& row : start.headingMatrix.m) {
    for (float& value : row) value = in.F32();
  }
  start.idleSway = in.F64();
  start.verticalSpeed = in.F32();
  start.spinAngle = in.F32();
  start.groundDistance = in.F32();
  bool flags = true;
  for (bool* flag : {&start.idleSwayBack, &start.airborne, &start.rebounding, &start.uTurnLatch,
                     &start.jumpInProgress}) {
    // ReadFlag stands on the left so that it still runs after a bad flag; with the operands
    // swapped, the remaining flag bytes would be left unread.
    flags = ReadFlag(in, *flag) && flags;
  }
  // Speaks for the flags only. That there are enough bytes is settled by DecodeReplay's size check
  // before this is called.
  return flags;
}

// Runs of equal frames until the frame count is filled exactly.
bool ReadRecords(ByteReader& in, std::size_t end, Replay& replay) {
  std::int32_t filled = 0;
  while (filled < replay.frameCount) {
    const std::uint32_t held = in.U8();
    const std::uint32_t length = in.Varint();
    // The reader covers the checksum too, so a damaged record could run into it without failing;
    // the offset test catches that. A length of zero is refused because it would fill no frame.
    if (in.failed || in.Offset() > end || length == 0) return false;
    // Checked before the fill, which keeps memset inside held: frameCount is already known to be
    // within the capacity.
    if (length > static_cast<std::uint32_t>(replay.frameCount - filled)) return false;
    std::memset(replay.held + filled, static_cast<int>(held), length);
    filled += static_cast<std::int32_t>(length);
  }
  // Bytes left over between the last record and the checksum make the file bad, even when all the
  // frames are filled.
  return in.Offset() == end;
}
}  // namespace

std::uint32_t ReplayChecksum(const std::uint8_t* bytes, std::size_t size) {
  // 32-bit FNV-1a; the multiplication wraps on purpose. Existing files hold its result, so another
  // constant or order would make them all fail the check.
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

const char* ReplayProblemText(ReplayProblem problem) {
  switch (problem) {
    case ReplayProblem::None: return "good";
    case ReplayProblem::TooShort: return "too short for a replay (truncated?)";
    case ReplayProblem::NotAReplay: return "not a replay file";
    case ReplayProblem::OtherFormatVersion: return "replay of another format version";
    case ReplayProblem::OtherGameVersion: return "replay of another game version";
    case ReplayProblem::BadChecksum: return "checksum does not match (truncated or corrupted)";
    case ReplayProblem::BadStage: return "replay names no stage of this game";
    case ReplayProblem::WrongStage: return "replay of another stage";
    case ReplayProblem::BadRecords: return "replay's input records are damaged";
    case ReplayProblem::TooLarge: return "too large for a replay";
    case ReplayProblem::Unreadable: return "cannot be read";
    case ReplayProblem::NotAGameRun: return "not a run the game can produce";
  }
  return "unknown problem";
}

bool EncodeReplay(const Replay& replay, std::vector<std::uint8_t>& bytes) {
  // Refused before bytes is touched, so the caller's buffer keeps what it had.
  if (replay.frameCount < 0 || replay.frameCount > kReplayFrameCapacity) return false;
  bytes.clear();
  ByteWriter out(bytes);
  for (const char c : kMagic) out.U8(static_cast<std::uint8_t>(c));
  // Any version but the old one is written as the current one, and its start is then not stored:
  // the decoder fills in the stage's own start.
  const bool keepsStart = replay.formatVersion == kOldReplayFormatVersion;
  out.U16(keepsStart ? kOldReplayFormatVersion : kReplayFormatVersion);
  out.U16(kGameVersion);
  // Stored as 1 to 3, so a zero byte is no valid stage; the decoder takes the 1 off again.
  out.U8(static_cast<std::uint32_t>(replay.stage + 1));
  out.U32(replay.seed);
  out.U32(static_cast<std::uint32_t>(replay.hundredths));
  out.U32(static_cast<std::uint32_t>(replay.score));
  out.U32(static_cast<std::uint32_t>(replay.frameCount));
  if (keepsStart) WriteRunStart(out, replay.start);
  // Frames 1, 1, 1, 0 become the pairs (1, 3) and (0, 1). The second record starts where the first
  // one's length ends, so no frame is skipped or written twice.
  for (std::int32_t i = 0; i < replay.frameCount;) {
    std::int32_t length = 1;
    while (i + length < replay.frameCount && replay.held[i + length] == replay.held[i]) ++length;
    out.U8(replay.held[i]);
    out.Varint(static_cast<std::uint32_t>(length));
    i += length;
  }
  // The size is taken before the checksum's own four bytes are added, so they are not part of what
  // it covers.
  out.U32(ReplayChecksum(bytes.data(), bytes.size()));
  return true;
}

ReplayProblem DecodeReplay(const std::uint8_t* bytes, std::size_t size, Replay& replay) {
  // On failure the replay has no frames to play, while its other fields keep their old values.
  replay.frameCount = 0;
  if (size < 4 || std::memcmp(bytes, kMagic, 4) != 0) {
    return size < 4 ? ReplayProblem::TooShort : ReplayProblem::NotAReplay;
  }
  if (size < kVersionOffset + 2) return ReplayProblem::TooShort;
  ByteReader in(bytes, size);
  in.U32();
  const std::uint32_t version = in.U16();
  // Comes before the size checks because the version decides how long the header is.
  if (version != kReplayFormatVersion && version != kOldReplayFormatVersion) {
    return ReplayProblem::OtherFormatVersion;
  }
  // From here on the fixed fields and the old run start cannot run past the end of the bytes.
  if (size < HeaderSize(version) + kChecksumSize) return ReplayProblem::TooShort;
  if (size > LargestFile(version)) return ReplayProblem::TooLarge;
  const std::size_t end = size - kChecksumSize;
  ByteReader checksum(bytes + end, kChecksumSize);
  if (checksum.U32() != ReplayChecksum(bytes, end)) return ReplayProblem::BadChecksum;
  // Tested after the checksum, so a damaged file is reported as damaged and not as one from
  // another game version.
  if (in.U16() != kGameVersion) return ReplayProblem::OtherGameVersion;
  const std::uint32_t stage = in.U8();
  if (stage < 1 || stage > 3) return ReplayProblem::BadStage;
  // Decoded into a copy of its own, so a fault halfway through does not leave the caller a mixture
  // of two runs.
  Replay read;
  read.formatVersion = static_cast<std::uint16_t>(version);
  read.stage = static_cast<std::int32_t>(stage) - 1;
  read.seed = in.U32();
  read.hundredths = static_cast<std::int32_t>(in.U32());
  read.score = static_cast<std::int32_t>(in.U32());
  const std::uint32_t frames = in.U32();
  // The count is compared while still unsigned; a huge one would turn negative in the cast and
  // slip under the limit.
  if (frames > static_cast<std::uint32_t>(kReplayFrameCapacity) || read.hundredths < 0) {
    return ReplayProblem::BadRecords;
  }
  read.frameCount = static_cast<std::int32_t>(frames);
  if (version == kOldReplayFormatVersion) {
    // Taken as given, but only what the simulation could have left behind.
    if (!ReadRunStart(in, read.start) || !IsPlausibleRunStart(read.start)) {
      return ReplayProblem::NotAGameRun;
    }
  } else {
    read.start = StageRunStart();
  }
  if (!ReadRecords(in, end, read)) return ReplayProblem::BadRecords;
  replay = read;
  return ReplayProblem::None;
}

ReplayProblem ReadReplayFile(const std::string& path, int expectedStage, Replay& replay) {
  replay.frameCount = 0;
  std::string bytes;
  int error = 0;
  const FileReadResult read =
      ReadWholeFile(path.c_str(), LargestFile(kOldReplayFormatVersion), bytes, &error);
  if (read != FileReadResult::Read) {
    // No file is no record run yet; any other failure is worth a line.
    if (read != FileReadResult::Missing) LogFileProblem(path, FileReadProblem(read, error));
    return ReplayProblem::Unreadable;
  }
  ReplayProblem problem =
      DecodeReplay(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), replay);
  // A negative expectedStage accepts a replay of any stage.
  if (problem == ReplayProblem::None && expectedStage >= 0 && replay.stage != expectedStage) {
    problem = ReplayProblem::WrongStage;
    // Decoding succeeded and filled the replay, so its frames are taken away again here.
    replay.frameCount = 0;
  }
  if (problem != ReplayProblem::None) LogFileProblem(path, ReplayProblemText(problem));
  return problem;
}

bool WriteReplayFile(const Replay& replay, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!EncodeReplay(replay, bytes)) {
    LogFileProblem(path, "run too long to keep as a replay");
    return false;
  }
  // Asked before the write: afterwards there is a file either way.
  std::error_code ignored;
  const bool hadReplay = std::filesystem::exists(path, ignored);
  int error = 0;
  const FileReplaceResult result = ReplaceFileContents(
      path.c_str(), reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error);
  if (result == FileReplaceResult::Written) return true;
  // An error of 0 means there is no system reason to name, so nothing is added.
  const std::string why = error != 0 ? std::string(" (") + std::strerror(error) + ")" : "";
  LogFileProblem(path, hadReplay ? "cannot be written" + why + "; the old replay is kept"
                                 : "cannot be written" + why + "; there was no replay before, and none is kept");
  return false;
}

std::string ReplayPathBeside(const std::string& scoreFilePath, int stage) {
  // Stage 0 gives "stage1.replay": file names count from 1.
  return PathBesideScoreFile(scoreFilePath, "stage" + std::to_string(stage + 1) + ".replay");
}
