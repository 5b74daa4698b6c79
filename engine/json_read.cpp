#include "engine/json_read.h"

namespace engine {

namespace {

template <class Json>
Json Parse(std::string_view text, int maxDepth) {
  // The callback sees each object or array open with the depth of its parent; refusing there
  // stops the parse before the deep part is built.
  auto limit = [maxDepth](int depth, nlohmann::json::parse_event_t event, Json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw JsonReadError("nested deeper than " + std::to_string(maxDepth) + " levels");
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), limit);
  } catch (const JsonReadError&) {
    throw;
  } catch (const nlohmann::json::exception& e) {
    // nlohmann's texts start with "[json.exception.parse_error.101] "; the rest says where and what.
    std::string what = e.what();
    if (const auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    throw JsonReadError(what);
  }
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, int maxDepth) { return Parse<nlohmann::json>(text, maxDepth); }

nlohmann::ordered_json ParseOrderedJson(std::string_view text, int maxDepth) {
  return Parse<nlohmann::ordered_json>(text, maxDepth);
}

}  // namespace engine
