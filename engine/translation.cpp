/*
 * Loads gettext .mo catalogues and turns English texts into translated ones with their
 * placeholders filled in. Catalogue::FromMo checks the bytes, copies the texts into a table keyed
 * by context and English singular, and has PluralRule compile the header's plural expression into
 * a vector of nodes. UseCatalogue installs the result as the one current catalogue, shared by the
 * Translate functions. These look a text up, let Fill put in the arguments, and fall back to the
 * English when there is no catalogue, no entry, no usable plural form or a pattern that cannot be
 * filled.
 */
#include "engine/translation.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace engine {

// ---- The plural rule --------------------------------------------------------------------------

namespace {

// Recursive descent over the expression, in C's precedence (lowest first): ?: || && == != < > <=
// >= + - * / % !. Each nesting (parentheses, a branch of ?:, a "!") counts against the depth and
// each node against the node count, so a hostile header cannot run the stack out.
class PluralParser {
 public:
  // Nodes are appended to the caller's vector, which must outlive the parser. After a failed parse
  // it may hold leftovers, so only a root of 0 or more makes it usable.
  PluralParser(std::string_view text, std::vector<PluralRule::Node>& nodes) : text_(text), nodes_(nodes) {}

  // Returns the root's index, or -1. Text left over after a complete expression is a failure too:
  // "n 1" parses n, then stops short of the end.
  int Whole() {
    const int root = Choice(0);
    Skip();
    return ok_ && pos_ == text_.size() ? root : -1;
  }

 private:
  // A chain such as n+n+n uses no nesting depth in the parser but builds a tree that leans left as
  // deep as the chain is long. This cap is what keeps Evaluate's recursion short for it.
  static constexpr std::size_t kMaxNodes = 512;

  void Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  // On a mismatch only blanks are consumed, so callers can try one token after another at the same
  // place.
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  bool Peek(std::string_view token) {
    Skip();
    return text_.substr(pos_, token.size()) == token;
  }
  // Children are added before their parent, and nodes refer to each other by index, because
  // push_back may move the whole vector.
  int Add(PluralRule::Node node) {
    if (nodes_.size() >= kMaxNodes) {
      ok_ = false;
      return -1;
    }
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size() - 1);
  }
  // Operators are stored as one character: 'l' is <=, 'g' is >=, '=' is ==, '!' is !=, '&' is &&
  // and '|' is ||. Evaluate switches on the same letters, so change both together. The unary "!"
  // is a node kind of its own, kNot.
  int Binary(char op, int a, int b) {
    if (a < 0 || b < 0) return -1;
    return Add({.kind = PluralRule::Node::kBinary, .op = op, .a = a, .b = b});
  }
  bool Deeper(int depth) {
    if (depth > PluralRule::kMaxDepth) ok_ = false;
    return ok_;
  }

  // The branch after ":" is parsed by Choice again, so the operator groups to the right: "n==1 ? 0
  // : n<5 ? 1 : 2" becomes n==1 ? 0 : (n<5 ? 1 : 2). Each further link in such a chain costs one
  // level of depth.
  int Choice(int depth) {
    if (!Deeper(depth)) return -1;
    const int condition = Or(depth);
    // Without a "?" this is just the lower level's result, passed up with no node added.
    if (condition < 0 || !Take("?")) return condition;
    const int yes = Choice(depth + 1);
    if (yes < 0 || !Take(":")) return Fail();
    const int no = Choice(depth + 1);
    if (no < 0) return -1;
    return Add({.kind = PluralRule::Node::kChoice, .a = condition, .b = yes, .c = no});
  }
  int Or(int depth) {
    int left = And(depth);
    while (left >= 0 && Take("||")) left = Binary('|', left, And(depth));
    return left;
  }
  int And(int depth) {
    int left = Equality(depth);
    while (left >= 0 && Take("&&")) left = Binary('&', left, Equality(depth));
    return left;
  }
  int Equality(int depth) {
    int left = Relation(depth);
    while (left >= 0) {
      if (Take("=="))
        left = Binary('=', left, Relation(depth));
      else if (Take("!="))
        left = Binary('!', left, Relation(depth));
      else
        break;
    }
    return left;
  }
  int Relation(int depth) {
    int left = Sum(depth);
    while (left >= 0) {
      // The two-character operators must be tried first. Taking "<" from "<=" would leave "=" for
      // Sum, which cannot start with it.
      if (Take("<="))
        left = Binary('l', left, Sum(depth));
      else if (Take(">="))
        left = Binary('g', left, Sum(depth));
      else if (Take("<"))
        left = Binary('<', left, Sum(depth));
      else if (Take(">"))
        left = Binary('>', left, Sum(depth));
      else
        break;
    }
    return left;
  }
  int Sum(int depth) {
    // Looping rather than recursing on the right groups to the left, as C does: 10 - 3 - 2 is (10
    // - 3) - 2 = 5, not 10 - (3 - 2) = 9.
    int left = Product(depth);
    while (left >= 0) {
      if (Take("+"))
        left = Binary('+', left, Product(depth));
      else if (Take("-"))
        left = Binary('-', left, Product(depth));
      else
        break;
    }
    return left;
  }
  int Product(int depth) {
    int left = Unary(depth);
    while (left >= 0) {
      if (Take("*"))
        left = Binary('*', left, Unary(depth));
      else if (Take("/"))
        left = Binary('/', left, Unary(depth));
      else if (Take("%"))
        left = Binary('%', left, Unary(depth));
      else
        break;
    }
    return left;
  }
  int Unary(int depth) {
    if (!Deeper(depth)) return -1;
    // "!=" is an operator of its own, never a "!" before "=".
    if (!Peek("!=") && Take("!")) {
      const int operand = Unary(depth + 1);
      return operand < 0 ? -1 : Add({.kind = PluralRule::Node::kNot, .a = operand});
    }
    return Primary(depth);
  }
  int Primary(int depth) {
    if (Take("(")) {
      const int inner = Choice(depth + 1);
      if (inner < 0 || !Take(")")) return Fail();
      return inner;
    }
    // Takes one character only, so in "nn" the second n is left over and Whole refuses the text.
    if (Take("n")) return Add({.kind = PluralRule::Node::kN});
    Skip();
    if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      unsigned long value = 0;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        const unsigned long digit = static_cast<unsigned long>(text_[pos_] - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently: value * 10 +
        // digit fits exactly when value <= (max - digit) / 10.
        if (value > (static_cast<unsigned long>(-1) - digit) / 10) return Fail();
        value = value * 10 + digit;
        ++pos_;
      }
      return Add({.kind = PluralRule::Node::kNumber, .value = value});
    }
    return Fail();
  }
  int Fail() {
    ok_ = false;
    return -1;
  }

  std::string_view text_;
  std::vector<PluralRule::Node>& nodes_;
  // Never passes text_.size(); substr would throw beyond that.
  std::size_t pos_ = 0;
  // Once false it stays false, and Deeper then turns down every further nesting.
  bool ok_ = true;
};

// Evaluates node `at`; false on a division by zero. The tree's depth is bounded by its node count.
bool Evaluate(const std::vector<PluralRule::Node>& nodes, int at, unsigned long n, unsigned long& out) {
  // `at` must be a valid index; the parser returns -1 instead of storing a missing child, so a
  // finished tree holds only valid ones.
  const PluralRule::Node& node = nodes[static_cast<std::size_t>(at)];
  switch (node.kind) {
    case PluralRule::Node::kN:
      out = n;
      return true;
    case PluralRule::Node::kNumber:
      out = node.value;
      return true;
    case PluralRule::Node::kNot: {
      unsigned long v = 0;
      if (!Evaluate(nodes, node.a, n, v)) return false;
      out = !v;
      return true;
    }
    case PluralRule::Node::kChoice: {
      unsigned long condition = 0;
      if (!Evaluate(nodes, node.a, n, condition)) return false;
      // Only the chosen branch is evaluated, so "n ? 10 / n : 0" gives 0 for n = 0 instead of
      // failing on the division.
      return Evaluate(nodes, condition ? node.b : node.c, n, out);
    }
    case PluralRule::Node::kBinary:
      break;
  }
  unsigned long a = 0, b = 0;
  if (!Evaluate(nodes, node.a, n, a)) return false;
  // && and || look at their right side only when C would.
  if (node.op == '&' && !a) return out = 0, true;
  if (node.op == '|' && a) return out = 1, true;
  if (!Evaluate(nodes, node.b, n, b)) return false;
  switch (node.op) {
    case '*': out = a * b; break;
    case '/': if (b == 0) return false; out = a / b; break;
    case '%': if (b == 0) return false; out = a % b; break;
    case '+': out = a + b; break;
    // Unsigned arithmetic wraps: 1 - 2 gives the largest unsigned long. If that is the final
    // result, FormOf's range check rejects it.
    case '-': out = a - b; break;
    case '<': out = a < b; break;
    case '>': out = a > b; break;
    case 'l': out = a <= b; break;
    case 'g': out = a >= b; break;
    case '=': out = a == b; break;
    case '!': out = a != b; break;
    case '&':
    // The left side has not settled the answer if control gets here, so for both operators the
    // result is whether b is nonzero.
    case '|': out = b != 0; break;
    default: return false;
  }
  return true;
}

// The value after "name=" in a header line, up to the next ";" (or the line's end).
std::optional<std::string_view> HeaderField(std::string_view line, std::string_view name) {
  for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
    // "plural=" also ends "nplurals="; take the name only where it starts a word.
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_')) continue;
    std::size_t p = at + name.size();
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    // Passes over longer words that merely begin with the name, as "plurals=" does for "plural".
    if (p >= line.size() || line[p] != '=') continue;
    ++p;
    const std::size_t end = line.find(';', p);
    return line.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p);
  }
  return std::nullopt;
}

// The header line that starts with `name` ("Plural-Forms:"), without it.
std::optional<std::string_view> HeaderLine(std::string_view header, std::string_view name) {
  // Names are compared without regard to case and only at the start of a line; the first match
  // wins. The returned view keeps the blank after the colon.
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    if (line.size() >= name.size()) {
      bool same = true;
      for (std::size_t k = 0; k < name.size() && same; ++k)
        same = std::tolower(static_cast<unsigned char>(line[k])) == std::tolower(static_cast<unsigned char>(name[k]));
      if (same) return line.substr(name.size());
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

// Checks the syntax and the limits only. Whether the expression stays below `forms` depends on n,
// so FormOf checks that on each call.
std::optional<PluralRule> PluralRule::Parse(std::string_view expression, int forms) {
  if (forms < 1 || forms > kMaxForms || expression.size() > kMaxLength) return std::nullopt;
  PluralRule rule;
  rule.forms_ = forms;
  rule.root_ = PluralParser(expression, rule.nodes_).Whole();
  if (rule.root_ < 0) return std::nullopt;
  return rule;
}

// For "Plural-Forms: nplurals=2; plural=n != 1;" the count is "2" and the expression "n != 1". A
// carriage return is trimmed from the count here; in the expression the parser skips it as a
// blank.
std::optional<PluralRule> PluralRule::FromHeader(std::string_view header) {
  const auto line = HeaderLine(header, "Plural-Forms:");
  if (!line) return std::nullopt;
  const auto count = HeaderField(*line, "nplurals");
  const auto expression = HeaderField(*line, "plural");
  if (!count || !expression) return std::nullopt;
  std::string_view digits = *count;
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t' || digits.back() == '\r'))
    digits.remove_suffix(1);
  // At most two digits, so the sum below cannot overflow; Parse then applies the real upper limit.
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int forms = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    forms = forms * 10 + (c - '0');
  }
  return Parse(*expression, forms);
}

// With two forms and "n != 1", n = 1 gives form 0 and n = 5 gives form 1. Nothing is returned for
// a division by zero or a form number outside the declared count, which would index past the
// translations.
std::optional<std::size_t> PluralRule::FormOf(unsigned long n) const {
  unsigned long form = 0;
  if (root_ < 0 || !Evaluate(nodes_, root_, n, form) || form >= static_cast<unsigned long>(forms_)) return std::nullopt;
  return static_cast<std::size_t>(form);
}

// ---- The .mo reader ---------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kMoMagic = 0x950412de;

// Decodes each sequence to its code point so that its range can be checked: C3 A9 gives 3, then (3
// << 6) | 0x29 = 0xE9. NUL passes as plain ASCII, so a translation with several plural forms can
// be checked whole.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t more = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xc2 && c <= 0xdf) {
      more = 1, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3, cp = c & 0x07;
    } else {
      // Reached by a continuation byte standing first (80 to BF), by C0 and C1, which could only
      // begin overlong forms, and by F5 and above. This is why the overlong test below needs no
      // two-byte case.
      return false;
    }
    // The last byte of the sequence is at i + more and must lie inside the text.
    if (i + more >= s.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += more + 1;
  }
  return true;
}

// Bounds-checked reading of the file's 32-bit words and strings. It owns nothing: the views it
// returns point into the caller's bytes.
class MoBytes {
 public:
  explicit MoBytes(std::string_view bytes) : bytes_(bytes) {}
  bool swapped = false;

  // Puts the word together byte by byte, so neither the machine's byte order nor the alignment of
  // `at` matters. Little-endian is assumed until `swapped` is set.
  std::optional<std::uint32_t> Word(std::uint64_t at) const {
    if (at + 4 > bytes_.size()) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    return swapped ? (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3]
                   : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
  }
  // The string of the table entry at `entry` (its length, then its offset).
  std::optional<std::string_view> String(std::uint64_t entry) const {
    const auto length = Word(entry), offset = Word(entry + 4);
    if (!length || !offset || std::uint64_t(*offset) + *length > bytes_.size()) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
};

std::optional<Catalogue> Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// The pieces of a text that holds several, split at their NULs ("one\0few\0many").
std::vector<std::string> Split(std::string_view text) {
  // There is at least one piece, even for an empty text; Catalogue::Find relies on that when it
  // takes front().
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t nul = text.find('\0', start);
    parts.emplace_back(text.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  return parts;
}

}  // namespace

// Context "menu" and text "Open" give "menu\x04Open". The file's own originals already have this
// form, so FromMo stores them unchanged and only lookups build keys.
std::string Catalogue::Key(std::string_view context, std::string_view text) {
  std::string key;
  if (!context.empty()) {
    key.reserve(context.size() + 1 + text.size());
    key.append(context);
    key.push_back('\x04');  // how msgfmt joins a context and its text
  }
  key.append(text);
  return key;
}

// Any structural damage refuses the whole file, with the reason in `why` if that is not null. A
// single empty or badly encoded translation is only left out, so that text shows in English. All
// texts are copied, so the bytes may go once this returns.
std::optional<Catalogue> Catalogue::FromMo(std::string_view bytes, std::string* why) {
  if (bytes.size() > kMaxBytes) return Refuse(why, "is larger than 8 MB");
  MoBytes mo(bytes);
  const auto magic = mo.Word(0);
  if (!magic) return Refuse(why, "is not a .mo file (too short)");
  if (*magic != kMoMagic) {
    // A big-endian file shows its magic number reversed. The flag must be set before the second
    // read, and it then holds for every later word.
    mo.swapped = true;
    if (mo.Word(0) != kMoMagic) return Refuse(why, "is not a .mo file (no magic number)");
  }
  const auto revision = mo.Word(4), count = mo.Word(8), originals = mo.Word(12), translations = mo.Word(16);
  if (!revision || !count || !originals || !translations) return Refuse(why, "is not a .mo file (too short)");
  // Major revisions 0 and 1 share the tables read here (1 adds strings for other systems' formats).
  if ((*revision >> 16) > 1) return Refuse(why, "is a .mo file of a later format");
  // The sums are done in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and
  // pass the test.
  if (std::uint64_t(*originals) + std::uint64_t(*count) * 8 > bytes.size() ||
      std::uint64_t(*translations) + std::uint64_t(*count) * 8 > bytes.size())
    return Refuse(why, "is damaged (its tables run past its end)");

  Catalogue catalogue;
  for (std::uint32_t k = 0; k < *count; ++k) {
    const auto original = mo.String(*originals + std::uint64_t(k) * 8);
    const auto translation = mo.String(*translations + std::uint64_t(k) * 8);
    if (!original || !translation) return Refuse(why, "is damaged (a text lies past its end)");
    // The entry with an empty original carries the header, not a text. It is set aside before the
    // checks below and never becomes findable.
    if (original->empty()) {
      catalogue.header_ = std::string(*translation);
      continue;
    }
    if (translation->empty() || !ValidUtf8(*translation)) continue;
    // The English plural after the NUL is not part of the key: texts are found by their singular.
    const std::string_view singular = original->substr(0, original->find('\0'));
    // A repeated original replaces the earlier entry.
    catalogue.entries_[std::string(singular)] = Split(*translation);
  }
  // Done after the loop, when the header has been found wherever it stood. A header that names no
  // charset is accepted.
  if (const auto charset = HeaderLine(catalogue.header_, "Content-Type:")) {
    if (const auto name = HeaderField(*charset, "charset")) {
      std::string lower;
      for (const char c : *name)
        if (c != ' ' && c != '\t' && c != '\r') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower != "utf-8" && lower != "utf8" && lower != "ascii" && lower != "us-ascii")
        return Refuse(why, "is not in UTF-8 (its header names another charset)");
    }
  }
  // A missing or unreadable rule does not refuse the file: singular lookups still work, and
  // FindPlural returns null, which leads to the English.
  catalogue.plural_ = PluralRule::FromHeader(catalogue.header_);
  return catalogue;
}

// For an entry with several plural forms this gives the first. The pointer is into the catalogue
// and lasts no longer than it does.
const std::string* Catalogue::Find(std::string_view context, std::string_view text) const {
  const auto found = entries_.find(Key(context, text));
  return found == entries_.end() ? nullptr : &found->second.front();
}

// Null also when the file has fewer forms than the rule asks for, or leaves that form empty, so
// the caller shows English rather than a blank.
const std::string* Catalogue::FindPlural(std::string_view context, std::string_view singular, unsigned long n) const {
  if (!plural_) return nullptr;
  const auto found = entries_.find(Key(context, singular));
  if (found == entries_.end()) return nullptr;
  const auto form = plural_->FormOf(n);
  if (!form || *form >= found->second.size() || found->second[*form].empty()) return nullptr;
  return &found->second[*form];
}

// ---- Placeholders and the current language ----------------------------------------------------

std::optional<std::string> Fill(std::string_view pattern, TextArgs args) {
  // Doubled braces stand for one brace. A lone "}", an unclosed "{" or a name not among the
  // arguments fails the whole pattern instead of giving half a text.
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view name = pattern.substr(i + 1, close - i - 1);
    const TextArg* value = nullptr;
    for (const TextArg& arg : args)
      if (arg.name == name) value = &arg;
    if (!value) return std::nullopt;
    // The value goes in as it is and is not scanned again, so braces inside it are harmless.
    out += value->value;
    // The loop's ++i then steps past the brace: in "{n} left", close is 2 and copying resumes at
    // the space.
    i = close;
  }
  return out;
}

namespace {
std::shared_ptr<const Catalogue>& Current() {
  // A local static is made on first use, so it can be asked for at any time; until UseCatalogue is
  // called it is null and texts stay English.
  static std::shared_ptr<const Catalogue> current;
  return current;
}

// The translation filled in, else the English text filled in, else the English text as it stands
// (a pattern of the game's own with a slip still shows something).
std::string Filled(const std::string* translated, std::string_view english, TextArgs args) {
  // Without arguments the text skips Fill, so its braces come out exactly as written, doubled ones
  // included.
  const bool plain = args.size() == 0;
  if (translated) {
    if (plain) return *translated;
    if (auto filled = Fill(*translated, args)) return std::move(*filled);
  }
  if (plain) return std::string(english);
  if (auto filled = Fill(english, args)) return std::move(*filled);
  return std::string(english);
}
}  // namespace

// Passing null goes back to English. The old catalogue is released here, so a pointer from
// CurrentCatalogue must not be kept across this call unless something else shares ownership.
void UseCatalogue(std::shared_ptr<const Catalogue> catalogue) { Current() = std::move(catalogue); }
const Catalogue* CurrentCatalogue() { return Current().get(); }

std::string Translate(std::string_view text) { return TranslateIn({}, text, {}); }
std::string Translate(std::string_view text, TextArgs args) { return TranslateIn({}, text, args); }

std::string TranslateIn(std::string_view context, std::string_view text, TextArgs args) {
  const Catalogue* catalogue = Current().get();
  return Filled(catalogue ? catalogue->Find(context, text) : nullptr, text, args);
}

// Looks up by the singular alone; `plural` is only the English fallback, used for every n but 1,
// so also for 0. n just selects the form: to show the number, pass it in args as well.
std::string TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n, TextArgs args) {
  const Catalogue* catalogue = Current().get();
  return Filled(catalogue ? catalogue->FindPlural({}, singular, n) : nullptr, n == 1 ? singular : plural, args);
}

}  // namespace engine
