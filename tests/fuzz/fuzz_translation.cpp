// Catalogues and plural rules: any bytes. The first byte chooses the reader: 0 a .mo file, else a
// catalogue header whose Plural-Forms rule is read and evaluated. Neither may crash, loop or give a
// form the rule does not have.
#include <cstdint>
#include <string>

#include "engine/translation.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void CheckRule(const engine::PluralRule& rule) {
  for (const unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 22ul, 101ul, 1000000ul, ~0ul}) {
    const auto form = rule.FormOf(n);
    fuzz::Expect(!form || *form < static_cast<std::size_t>(rule.forms()), "a form past the rule's count");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const std::string bytes = fuzz::Text(data + 1, size - 1);
  if (data[0] == 0) {
    const auto catalogue = engine::Catalogue::FromMo(bytes);
    if (!catalogue) return 0;
    if (catalogue->pluralRule()) CheckRule(*catalogue->pluralRule());
    // Lookups of a few texts, with and without a context and for counts.
    for (const std::string& text : {std::string("Play"), bytes.substr(0, 8), std::string()}) {
      (void)catalogue->Find({}, text);
      (void)catalogue->Find("noun", text);
      for (const unsigned long n : {0ul, 1ul, 3ul, 25ul}) (void)catalogue->FindPlural({}, text, n);
    }
    return 0;
  }
  if (const auto rule = engine::PluralRule::FromHeader(bytes)) CheckRule(*rule);
  // The same text as an expression alone.
  if (const auto rule = engine::PluralRule::Parse(bytes, 3)) CheckRule(*rule);
  // And as a pattern of placeholders.
  (void)engine::Fill(bytes, {{"count", 3}, {"level", "12"}});
  return 0;
}
