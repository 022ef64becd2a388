/*
 * Checks that text bound for the log is escaped byte by byte where it is a control or broken
 * UTF-8, and kept otherwise. The first test calls EscapedLogText directly; the second sends
 * hostile settings text through ReadSettingsText and compares the whole captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/settings_file.h"
#include "game/settings.h"
#include "platform/log.h"

using namespace std::string_literals;

TEST(LogText, ControlsAndBrokenUtf8AreEscapedAndTextIsKept) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  // The s suffix keeps bytes after a NUL, which a plain literal would lose. The CSI literal is
  // split because \x9b would otherwise take the digits 31 into its escape. That case is valid
  // UTF-8 and still escaped.
  const Case cases[] = {
      {"plain text", "window = 800x600", "window = 800x600"},
      {"embedded NUL", "a\0b"s, "a\\x00b"},
      {"newline, return and tab", "a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
      {"escape sequence and DEL", "\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"valid two, three and four byte text", "caf\xc3\xa9 \xe3\x81\x82 \xf0\x9f\x8e\xb1",
       "caf\xc3\xa9 \xe3\x81\x82 \xf0\x9f\x8e\xb1"},
      {"lone continuation byte", "a\x80z", "a\\x80z"},
      {"lead byte cut by the end", "ok\xe3\x81", "ok\\xe3\\x81"},
      {"lead byte followed by ASCII", "\xc3(", "\\xc3("},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"overlong three byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"C1 control (CSI)", "\xc2\x9b" "31m", "\\xc2\\x9b31m"},
      {"binary bytes", "\xff\xfe\x00\x01"s, "\\xff\\xfe\\x00\\x01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapedLogText(c.in), c.out);
  }
}

// Whatever a line of the file holds, each bad line is one whole log line.
TEST(LogText, ASettingsLineWithNulAndBinaryBytesIsOneWholeLine) {
  ScopedLogCapture log;
  Settings settings;
  // Split after \0, or the following 0 would join the octal escape. The second NUL sits inside the
  // setting's name.
  ReadSettingsText("window = 80\0" "0x600\xff\x1b]0;title\x07\nbogus\0key = 1\n"s, "settings.ini",
                   settings);
  EXPECT_EQ(log.Text(),
            "quindle: settings.ini:1: window = 80\\x000x600\\xff\\x1b]0;title\\x07 is not "
            "WIDTHxHEIGHT, like 1280x960; using 640x480\n"
            "quindle: settings.ini:2: unknown setting bogus\\x00key\n");
}
