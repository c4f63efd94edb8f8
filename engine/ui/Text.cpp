#include "engine/ui/Text.h"

namespace engine {

Text::Text() {
  // Labels sit on buttons and panels; they should not steal taps from them.
  raycastTarget = false;
  color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);
}

std::vector<TextRun> Text::Runs() const {
  float size = static_cast<float>(fontSize);
  if (richText) return ParseRichText(text, size, color, bold);
  // Without rich text only the line breaks split the text.
  std::vector<TextRun> runs;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty()) runs.push_back({std::move(line), size, color, bold, false, false});
    if (nl == std::string::npos) break;
    runs.push_back({"", size, color, bold, false, true});
    start = nl + 1;
  }
  return runs;
}

std::string Text::PlainText() const {
  return richText ? StripRichText(text) : text;
}

}  // namespace engine
