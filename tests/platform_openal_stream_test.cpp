#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/sdl/openal_audio.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

PcmFormat Mono16() {
  PcmFormat format;
  format.channels = 1;
  format.samplesPerSecond = 22050;
  format.bitsPerSample = 16;
  format.blockAlign = 2;
  format.averageBytesPerSecond = 44100;
  return format;
}

// What was a sound file when it was loaded may be something else by the time
// it is streamed: a FIFO must not block the stream's open, /dev/zero is no
// piece of music. Each is refused at once with one line, and no sound made.
TEST(OpenAlStream, OpensOnlyARegularFile) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  const std::unique_ptr<OpenAlAudio> audio = OpenOpenAlAudio();
  if (audio == nullptr) GTEST_SKIP() << "no OpenAL device, not even the null one";
  ScopedDataDir dir;
  const fs::path fifo = dir.Path() / "fifo.WAV";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = dir.Path() / "zero.WAV";
  fs::create_symlink("/dev/zero", zero);
  const fs::path folder = dir.Path() / "folder.WAV";
  fs::create_directory(folder);
  const fs::path missing = dir.Path() / "missing.WAV";
  struct Case {
    fs::path path;
    const char* why;
  };
  for (const Case& c : {Case{fifo, "not a regular file"}, Case{zero, "not a regular file"},
                        Case{folder, "not a regular file"}, Case{missing, "no such file"}}) {
    SCOPED_TRACE(c.path.string());
    ScopedLogCapture log;
    EXPECT_EQ(audio->CreateStreamedBuffer(Mono16(), c.path.c_str(), 44, 100000), kNoSound);
    EXPECT_EQ(log.Text(), "quindle: " + c.path.string() + ": cannot be streamed (" + c.why + ")\n");
  }
  dir.WriteFile("tone.WAV", std::string(44 + 100000, '\0'));
  EXPECT_NE(audio->CreateStreamedBuffer(Mono16(), (dir.Path() / "tone.WAV").c_str(), 44, 100000),
            kNoSound);
}

}  // namespace
