// Text for the software renderer: finds the fonts, opens each style's face once (sized to each
// pixel size as words are rendered; a face costs a few hundred kilobytes of tables), keeps the
// metrics of every size it has met, and keeps every word it has rendered (a white mask, tinted when
// it is copied) keyed by its text, pixel size and style. It lays styled runs out in boxes (wrapping
// at spaces) and fits short labels into boxes. One cache per thread; destroy it before SDL_ttf is
// shut down.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl2/Raster.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

namespace raster {
struct Target;
}

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Starts SDL_ttf and finds the fonts. False and a message (naming the font files looked
  // for) when no font is found or none opens.
  bool Init(std::string* error);

  // Lays runs out in lines no wider than the box (when `wrap`) and draws them in the box
  // [x0, x1] x [y0, y1] (target pixels, y down) at `anchor`; run sizes are in units of
  // `pxPerUnit` target pixels, and `alpha` multiplies every run's alpha.
  void DrawRuns(const raster::Target& t, const std::vector<TextRun>& runs, float pxPerUnit,
                float x0, float y0, float x1, float y1, TextAnchor anchor, float alpha, bool wrap);
  // Where DrawRuns would put the runs' lines, in the same target pixels (y down): the box
  // the laid-out lines fill (each line as tall as its font's line skip, as wide as its words
  // without a trailing space), the number of lines, and the largest run's pixel size.
  struct Extent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int lines = 0;
    int px = 0;
  };
  Extent Measure(const std::vector<TextRun>& runs, float pxPerUnit, float x0, float y0, float x1,
                 float y1, TextAnchor anchor, bool wrap);
  // Draws a short bold label centred in a w x h target-pixel box, shrinking it to fit.
  void DrawLabel(const raster::Target& t, std::string_view label, Vec2 centre, float w, float h,
                 Color c, float heightShare, float widthShare);

  // Words rendered and kept so far.
  std::size_t CachedWords() const { return words_.size(); }

 private:
  struct WordKey {
    std::string text;
    int px;
    bool bold, italic;
    bool operator==(const WordKey&) const = default;
  };
  struct WordKeyHash {
    std::size_t operator()(const WordKey& k) const;
  };

  // A label's fitted pixel size by its text, starting size and room (its box's width share).
  struct LabelKey {
    std::string text;
    int px;
    float room;
    bool operator==(const LabelKey&) const = default;
  };
  struct LabelKeyHash {
    std::size_t operator()(const LabelKey& k) const;
  };

  // Runs laid out in lines: each word's rendered mask, tint, width and the width of a space of
  // its font; a line's words stand on its bottom.
  struct Piece {
    const raster::Mask* mask;
    Color color;
    int width;
    int space;
    bool endsInSpace;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
  };
  struct Layout {
    std::vector<Line> lines;
    int height = 0;
    int largestPx = 0;
  };
  Layout LayOut(const std::vector<TextRun>& runs, float pxPerUnit, float width, float alpha,
                bool wrap);

  // The style's face at `px` pixels (opened on first use, sized anew when it was last used at
  // another size); null when it cannot be opened.
  TTF_Font* Font(int px, bool bold, bool italic);
  struct Metrics {
    int lineSkip;
    int space;  // the width of " "
  };
  // The metrics of the style's face at `px`, measured once; null when it cannot be opened.
  const Metrics* MetricsOf(int px, bool bold, bool italic);
  // The size a bold label starting at `px` shrinks to so that it fits `room` pixels.
  int FitLabel(const std::string& text, int px, float room);
  // The word's mask, rendered from the face of its size and style the first time.
  const raster::Mask* Word(WordKey key);
  void TrimWords();

  std::string regularPath_, boldPath_, italicPath_, boldItalicPath_;
  bool ttfStarted_ = false;
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is set to
    bool failed = false;
  };
  // A style's place among the faces and in the keys: bold 1, italic 2.
  static int StyleOf(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }
  Face faces_[4];                             // by StyleOf
  std::unordered_map<int, Metrics> metrics_;  // key: px * 4 + style
  // Coverage masks, a byte a pixel (a word's colour comes with each run).
  std::unordered_map<WordKey, raster::Mask, WordKeyHash> words_;
  std::unordered_map<LabelKey, int, LabelKeyHash> labelSizes_;
};

}  // namespace engine
