// Rich-text parsing for UI text: splits a UTF-8 string with the tags <size=N>, <color=#RRGGBB>,
// <color=#RRGGBBAA> (or a colour name), <b> and <i> into styled runs and line breaks. Tags nest
// and each must be closed in order; a tag that does not parse, or a closing tag that does not
// match the innermost open one, is kept as literal text. Pure functions, no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8, no tags; empty for a line break
  float size = 14;
  Color color = Color::Black();
  bool bold = false;
  bool italic = false;
  bool newline = false;  // a line break: the runs after it start a new line

  bool operator==(const TextRun&) const = default;
};

// Styled runs of `text` in order; neighbouring characters of one style share a run. Tags left
// open at the end apply to the end of the text.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                   bool baseBold = false);
// The text as it reads on screen: well-formed tags removed, line breaks kept as '\n'.
std::string StripRichText(std::string_view text);

}  // namespace engine
