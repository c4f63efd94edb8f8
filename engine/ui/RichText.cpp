/*
 * Turns marked-up text into a list of runs, each with one style, with line breaks as runs of their
 * own. Parser scans the text once: a recognised tag changes the current style and is dropped, and
 * everything else is collected as text. Opening tags save the style they replace on a stack and
 * closing tags restore it, so tags must nest. StripRichText uses the same parser, so it removes
 * exactly the tags that ParseRichText obeys.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Compared as a whole to decide where a run ends, so a field added here also splits runs, and
// Flush and the line break must copy it to TextRun.
struct Style {
  float size;
  Color color;
  bool bold;
  bool italic;
  bool operator==(const Style&) const = default;
};

enum class TagKind { Size, Color, Bold, Italic };

struct NamedColor {
  std::string_view name;
  Color color;
};

// The colour names the common rich-text dialect understands.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the value fail to
// parse later.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Accepts a plain positive decimal that fills the whole value: "24" and "1.5" pass, while "20px",
// "1e3", "0" and "+4" fail. On failure out is left alone and the tag is shown as text.
bool ParseSize(std::string_view v, float& out) {
  v = Unquote(v);
  if (v.empty() || v.front() == '+' || v.front() == '-') return false;
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f, std::chars_format::fixed);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f <= 0) return false;
  out = f;
  return true;
}

bool ParseColor(std::string_view v, Color& out) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') {
    // Only the six- and eight-digit forms; anything else stays literal.
    if (v.size() != 7 && v.size() != 9) return false;
    // FromHex takes a C string, and the view points into longer text with no terminator at its
    // end, so the digits are copied.
    std::string hex(v);
    return Color::FromHex(hex.c_str(), out);
  }
  for (const auto& named : kNamedColors) {
    // Names match exactly, case included: "red" is found, "Red" is not.
    if (named.name == v) {
      out = named.color;
      return true;
    }
  }
  return false;
}

class Parser {
 public:
  Parser(float baseSize, Color baseColor, bool baseBold)
      : style_{baseSize, baseColor, baseBold, false}, runStyle_(style_) {}

  std::vector<TextRun> Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      char ch = text[i];
      if (ch == '\n') {
        // Text gathered so far must go out before the break to keep the runs in order. The break
        // carries the current style, so an empty line still has a size.
        Flush();
        TextRun br;
        br.size = style_.size;
        br.color = style_.color;
        br.bold = style_.bold;
        br.italic = style_.italic;
        br.newline = true;
        out_.push_back(std::move(br));
        ++i;
        continue;
      }
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;  // a Windows line end counts as one break
        continue;
      }
      if (ch == '<') {
        std::size_t close = text.find('>', i + 1);
        if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
        // Not a tag: show the '<' and keep scanning right after it, so a real tag that
        // follows a stray '<' still takes effect.
      }
      Append(ch);
      ++i;
    }
    Flush();
    // out_ is a member, so it would be copied without the move. The parser is spent afterwards and
    // serves one text only.
    return std::move(out_);
  }

 private:
  bool Apply(std::string_view body) {
    if (!body.empty() && body.front() == '/') return Close(body.substr(1));
    Style next = style_;
    TagKind kind;
    if (body == "b") {
      kind = TagKind::Bold;
      next.bold = true;
    } else if (body == "i") {
      kind = TagKind::Italic;
      next.italic = true;
    } else if (body.starts_with("size=")) {
      kind = TagKind::Size;
      if (!ParseSize(body.substr(5), next.size)) return false;
    } else if (body.starts_with("color=")) {
      kind = TagKind::Color;
      if (!ParseColor(body.substr(6), next.color)) return false;
    } else {
      return false;
    }
    // Saves the whole style from before the tag, not just the property it changes; this is reached
    // only once the value has parsed, so a bad tag leaves no entry behind.
    stack_.push_back({kind, style_});
    style_ = next;
    return true;
  }

  bool Close(std::string_view name) {
    TagKind kind;
    if (name == "b") {
      kind = TagKind::Bold;
    } else if (name == "i") {
      kind = TagKind::Italic;
    } else if (name == "size") {
      kind = TagKind::Size;
    } else if (name == "color") {
      kind = TagKind::Color;
    } else {
      return false;
    }
    // Only the innermost open tag can be closed. In "<b><i>x</b>" the "</b>" meets an open italic,
    // so it is shown as text and both styles stay on.
    if (stack_.empty() || stack_.back().first != kind) return false;
    style_ = stack_.back().second;
    stack_.pop_back();
    return true;
  }

  void Append(char ch) {
    // Styles are compared when a character arrives, not when a tag is read, so tags around nothing
    // don't split a run: "a<b></b>c" gives the single run "ac".
    if (!(style_ == runStyle_)) {
      Flush();
      runStyle_ = style_;
    }
    text_.push_back(ch);
  }

  void Flush() {
    // Keeps empty text runs out of the list, for instance between two line breaks in a row.
    if (text_.empty()) return;
    TextRun run;
    run.text = std::move(text_);
    // Uses the style the text was gathered under; style_ may already have moved on to the next
    // tag's.
    run.size = runStyle_.size;
    run.color = runStyle_.color;
    run.bold = runStyle_.bold;
    run.italic = runStyle_.italic;
    out_.push_back(std::move(run));
    // A moved-from string has an unspecified value, so it is emptied before it gathers the next
    // run.
    text_.clear();
  }

  Style style_;
  Style runStyle_;
  std::string text_;
  std::vector<std::pair<TagKind, Style>> stack_;
  std::vector<TextRun> out_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                   bool baseBold) {
  return Parser(baseSize, baseColor, baseBold).Run(text);
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // The size and colour passed here don't matter, as only text and breaks are read back.
  // Unrecognised tags remain in the result, and "\r\n" comes out as "\n".
  for (const TextRun& run : ParseRichText(text, 1, Color::White())) {
    if (run.newline) {
      out.push_back('\n');
    } else {
      out += run.text;
    }
  }
  return out;
}

}  // namespace engine
