#pragma once
// Reading JSON that comes from outside the program: saved data, the key-value store, settings,
// level files, templates, effects. Every fault (malformed text, nesting too deep, a number beyond
// a double, a value of the wrong type or out of range) becomes one JsonReadError, so each reader
// catches one thing and decides what the fault costs (set the file aside, fall back, refuse).
//
// Nesting is limited while parsing, before anything is built: nlohmann's parser builds iteratively,
// but copying, comparing or dumping a deep value recurses, and 80,000 levels overflow the stack.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Far deeper than any file of the game (level files nest five levels), far shallower than the stack.
inline constexpr int kJsonMaxDepth = 256;

// Parse `text`; throws JsonReadError (the message says what and where, without any prefix).
nlohmann::json ParseJson(std::string_view text, int maxDepth = kJsonMaxDepth);
nlohmann::ordered_json ParseOrderedJson(std::string_view text, int maxDepth = kJsonMaxDepth);

// Typed reads of one value; `what` names it in the error ("\"swapTime\"", "entry \"lives\"").
// A whole number within the type's range; 3.0 is refused as it is not stored as an integer.
template <class Json>
int64_t JsonInt64(const Json& v, std::string_view what) {
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.template get<int64_t>();
  if (v.is_number_unsigned()) {
    const uint64_t u = v.template get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
    throw JsonReadError(std::string(what) + ": " + v.dump() + " is out of range");
  }
  throw JsonReadError(std::string(what) + ": expected a whole number, found " +
                      (v.is_number() ? v.dump() : std::string(v.type_name())));
}

template <class Json>
int JsonInt(const Json& v, std::string_view what, int64_t min = std::numeric_limits<int>::min(),
            int64_t max = std::numeric_limits<int>::max()) {
  const int64_t wide = JsonInt64(v, what);
  if (wide < min || wide > max)
    throw JsonReadError(std::string(what) + ": " + std::to_string(wide) + " is outside " + std::to_string(min) +
                        " to " + std::to_string(max));
  return static_cast<int>(wide);
}

// Any finite number that fits a double (integers included).
template <class Json>
double JsonDouble(const Json& v, std::string_view what) {
  if (!v.is_number())
    throw JsonReadError(std::string(what) + ": expected a number, found " + std::string(v.type_name()));
  const double d = v.template get<double>();
  if (!std::isfinite(d)) throw JsonReadError(std::string(what) + ": " + v.dump() + " is not a finite number");
  return d;
}

// A finite number that a float holds without becoming infinite.
template <class Json>
float JsonFloat(const Json& v, std::string_view what) {
  const double d = JsonDouble(v, what);
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw JsonReadError(std::string(what) + ": " + v.dump() + " is beyond the range of a float");
  return static_cast<float>(d);
}

template <class Json>
std::string JsonString(const Json& v, std::string_view what) {
  if (!v.is_string()) throw JsonReadError(std::string(what) + ": expected a string, found " + std::string(v.type_name()));
  return v.template get<std::string>();
}

template <class Json>
bool JsonBool(const Json& v, std::string_view what) {
  if (!v.is_boolean()) throw JsonReadError(std::string(what) + ": expected true or false, found " + std::string(v.type_name()));
  return v.template get<bool>();
}

}  // namespace engine
