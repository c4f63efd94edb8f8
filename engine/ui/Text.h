// A UI text label: UTF-8 text, optionally with rich-text tags (see RichText.h), drawn in its
// rectangle at a font size, colour and alignment. Taps pass through text unless raycastTarget
// is set. The text is plain data: renderers parse it each time they draw.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Text;
  using KindClass = Text;
  ComponentKind Kind() const override { return kKind; }

  Text();

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;     // the whole text; <b> tags add to it
  bool richText = true;  // false: tags are shown as typed

  // Styled runs of the text at its size, colour and boldness.
  std::vector<TextRun> Runs() const;
  // The text without its tags (as typed when richText is off), line breaks as '\n'.
  std::string PlainText() const;
};

}  // namespace engine
