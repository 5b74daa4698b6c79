// Whole numbers read from text: the one parser and the forms its readers ask for.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/whole_number.h"

using whole_number::Form;
using whole_number::Parse;

// Each row is one text under one form, and nullopt means the whole text is refused: no partial
// value, no clamping to the range. 2147483647 is read, while 2147483648, one more, gives nothing.
TEST(WholeNumber, TheFormsOfTheReaders) {
  const Form strict{};                                              // ticks, the command line
  const Form spaced{.blanks = true, .plus = true};                  // level files, the saved data
  // `leading` lets other text follow the number, so "  +30 left" gives 30. It still needs a digit
  // to start with, and a number too large for the type is refused, not cut short.
  const Form shown{.blanks = true, .plus = true, .leading = true};  // a panel's number
  struct Case {
    const char* text;
    Form form;
    std::optional<int32_t> value;
  } cases[] = {
      {"42", strict, 42},           {"-7", strict, -7},           {"+7", strict, std::nullopt},
      {" 7", strict, std::nullopt}, {"", strict, std::nullopt},   {"7x", strict, std::nullopt},
      {" \t+12\t ", spaced, 12},    {"-2147483648", spaced, INT32_MIN}, {"2147483647", spaced, INT32_MAX},
      {"2147483648", spaced, std::nullopt}, {"+-5", spaced, std::nullopt}, {"+", spaced, std::nullopt},
      {" ", spaced, std::nullopt},  {"1 2", spaced, std::nullopt}, {"3.0", spaced, std::nullopt},
      {"  +30 left", shown, 30},    {"x", shown, std::nullopt},   {"99999999999", shown, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse<int32_t>(c.text, c.form), c.value) << '"' << c.text << '"';
}

TEST(WholeNumber, TheTypeSetsTheRangeAndWhetherASignIsRead) {
  EXPECT_EQ(Parse<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(Parse<uint64_t>("18446744073709551616"), std::nullopt);
  // An unsigned type refuses the minus sign; wrapping round would have given UINT64_MAX.
  EXPECT_EQ(Parse<uint64_t>("-1"), std::nullopt);
  // The lowest value has no positive counterpart in int64_t, so reading the digits as a positive
  // number and negating it afterwards would overflow.
  EXPECT_EQ(Parse<int64_t>("-9223372036854775808"), INT64_MIN);
}
