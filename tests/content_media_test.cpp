// The generated pictures and sounds: reproducible, in the sizes and formats the game loads.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/imagegen.h"
#include "tools/soundgen/soundgen.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector and no error, so callers have to check for
// emptiness or size before they index or compare.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the lowest byte first: 2C 01 00 00 gives 300. There is no bounds check, so the caller must
// know that four bytes follow. The top byte is widened before its shift because a value of 128 or
// more would not fit a signed int.
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Highest byte first, as PNG stores its numbers: 00 00 04 00 gives 1024.
std::uint32_t Be32(const std::vector<unsigned char>& b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The process id keeps test programs running side by side apart, and clearing first removes what
// an earlier process with the same id left. Asking twice for one name in a process wipes the first
// folder, so names must differ.
fs::path MakeScratch(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("quindle_media_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A scratch folder filled by both generators, made once per test program and removed at exit.
struct GeneratedContent {
  // The outcomes are kept as flags for a test to assert, since a fatal gtest assertion cannot be
  // used in a constructor.
  explicit GeneratedContent(const char* name) : dir(MakeScratch(name)) {
    std::string error;
    imagesOk = imagegen::WriteAllImages(dir, error);
    soundsOk = soundgen::WriteAllSounds(dir, error);
  }
  ~GeneratedContent() { fs::remove_all(dir); }
  fs::path dir;
  bool imagesOk = false;
  bool soundsOk = false;
};

// Built on the first call, whichever test makes it, so the tests can run in any order or singly.
// The others may read the folder but must not change it.
const GeneratedContent& FirstRun() {
  static const GeneratedContent run("first");
  return run;
}

// Kept apart from the first run because just the reproducibility test needs it; other tests are
// spared the cost of generating everything again.
const GeneratedContent& SecondRun() {
  static const GeneratedContent run("second");
  return run;
}

// Asking for a path runs the generators if they have not run yet.
fs::path Img(const std::string& name) { return FirstRun().dir / "img" / name; }
fs::path Sound(const std::string& name) { return FirstRun().dir / "sound" / name; }

struct ExpectedImage {
  const char* name;
  int width, height;
  bool bmp;
};

// Every picture the game loads, at its load size.
const ExpectedImage kImages[] = {
    {"title.png", 1024, 512, false},    {"under.png", 256, 32, false},        {"white_out.png", 2, 2, false},
    {"ss_left.png", 64, 64, false},     {"ss_right.png", 64, 64, false},      {"stage1.png", 256, 64, false},
    {"stage2.png", 256, 64, false},     {"stage3.png", 256, 64, false},       {"fastest_time.png", 256, 64, false},
    {"high_score.png", 256, 64, false}, {"new_rec.png", 256, 64, false},      {"num.png", 176, 32, false},
    {"score_num.png", 160, 32, false},  {"black_out.png", 2, 2, false},       {"dash.png", 1024, 1024, false},
    {"ui.png", 1024, 64, false},        {"ui_back.png", 1024, 64, false},     {"start.png", 256, 64, false},
    {"Goal.png", 256, 64, false},       {"result.png", 256, 64, false},       {"time.png", 128, 32, false},
    {"mini_ball.png", 64, 64, false},   {"pin.png", 64, 64, false},           {"knife.png", 64, 64, false},
    {"right.png", 32, 32, false},       {"plus.png", 32, 32, false},          {"line.png", 1024, 32, false},
    {"score.png", 128, 32, false},      {"leaf.png", 128, 138, false},        {"start_yellow.png", 128, 64, false},
    {"up.png", 128, 128, false},        {"shadow.png", 64, 64, false},        {"item_ef_a.bmp", 128, 128, true},
    {"item_ef_b.bmp", 128, 128, true},  {"item_ef_c.bmp", 128, 128, true},    {"human.png", 128, 128, false},
    {"app_icon.png", 64, 64, false},    {"split_banner.png", 1024, 64, false},
};

// The "bgm_" prefix matters: tests below use it to tell music from effects, and the loudness test
// expects four such names.
const char* const kSounds[] = {"bgm_title.WAV", "bgm_sselect.WAV", "bgm_game.WAV", "bgm_result.WAV",
                               "jump.WAV",      "jump_high.WAV",   "item.WAV",     "wall_break.WAV"};

struct Rgba {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // Four bytes per pixel, alpha last: in an image 128 wide, (2, 1) is at (128 + 2) * 4 + 3 = 523.
  // Coordinates are not checked.
  int Alpha(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

// Asks for four channels whatever the file holds, so a picture without alpha comes back with 255
// there. If decoding fails the pixels stay empty.
Rgba Load(const fs::path& path) {
  Rgba image;
  int channels = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
  if (data != nullptr) {
    // Copied out because the decoder's buffer has to go back through stbi_image_free.
    image.pixels.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
  }
  return image;
}

struct Wave {
  bool ok = false;
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::vector<std::int16_t> samples;  // first channel
  // One sample is kept per frame, so this is right for stereo too: 44100 samples at a rate of
  // 44100 make 1 second. A rate of 0 gives 0 instead of a division by zero.
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Walks the chunks from byte 12 on and skips those it does not know. The result is ok once a
// 16-bit data chunk has been read, and that chunk must come after the format, which says how to
// step through it.
Wave ParseWave(const std::vector<unsigned char>& b) {
  Wave w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") return w;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const std::uint32_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more than the file holds ends the walk; ok is then true only if a data
    // chunk came earlier.
    if (body + size > b.size()) return w;
    // The bit depth takes up bytes 14 and 15 of the body, so fewer than 16 would mean reading
    // outside the chunk.
    if (id == "fmt " && size >= 16) {
      w.format = Le16(b, body);
      w.channels = Le16(b, body + 2);
      w.rate = Le32(b, body + 4);
      w.bits = Le16(b, body + 14);
      haveFormat = true;
    } else if (id == "data" && haveFormat && w.bits == 16 && w.channels > 0) {
      // Moves on by a whole frame, 2 bytes for mono and 4 for stereo, so it lands on the first
      // channel each time.
      for (std::size_t i = body; i + 2 <= body + size; i += 2u * w.channels) {
        w.samples.push_back(static_cast<std::int16_t>(Le16(b, i)));
      }
      w.ok = true;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by one byte of padding, which
    // its size does not include.
    at = body + size + (size & 1u);
  }
  return w;
}

}  // namespace

TEST(ContentMedia, GeneratorsWriteTheSameBytesEveryRun) {
  const GeneratedContent& first = FirstRun();
  const GeneratedContent& second = SecondRun();
  ASSERT_TRUE(first.imagesOk && second.imagesOk);
  ASSERT_TRUE(first.soundsOk && second.soundsOk);
  for (const char* folder : {"img", "sound"}) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(first.dir / folder)) {
      const fs::path other = second.dir / folder / entry.path().filename();
      // Checked before the comparison, which would otherwise read a missing file as an empty one.
      ASSERT_TRUE(fs::exists(other)) << other;
      EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(other)) << entry.path().filename();
      ++files;
    }
    // Without this an empty folder would pass, as the loop would compare nothing.
    EXPECT_GT(files, 0u);
  }
}

TEST(ContentMedia, EveryImageHasItsLoadSizeAndFormat) {
  for (const ExpectedImage& image : kImages) {
    SCOPED_TRACE(image.name);
    const std::vector<unsigned char> b = ReadBytes(Img(image.name));
    // 54 bytes is a BMP's file header and info header together, 14 + 40. It also covers the PNG
    // fields read below, which end at byte 25.
    ASSERT_GE(b.size(), 54u);
    if (image.bmp) {
      EXPECT_EQ(b[0], 'B');
      EXPECT_EQ(b[1], 'M');
      // A BMP has its width at byte 18, height at 22 and bits per pixel at 28. The height is
      // signed and negative when rows are stored top down, so such a file would fail here.
      EXPECT_EQ(static_cast<int>(Le32(b, 18)), image.width);
      EXPECT_EQ(static_cast<int>(Le32(b, 22)), image.height);
      EXPECT_EQ(Le16(b, 28), 24);
    } else {
      const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
      EXPECT_TRUE(std::equal(signature, signature + 8, b.begin()));
      // The 8-byte signature is followed by a 4-byte length, which puts the first chunk's name at
      // 12, the width at 16 and the height at 20.
      EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
      EXPECT_EQ(static_cast<int>(Be32(b, 16)), image.width);
      EXPECT_EQ(static_cast<int>(Be32(b, 20)), image.height);
      EXPECT_EQ(b[24], 8);  // bits per channel
      EXPECT_EQ(b[25], 6);  // RGBA
    }
  }
  // The goal banner's name is case-sensitive on this file system.
  EXPECT_FALSE(fs::exists(Img("goal.png")));
}

// The window shows the icon the desktop entry names, not a look-alike.
TEST(ContentMedia, WindowIconIsTheDesktopIcon) {
  const fs::path themes = MakeScratch("icons");
  std::string error;
  ASSERT_TRUE(imagegen::WriteAppIcons(themes, "game", error)) << error;
  // Read into memory before the scratch folder is deleted in the next step.
  const std::vector<unsigned char> desktop = ReadBytes(themes / "hicolor/64x64/apps/game.png");
  fs::remove_all(themes);
  // Two unreadable files would both be empty and compare equal, so the icon must be shown to have
  // contents first.
  ASSERT_FALSE(desktop.empty());
  EXPECT_EQ(ReadBytes(Img("app_icon.png")), desktop);
}

TEST(ContentMedia, TransparencyWhereTheSceneMustShowThrough) {
  for (const char* opaque : {"white_out.png", "black_out.png", "start_yellow.png", "split_banner.png"}) {
    const Rgba image = Load(Img(opaque));
    // With a width of 0 the loops below would not run at all and the test would pass on a picture
    // that never loaded.
    ASSERT_GT(image.width, 0) << opaque;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) ASSERT_EQ(image.Alpha(x, y), 255) << opaque << " at " << x << "," << y;
    }
  }
  // The title leaves the performer's corner of the scene open; the speed lines leave the middle clear.
  const Rgba title = Load(Img("title.png"));
  for (int y = 240; y < 420; ++y) {
    for (int x = 60; x < 340; ++x) ASSERT_EQ(title.Alpha(x, y), 0) << "title at " << x << "," << y;
  }
  EXPECT_EQ(Load(Img("dash.png")).Alpha(400, 300), 0);
  // Additive glows fade to black before their edges.
  for (const char* glow : {"item_ef_a.bmp", "item_ef_b.bmp", "item_ef_c.bmp"}) {
    const Rgba image = Load(Img(glow));
    // The indices below are worked out with a fixed width of 128, so any other width would read
    // the wrong pixels or run off the end.
    ASSERT_EQ(image.width, 128) << glow;
    for (int i = 0; i < 128; ++i) {
      // With i running along the side, the first check covers the top and bottom rows and the
      // second the left and right columns.
      for (int edge : {0, 127}) {
        // The three colours only: alpha is 255 throughout, because the file has 24 bits per pixel.
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(image.pixels[(static_cast<std::size_t>(edge) * 128 + i) * 4 + c], 0) << glow;
          ASSERT_EQ(image.pixels[(static_cast<std::size_t>(i) * 128 + edge) * 4 + c], 0) << glow;
        }
      }
    }
    // The first colour channel at the centre (64, 64) must be bright, so an all-black picture does
    // not pass the edge test.
    EXPECT_GT(image.pixels[(64 * 128 + 64) * 4], 200) << glow;
  }
}

TEST(ContentMedia, DigitInkStaysInsideItsCell) {
  for (const char* sheet : {"num.png", "score_num.png"}) {
    SCOPED_TRACE(sheet);
    const Rgba image = Load(Img(sheet));
    ASSERT_GT(image.width, 0);
    // Ten digits and, in slot 10, the separator.
    std::vector<int> inkPerCell(11, 0);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.Alpha(x, y) == 0) continue;
        // Digit d may ink x 16d+1 .. 16d+15 (inside both its sheet cell and its 16-pixel cell);
        // the separator x 160 .. 171.
        int cell = -1;
        // For example x 35 is digit 2 (35 / 16), while x 32 is the first column of a cell and must
        // stay bare. From x 172 on neither branch applies, so ink there fails as well.
        if (x >= 160 && x < 172) {
          cell = 10;
        } else if (x < 160 && x % 16 != 0) {
          cell = x / 16;
        }
        ASSERT_GE(cell, 0) << "ink between cells at " << x << "," << y;
        ++inkPerCell[static_cast<std::size_t>(cell)];
      }
    }
    // A minimum amount of ink, since a blank sheet would never break the rule about cells.
    for (int d = 0; d < 10; ++d) EXPECT_GT(inkPerCell[static_cast<std::size_t>(d)], 60) << "digit " << d;
    // A sheet 176 wide has 11 cells of 16, so it includes the separator; one 160 wide has digits
    // alone.
    if (image.width == 176) {
      EXPECT_GT(inkPerCell[10], 10) << "separator";
    }
  }
}

TEST(ContentMedia, EverySoundIsPcm16WithCleanLevels) {
  std::uintmax_t totalBytes = 0;
  for (const char* name : kSounds) {
    SCOPED_TRACE(name);
    const std::vector<unsigned char> bytes = ReadBytes(Sound(name));
    totalBytes += bytes.size();
    const Wave wave = ParseWave(bytes);
    ASSERT_TRUE(wave.ok);
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_TRUE(wave.channels == 1 || wave.channels == 2);
    EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100);
    ASSERT_FALSE(wave.samples.empty());
    int peak = 0;
    // Widened to int because the lowest sample, -32768, has no positive counterpart in 16 bits.
    for (std::int16_t s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 31000) << "too hot: clipping risk";
    EXPECT_GT(peak, 8000) << "too quiet";
    // True when the name begins with the prefix; it decides which length and edge limits apply.
    const bool music = std::string(name).rfind("bgm_", 0) == 0;
    if (music) {
      EXPECT_GE(wave.Seconds(), 20.0);
      EXPECT_LE(wave.Seconds(), 40.0);
      // The loop's seam is no bigger a jump than music makes anyway.
      EXPECT_LT(std::abs(wave.samples.back() - wave.samples.front()), 3000);
    } else {
      // Effects are short and must begin and end near silence: 300 is under 1 percent of the
      // 16-bit range's 32768.
      EXPECT_LE(wave.Seconds(), 2.0);
      EXPECT_LT(std::abs(static_cast<int>(wave.samples.front())), 300) << "click at the start";
      EXPECT_LT(std::abs(static_cast<int>(wave.samples.back())), 300) << "click at the end";
    }
  }
  // The limit is 25 MiB for the eight files together, headers included.
  EXPECT_LT(totalBytes, 25u * 1024 * 1024);
}

// Going from one screen to the next, the music neither jumps out nor drops away.
TEST(ContentMedia, MusicLoopsAreEquallyLoud) {
  std::vector<double> decibels;
  for (const char* name : kSounds) {
    if (std::string(name).rfind("bgm_", 0) != 0) continue;
    const Wave wave = ParseWave(ReadBytes(Sound(name)));
    ASSERT_TRUE(wave.ok) << name;
    // A double, because one squared sample can pass a thousand million and a track has many of
    // them.
    double sumSquares = 0.0;
    for (std::int16_t s : wave.samples) sumSquares += static_cast<double>(s) * s;
    // Dividing by 32768 makes full scale 0 dB, so an average level of 3276.8 is a tenth and comes
    // out as -20 dB.
    const double rms = std::sqrt(sumSquares / static_cast<double>(wave.samples.size())) / 32768.0;
    decibels.push_back(20.0 * std::log10(rms));
  }
  // Makes sure all four loops were measured, and that the two iterators below point at real
  // values.
  ASSERT_EQ(decibels.size(), 4u);
  const auto [quietest, loudest] = std::minmax_element(decibels.begin(), decibels.end());
  // 1 dB is a ratio of about 1.12 in amplitude. Comparing the extremes bounds the difference
  // between any two tracks.
  EXPECT_LT(*loudest - *quietest, 1.0);
}
