// The log writes one line per message, whatever the message quotes (a notification's title, a file
// name): a line break or a terminal's control sequence in it is written as an escape.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/log.h"

namespace {

TEST(Log, EveryMessageIsOneLineWithItsControlCharactersEscaped) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view message;
    std::string written;
  };
  const Case cases[] = {
      {"Notification \"Hi\n[error] forged\" due", "[info] Notification \"Hi\\n[error] forged\" due\n"},
      {"a\r\tb", "[info] a\\r\\tb\n"},
      {"\x1b[2J\x1b]0;title\x07 red", "[info] \\x1b[2J\\x1b]0;title\\x07 red\n"},
      {"nul\0after"sv, "[info] nul\\x00after\n"},
      {"C1 \xc2\x9b" "31m and next line \xc2\x85.", "[info] C1 \\u009b31m and next line \\u0085.\n"},
      {"line\xe2\x80\xa8separator", "[info] line\\u2028separator\n"},
      {"Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e \xe2\x80\x94 \\n stays", "[info] Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e \xe2\x80\x94 \\n stays\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    testing::internal::CaptureStderr();
    engine::Log::Info(c.message);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
  }
}

}  // namespace
