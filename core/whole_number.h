#pragma once
// Whole decimal numbers read from text, for every reader of the game: level files, the saved data,
// stored tick counts, the numbers a panel shows and the command line. Each reader says what may
// stand around the digits; the digits, the one sign and the type's range are read alike everywhere.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace whole_number {

struct Form {
  bool blanks = false;   // spaces and tabs before the number and, unless `leading`, after it
  bool plus = false;     // a '+' before the digits (a '-' is read by signed types)
  bool leading = false;  // the number is the digits the text starts with; what follows is not read
};

// The number, or none when the text holds no number of this form or one outside T.
template <class T>
std::optional<T> Parse(std::string_view text, Form form = {}) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (form.blanks) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    if (!form.leading)
      while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  }
  if (form.plus && !text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;  // one sign only
  }
  T value{};
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || (!form.leading && end != last)) return std::nullopt;
  return value;
}

}  // namespace whole_number
