/*
 * Checks how marked-up text is cut into styled runs and how it reads once its tags are dropped.
 * The table test builds the wanted runs with small helpers, turns both sides into text with one
 * describing function and compares the strings, so a mismatch prints as readable lines. Later
 * tests cover a bold base style, stripping, and the text component, whose richText flag decides
 * whether tags are parsed.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::StripRichText;
using engine::TextRun;

constexpr Color kBase{0.5f, 0.5f, 0.5f, 1};

// The defaults match the size and colour handed to the parser in the table test, so a case spells
// out only what its tags change.
TextRun Styled(std::string text, float size = 20, Color color = kBase, bool bold = false) {
  TextRun r;
  r.text = std::move(text);
  r.size = size;
  r.color = color;
  r.bold = bold;
  return r;
}

TextRun Italic(TextRun r) {
  r.italic = true;
  return r;
}

// A break is a run with no text and the newline flag set. It still carries a style, and Describe
// prints it, so a break with the wrong size or weight fails.
TextRun Break(float size = 20, Color color = kBase, bool bold = false) {
  TextRun r = Styled("", size, color, bold);
  r.newline = true;
  return r;
}

// Floats are printed with six decimals, so runs are compared to that precision. Neighbouring runs
// are not joined here: "ab" split into two runs of one style differs from a single "ab".
std::string Describe(const std::vector<TextRun>& runs) {
  std::string s;
  for (const TextRun& r : runs) {
    s += r.newline ? std::string("<br>") : "[" + r.text + "]";
    s += " size=" + std::to_string(r.size) + " rgba=" + std::to_string(r.color.r) + "," +
         std::to_string(r.color.g) + "," + std::to_string(r.color.b) + "," +
         std::to_string(r.color.a) + (r.bold ? " b" : "") + (r.italic ? " i" : "") + "\n";
  }
  return s;
}

TEST(RichText, ParsesTagsIntoStyledRuns) {
  const Color red{1, 0, 0, 1};
  // The alpha byte 80 in hex is 128, giving 128 / 255, about 0.502. Colours written with six
  // digits keep alpha 1.
  const Color halfGreen{0, 1, 0, 128 / 255.0f};
  struct Case {
    const char* input;
    std::vector<TextRun> want;
  };
  const Case cases[] = {
      {"", {}},
      {"plain", {Styled("plain")}},
      {"a<b>b</b>c", {Styled("a"), Styled("b", 20, kBase, true), Styled("c")}},
      {"<size=40>big</size>", {Styled("big", 40)}},
      {"<color=#FF0000>red</color>", {Styled("red", 20, red)}},
      {"<color=#00ff0080>half</color>", {Styled("half", 20, halfGreen)}},
      {"<color=\"#ff0000\">q</color>", {Styled("q", 20, red)}},
      {"<color=red>n</color>", {Styled("n", 20, red)}},
      // Nesting: inner tags build on the outer style and give it back when they close.
      {"<size=30>a<color=#ff0000>b<b>c</b>d</color>e</size>f",
       {Styled("a", 30), Styled("b", 30, red), Styled("c", 30, red, true), Styled("d", 30, red),
        Styled("e", 30), Styled("f")}},
      {"<size=10><size=30>x</size>y</size>", {Styled("x", 30), Styled("y", 10)}},
      // Line breaks keep the style they fall in.
      {"one\ntwo", {Styled("one"), Break(), Styled("two")}},
      {"<b>a\r\nb</b>",
       {Styled("a", 20, kBase, true), Break(20, kBase, true), Styled("b", 20, kBase, true)}},
      {"\n\n", {Break(), Break()}},
      // Left open: applies to the end.
      {"<b>open", {Styled("open", 20, kBase, true)}},
      // Tags that produce no text leave no empty runs.
      {"<b></b>x", {Styled("x")}},
      // Malformed or unknown tags stay as typed.
      {"<color=#12345>x</color>", {Styled("<color=#12345>x</color>")}},
      {"<color=#GG0000>x", {Styled("<color=#GG0000>x")}},
      {"<color=>x", {Styled("<color=>x")}},
      {"<size=abc>x", {Styled("<size=abc>x")}},
      {"<size=0>x", {Styled("<size=0>x")}},
      {"<size=-5>x", {Styled("<size=-5>x")}},
      {"<size=12.5>x", {Styled("x", 12.5f)}},
      {"<u>x</u>", {Styled("<u>x</u>")}},
      {"<B>x", {Styled("<B>x")}},
      {"a < b", {Styled("a < b")}},
      {"<", {Styled("<")}},
      {"x>y</b>", {Styled("x>y</b>")}},
      // A stray '<' does not swallow a real tag after it.
      {"1 <<b>2</b>", {Styled("1 <"), Styled("2", 20, kBase, true)}},
      // Closing tags must match the innermost open tag; a crossed one is literal.
      {"<b><i>x</b></i>", {Italic(Styled("x</b>", 20, kBase, true))}},
      // Multi-byte characters pass through untouched.
      {"\xE2\x98\x85<b>\xC3\xA9</b>",
       {Styled("\xE2\x98\x85"), Styled("\xC3\xA9", 20, kBase, true)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Describe(ParseRichText(c.input, 20, kBase)), Describe(c.want));
  }
}

TEST(RichText, BaseBoldIsKeptOutsideTags) {
  // Closing the tag returns to the bold base, not to plain. Both letters then share one style and
  // must come out as a single run.
  auto runs = ParseRichText("a<b>b</b>", 20, kBase, true);
  EXPECT_EQ(Describe(runs), Describe({Styled("ab", 20, kBase, true)}));
}

TEST(RichText, PlainTextDropsOnlyWellFormedTags) {
  EXPECT_EQ(StripRichText("<color=#ffcc00>+500</color> <size=60>coins</size>\nnow"),
            "+500 coins\nnow");
  // The '<' before a space stays as typed, while the well-formed tag goes even though it is left
  // open.
  EXPECT_EQ(StripRichText("5 < 6 and <b>bold"), "5 < 6 and bold");
  engine::Text text;
  text.text = "<b>Hi</b>";
  EXPECT_EQ(text.PlainText(), "Hi");
  text.richText = false;
  EXPECT_EQ(text.PlainText(), "<b>Hi</b>");
  text.text = "a\nb";
  // Line breaks split the text even with richText off: "a", the break, "b". The assert stops the
  // test before the index below could run past the end.
  ASSERT_EQ(text.Runs().size(), 3u);
  EXPECT_TRUE(text.Runs()[1].newline);
}

}  // namespace
