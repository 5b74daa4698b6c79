#pragma once
// The player's language: catalogues of translated texts read from GNU .mo files (as msgfmt writes
// them), the plural rule a catalogue's header gives, named placeholders a language may reorder,
// and the one catalogue in use that every text of the game goes through.
//
// The same reader serves the desktop and the browser (whose libc has no gettext). A catalogue is
// outside input: a damaged file, a charset other than UTF-8 or a plural rule that does not parse
// never stops the game; the texts it cannot give stay English.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// The "plural=" expression of a catalogue's Plural-Forms header: C's operators on unsigned
// integers over n (! * / % + - < > <= >= == != && || ?: and parentheses), as gettext reads it.
class PluralRule {
 public:
  // Longer expressions, deeper nesting and more forms are refused: no language needs them.
  static constexpr std::size_t kMaxLength = 1024;
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxForms = 16;

  // The rule of a header's "Plural-Forms: nplurals=N; plural=EXPR;" line (the whole header may be
  // given); nothing when there is none or it does not parse.
  static std::optional<PluralRule> FromHeader(std::string_view header);
  // An expression alone, with its number of forms.
  static std::optional<PluralRule> Parse(std::string_view expression, int forms);

  // The form for n; nothing when the expression divides by zero or names a form it does not have.
  std::optional<std::size_t> FormOf(unsigned long n) const;
  int forms() const { return forms_; }

  struct Node {
    enum Kind : unsigned char { kN, kNumber, kNot, kBinary, kChoice } kind;
    char op;  // for kBinary: * / % + - < > l(<=) g(>=) = (==) ! (!=) & (&&) | (||)
    int a = -1, b = -1, c = -1;
    unsigned long value = 0;
  };

 private:
  std::vector<Node> nodes_;
  int root_ = -1;
  int forms_ = 2;
};

// One language's texts. Keyed by the English text (and its context, if any).
class Catalogue {
 public:
  // Files larger than this are refused: a game's catalogue is a few tens of kB.
  static constexpr std::size_t kMaxBytes = 8u << 20;

  // The texts of a .mo file's bytes; nothing (with the reason in `why`) for a file that is not one,
  // whose tables point outside it, or whose texts are not UTF-8. Single entries that are not valid
  // UTF-8 are left out (their texts stay English).
  static std::optional<Catalogue> FromMo(std::string_view bytes, std::string* why = nullptr);

  // The translation, or null where the catalogue has none.
  const std::string* Find(std::string_view context, std::string_view text) const;
  // The plural form for n, or null where the catalogue has none for this n (no entry, no plural
  // rule, or a form the entry lacks).
  const std::string* FindPlural(std::string_view context, std::string_view singular, unsigned long n) const;

  std::size_t size() const { return entries_.size(); }
  const std::optional<PluralRule>& pluralRule() const { return plural_; }
  // The header (the translation of the empty text): "Language: pl", "Plural-Forms: ...", ...
  const std::string& header() const { return header_; }

 private:
  static std::string Key(std::string_view context, std::string_view text);
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  std::optional<PluralRule> plural_;
  std::string header_;
};

// A value for a named placeholder: "{level}" in "Level {level}".
struct TextArg {
  TextArg(std::string_view name, std::string value) : name(name), value(std::move(value)) {}
  TextArg(std::string_view name, const char* value) : name(name), value(value) {}
  template <typename Number>
    requires std::is_integral_v<Number>
  TextArg(std::string_view name, Number value) : name(name), value(std::to_string(value)) {}
  std::string_view name;
  std::string value;
};
using TextArgs = std::initializer_list<TextArg>;

// The pattern with each "{name}" replaced by its value; "{{" and "}}" stand for one brace. Nothing
// when a placeholder has no value or a brace is unmatched.
std::optional<std::string> Fill(std::string_view pattern, TextArgs args);

// The catalogue every text goes through; null (the start) means English.
void UseCatalogue(std::shared_ptr<const Catalogue> catalogue);
const Catalogue* CurrentCatalogue();

// A text in the current language. A translation whose placeholders do not fit the values given
// (a translator's slip) shows the English text instead.
std::string Translate(std::string_view text);
std::string Translate(std::string_view text, TextArgs args);
std::string TranslateIn(std::string_view context, std::string_view text, TextArgs args = {});
// The form for n of a text that counts: English says `singular` for 1 and `plural` otherwise.
std::string TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n, TextArgs args = {});

}  // namespace engine

// The marks the extraction tool (xgettext) looks for: `_` for a text, `C_` for one with a context
// telling apart one English word used for two things, `P_` for a text that counts, and `N_` for a
// text marked where it is written and translated where it is shown.
#define _(...) ::engine::Translate(__VA_ARGS__)
#define C_(context, ...) ::engine::TranslateIn(context, __VA_ARGS__)
#define P_(singular, plural, ...) ::engine::TranslatePlural(singular, plural, __VA_ARGS__)
#define N_(text) text
