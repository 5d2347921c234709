/*
 * Turns tagged text into styled runs in two passes. Tokenize cuts the source into literal
 * stretches and well-formed tags, then marks the tags that pair up; ParseRichText walks those
 * tokens with a stack of styles and hands each piece of visible text to Append. A tag left
 * unmarked is treated as text, so the style stack moves for pairs alone. Tokens hold byte offsets
 * rather than copies, and the working lists are static and shared by all calls. StripRichText runs
 * the same parse and joins the text of the runs.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

// Either a literal stretch or one tag, told apart by `isTag`. `color` and `size` carry a value
// just for opening tags of those kinds. `matched` starts false and is set in the pairing pass; a
// tag still unmatched then is printed as it was written.
struct Token {
  size_t begin = 0;  // byte range in the source
  size_t end = 0;
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Color;
  Color color;
  float size = 0.f;
  bool matched = false;
};

// Names are compared exactly, so capitals or stray spaces make a tag unknown. `kind` is left
// untouched on failure.
bool ParseTagName(std::string_view name, TagKind& kind) {
  if (name == "color")
    kind = TagKind::Color;
  else if (name == "b")
    kind = TagKind::Bold;
  else if (name == "i")
    kind = TagKind::Italic;
  else if (name == "size")
    kind = TagKind::Size;
  else
    return false;
  return true;
}

// Reads a tag starting at source[pos] == '<'. Returns false when it is not a valid tag.
bool ReadTag(std::string_view source, size_t pos, Token& tag) {
  size_t close = source.find('>', pos + 1);
  if (close == std::string_view::npos) return false;
  std::string_view body = source.substr(pos + 1, close - pos - 1);
  // A '<' before the next '>' means this one was plain text. In "a <b <i>x</i>" the first '<' is
  // refused here, and the scan goes on to find <i>.
  if (body.find('<') != std::string_view::npos) return false;
  tag = Token{};
  tag.begin = pos;
  tag.end = close + 1;
  tag.isTag = true;
  // A closing tag is a slash and a bare name: "</color>" passes, while "</color=red>" fails
  // because the whole rest is compared as the name.
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    return ParseTagName(body.substr(1), tag.kind);
  }
  size_t eq = body.find('=');
  // Without '=' `eq` is npos, and substr then yields the whole body as the name.
  std::string_view name = body.substr(0, eq);
  if (!ParseTagName(name, tag.kind)) return false;
  const bool wantsValue = tag.kind == TagKind::Color || tag.kind == TagKind::Size;
  // Both directions are refused: a missing value as in "<color>" and an unwanted one as in
  // "<b=1>".
  if (wantsValue != (eq != std::string_view::npos)) return false;
  if (!wantsValue) return true;
  std::string_view value = body.substr(eq + 1);
  // One pair of equal quotes is peeled off; the length test keeps a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (tag.kind == TagKind::Color) {
    auto color = Color::Parse(value);
    if (!color) return false;
    tag.color = *color;
    return true;
  }
  float size = 0.f;
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must fill the whole value, so "12px" fails. Writing the test as !(size > 0) also
  // refuses NaN, along with zero and negatives.
  if (ec != std::errc() || ptr != value.data() + value.size() || !(size > 0.f)) return false;
  tag.size = size;
  return true;
}

// Splits the source into literal stretches and tags, then pairs opening and closing tags.
// Unpaired tags become literal text.
void Tokenize(std::string_view source, std::vector<Token>& tokens) {
  tokens.clear();
  static std::vector<size_t> open;
  open.clear();
  size_t literalStart = 0;
  // Emits the text gathered since the last tag; two tags side by side leave nothing between them
  // and add no token.
  auto flushLiteral = [&](size_t end) {
    if (end <= literalStart) return;
    Token literal;
    literal.begin = literalStart;
    literal.end = end;
    tokens.push_back(literal);
  };
  size_t pos = 0;
  while (pos < source.size()) {
    Token tag;
    if (source[pos] == '<' && ReadTag(source, pos, tag)) {
      flushLiteral(pos);
      tokens.push_back(tag);
      pos = tag.end;
      literalStart = pos;
    } else {
      ++pos;
    }
  }
  flushLiteral(source.size());

  // A closing tag pairs with the innermost open tag or not at all, so marked pairs nest properly.
  // In "<b><i>x</b></i>" the </b> meets <i> and stays text, </i> then pairs with <i>, and <b> is
  // never closed: the result is a plain "<b>" followed by an italic "x</b>".
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].matched = true;
      t.matched = true;
      open.pop_back();
    }
  }
}

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  float sizeScale = 1.f;
  bool operator==(const Style&) const = default;
};

// Appends to the first `used` runs of `out`, reusing the runs (and string capacity) left
// from an earlier parse.
void Append(std::vector<TextRun>& out, std::size_t& used, const Style& style,
            std::string_view text) {
  if (text.empty()) return;
  // Literal text and an unpaired tag beside it arrive as separate tokens of the same style;
  // joining them here gives one run.
  if (used > 0) {
    TextRun& last = out[used - 1];
    if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
        last.sizeScale == style.sizeScale) {
      last.text.append(text);
      return;
    }
  }
  if (used == out.size()) out.emplace_back();
  TextRun& run = out[used++];
  run.text.assign(text);
  run.color = style.color;
  run.bold = style.bold;
  run.italic = style.italic;
  run.sizeScale = style.sizeScale;
}

}  // namespace

void ParseRichText(std::string_view source, Color baseColor, float baseSize,
                   std::vector<TextRun>& out) {
  // Scratch lists kept between calls (main thread only): re-parsing allocates nothing
  // once they, and the runs, have grown.
  static std::vector<Token> tokens;
  static std::vector<Style> stack;
  Tokenize(source, tokens);
  stack.clear();
  // The base style sits at the bottom of the stack. Marked tags come in nested pairs, so pops
  // never reach it and back() is always valid.
  stack.push_back(Style{baseColor});
  std::size_t used = 0;
  for (const Token& t : tokens) {
    std::string_view text = source.substr(t.begin, t.end - t.begin);
    if (!t.isTag || !t.matched) {
      Append(out, used, stack.back(), text);
      continue;
    }
    if (t.closing) {
      stack.pop_back();
      continue;
    }
    Style next = stack.back();
    switch (t.kind) {
      case TagKind::Color:
        next.color = t.color;
        break;
      case TagKind::Bold:
        next.bold = true;
        break;
      case TagKind::Italic:
        next.italic = true;
        break;
      case TagKind::Size:
        // Sizes replace each other rather than multiply: with a base of 20, <size=30> gives 1.5
        // even inside another <size>. A base of zero or less gives 1 instead of a division by it.
        next.sizeScale = baseSize > 0.f ? t.size / baseSize : 1.f;
        break;
    }
    stack.push_back(next);
  }
  // Runs left over from a longer earlier parse are dropped.
  out.resize(used);
}

std::string StripRichText(std::string_view source) {
  // Colour and base size are arbitrary here, since just the text of the runs is read. Unpaired
  // tags stay in the result.
  std::vector<TextRun> runs;
  ParseRichText(source, Color::White(), 1.f, runs);
  std::string plain;
  for (const auto& run : runs) plain += run.text;
  return plain;
}

}  // namespace engine
