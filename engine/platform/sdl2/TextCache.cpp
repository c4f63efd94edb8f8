/*
 * Turns text into pixels: SDL_ttf renders a word once to a coverage mask, and later draws blend
 * that kept mask in the colour asked for. Init comes first, as it finds the font paths that Font
 * opens. Drawing and measuring both go through LayOut, which asks MetricsOf for line heights and
 * Word for masks, so a measured box matches what is drawn. A layout holds bare pointers into the
 * word table, so the table may be emptied only before a layout begins.
 */
#include "engine/platform/sdl2/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/platform/sdl2/Raster.h"

namespace engine {

using raster::BlitTinted;
using raster::Luma;

TextCache::~TextCache() {
  // Faces are closed while SDL_ttf still runs, as TTF_CloseFont may not follow the last TTF_Quit.
  // The quit below answers this cache's own successful TTF_Init and nothing else.
  for (Face& f : faces_) {
    if (f.font) TTF_CloseFont(f.font);
  }
  if (ttfStarted_) TTF_Quit();
}

std::size_t TextCache::WordKeyHash::operator()(const WordKey& k) const {
  // Size and style are packed into one number without overlap: 24 pixels bold gives 24 * 4 + 1 =
  // 97.
  const std::size_t style =
      static_cast<std::size_t>(k.px) * 4 + static_cast<std::size_t>(StyleOf(k.bold, k.italic));
  return std::hash<std::string>{}(k.text) ^ (style * 0x9E3779B97F4A7C15ull);
}

std::size_t TextCache::LabelKeyHash::operator()(const LabelKey& k) const {
  // The room counts exactly, so a label whose box changes width by a fraction of a pixel is fitted
  // anew.
  return std::hash<std::string>{}(k.text) ^
         (static_cast<std::size_t>(k.px) * 0x9E3779B97F4A7C15ull) ^ std::hash<float>{}(k.room);
}

bool TextCache::Init(std::string* error) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  // This folder goes first so that it wins over the system ones; a variable set to nothing is
  // passed over.
  if (const char* env = std::getenv("ROLLHAVEN_FONT_DIR"); env && *env) folders.push_back(env);
  folders.push_back("/usr/share/fonts/truetype/dejavu");
  folders.push_back("/usr/share/fonts/dejavu");
  folders.push_back("/usr/local/share/fonts/dejavu");
  // The first folder holding the regular face decides all four paths; later folders are not
  // searched for a style it lacks.
  for (const std::string& dir : folders) {
    const std::string regular = dir + "/DejaVuSans.ttf";
    const std::string bold = dir + "/DejaVuSans-Bold.ttf";
    // With an error code, a folder that cannot be read counts as lacking the file instead of
    // throwing.
    std::error_code ec;
    if (fs::exists(regular, ec)) {
      regularPath_ = regular;
      boldPath_ = fs::exists(bold, ec) ? bold : regular;
      // Italic runs fall back to the upright faces when the slanted ones are not installed.
      const std::string italic = dir + "/DejaVuSans-Oblique.ttf";
      const std::string boldItalic = dir + "/DejaVuSans-BoldOblique.ttf";
      italicPath_ = fs::exists(italic, ec) ? italic : regularPath_;
      boldItalicPath_ = fs::exists(boldItalic, ec) ? boldItalic : boldPath_;
      break;
    }
  }
  if (regularPath_.empty()) {
    if (error) {
      *error =
          "no font found: looked for DejaVuSans.ttf in /usr/share/fonts/truetype/dejavu "
          "(Debian package fonts-dejavu-core) and $ROLLHAVEN_FONT_DIR";
    }
    return false;
  }
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("SDL_ttf did not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  // Opening one face here shows early that the regular file is usable. The other styles open on
  // first use, so trouble with them shows up later, as a null from Font.
  if (!Font(24, false, false)) {
    if (error) *error = "cannot open font " + regularPath_ + ": " + TTF_GetError();
    return false;
  }
  return true;
}

// The sizes of a style share one TTF_Font, so a call with another size changes the font an earlier
// call returned. Use the result before asking for the next.
TTF_Font* TextCache::Font(int px, bool bold, bool italic) {
  px = std::clamp(px, 4, 400);
  Face& face = faces_[StyleOf(bold, italic)];
  if (!face.font) {
    // A face that would not open is not tried again at every word.
    if (face.failed) return nullptr;
    const std::string& path =
        italic ? (bold ? boldItalicPath_ : italicPath_) : (bold ? boldPath_ : regularPath_);
    face.font = TTF_OpenFont(path.c_str(), px);
    face.px = face.font ? px : 0;
    face.failed = face.font == nullptr;
    return face.font;
  }
  // Setting a size throws away the glyphs SDL_ttf has cached, so it is done only on a change. If
  // it fails, the noted size stays as it was and the next call tries again.
  if (face.px != px) {
    if (TTF_SetFontSize(face.font, px) != 0) return nullptr;
    face.px = px;
  }
  return face.font;
}

const TextCache::Metrics* TextCache::MetricsOf(int px, bool bold, bool italic) {
  // Clamped as in Font, so that sizes beyond the range share the entry of the size really opened.
  // The returned pointer outlives later insertions, since unordered_map does not move its
  // elements.
  px = std::clamp(px, 4, 400);
  const int key = px * 4 + StyleOf(bold, italic);
  if (auto it = metrics_.find(key); it != metrics_.end()) return &it->second;
  TTF_Font* font = Font(px, bold, italic);
  if (!font) return nullptr;
  int space = 0, h = 0;
  TTF_SizeUTF8(font, " ", &space, &h);
  return &metrics_.emplace(key, Metrics{TTF_FontLineSkip(font), space}).first->second;
}

void TextCache::TrimWords() {
  // A long run with ever-changing counters would grow the words without bound. Dropped only
  // before a layout starts, so that no word a layout holds goes while it is drawn.
  if (words_.size() > 6000) words_.clear();
}

// The pointer stays good while other words are added, until the table is cleared. A word that
// fails to render is not remembered, so it is tried again next time.
const raster::Mask* TextCache::Word(WordKey key) {
  auto it = words_.find(key);
  if (it != words_.end()) return &it->second;
  TTF_Font* font = Font(key.px, key.bold, key.italic);
  if (!font) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
  // The copy below takes alpha from the top 8 bits of a 32-bit pixel, which holds only in this
  // format. A failed conversion leaves null, caught just after.
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  if (!s) return nullptr;
  // White words: only the alpha carries anything, so a byte a pixel is kept of the four.
  raster::Mask m;
  m.w = s->w;
  m.h = s->h;
  m.alpha.resize(static_cast<std::size_t>(m.w) * static_cast<std::size_t>(m.h));
  for (int y = 0; y < m.h; ++y) {
    // Rows are found by pitch, in bytes, because a surface may pad its rows beyond w * 4.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint8_t* out = m.alpha.data() + static_cast<std::size_t>(y) * m.w;
    for (int x = 0; x < m.w; ++x) out[x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_FreeSurface(s);
  return &words_.emplace(std::move(key), std::move(m)).first->second;
}

TextCache::Layout TextCache::LayOut(const std::vector<TextRun>& runs, float pxPerUnit, float width,
                                    float alpha, bool wrap) {
  TrimWords();
  Layout out;
  std::vector<Line>& lines = out.lines;
  lines.emplace_back();
  // One pixel of slack absorbs fractions: a box 200.4 wide still takes a line of 201. Zero stands
  // for no wrapping.
  const float maxWidth = wrap ? width + 1.0f : 0.0f;
  int baseHeight = 0;
  for (const TextRun& run : runs) {
    const int px = std::max(4, static_cast<int>(std::lround(run.size * pxPerUnit)));
    const Metrics* metrics = MetricsOf(px, run.bold, run.italic);
    // A run whose face will not open is dropped whole, its line break included.
    if (!metrics) continue;
    out.largestPx = std::max(out.largestPx, px);
    const int lineSkip = metrics->lineSkip;
    baseHeight = std::max(baseHeight, lineSkip);
    if (run.newline) {
      // A line with no words yet takes the height of the run that ends it, so blank lines keep
      // their space.
      if (lines.back().height == 0) lines.back().height = lineSkip;
      lines.emplace_back();
      continue;
    }
    // Words keep their trailing space so that measuring them measures the gap too.
    std::size_t start = 0;
    const std::string& s = run.text;
    while (start < s.size()) {
      // "to the" splits into "to " and "the"; a second space in a row becomes a word of its own.
      std::size_t end = s.find(' ', start);
      end = end == std::string::npos ? s.size() : end + 1;
      const raster::Mask* surf = Word({s.substr(start, end - start), px, run.bold, run.italic});
      start = end;
      if (!surf) continue;
      Line* line = &lines.back();
      // A line's first word is placed even when it is wider than the box, so a long word sticks
      // out rather than leaving an empty line before it.
      if (maxWidth > 0 && !line->pieces.empty() && line->width + surf->w > maxWidth) {
        lines.emplace_back();
        line = &lines.back();
      }
      Color c = run.color;
      c.a *= alpha;
      line->pieces.push_back({surf, c, surf->w, metrics->space, s[end - 1] == ' '});
      line->width += surf->w;
      line->height = std::max(line->height, lineSkip);
    }
  }
  for (Line& l : lines) {
    // Reached by a last line without words, as after a closing line break; it gets the tallest
    // line skip met.
    if (l.height == 0) l.height = baseHeight;
    out.height += l.height;
  }
  return out;
}

void TextCache::DrawRuns(const raster::Target& t, const std::vector<TextRun>& runs, float pxPerUnit,
                         float x0, float y0, float x1, float y1, TextAnchor anchor, float alpha,
                         bool wrap) {
  const Layout layout = LayOut(runs, pxPerUnit, x1 - x0, alpha, wrap);
  const float fx = AnchorFractionX(anchor), fy = AnchorFractionDown(anchor);
  // The fraction shares out the spare height: 60 pixels of text in a box of 100 at 0.5 start 20
  // down. Text taller than the box makes the spare negative and spills over.
  float y = y0 + ((y1 - y0) - static_cast<float>(layout.height)) * fy;
  for (const Line& l : layout.lines) {
    // Trailing spaces would push right- and centre-aligned lines off true.
    float x = x0 + ((x1 - x0) - static_cast<float>(l.width)) * fx;
    for (const Piece& p : l.pieces) {
      // Words of mixed sizes share the line's bottom: a mask 25 high in a line of 40 starts 15
      // down.
      const int yy = static_cast<int>(std::lround(y + (l.height - p.mask->h)));
      if (Luma(p.color) > 0.72f && p.color.a > 0.4f) {
        // A soft drop shadow keeps light text readable over bright art.
        const int off = std::max(1, p.mask->h / 16);
        BlitTinted(t, *p.mask, static_cast<int>(std::lround(x)) + off, yy + off,
                   Color{0.05f, 0.05f, 0.12f, 0.55f * p.color.a});
      }
      BlitTinted(t, *p.mask, static_cast<int>(std::lround(x)), yy, p.color);
      x += static_cast<float>(p.width);
    }
    y += static_cast<float>(l.height);
  }
}

// Placement here must change together with DrawRuns. The drop shadow is not counted, so ink can
// reach a little past this box.
TextCache::Extent TextCache::Measure(const std::vector<TextRun>& runs, float pxPerUnit, float x0,
                                     float y0, float x1, float y1, TextAnchor anchor, bool wrap) {
  const Layout layout = LayOut(runs, pxPerUnit, x1 - x0, 1.0f, wrap);
  Extent e;
  e.px = layout.largestPx;
  e.lines = 0;
  const float fx = AnchorFractionX(anchor), fy = AnchorFractionDown(anchor);
  float y = y0 + ((y1 - y0) - static_cast<float>(layout.height)) * fy;
  bool any = false;
  for (const Line& l : layout.lines) {
    const float x = x0 + ((x1 - x0) - static_cast<float>(l.width)) * fx;
    if (!l.pieces.empty()) {
      ++e.lines;
      // A line's ink ends at its last word's last glyph: its trailing space takes no room.
      float width = static_cast<float>(l.width);
      if (const Piece& last = l.pieces.back(); last.endsInSpace) {
        width -= static_cast<float>(last.space);
      }
      const float top = y, bottom = y + static_cast<float>(l.height);
      // The first line with words sets the box outright; merging it with the initial zeros would
      // stretch the box to the origin.
      if (!any) {
        e.x0 = x;
        e.x1 = x + width;
        e.y0 = top;
        e.y1 = bottom;
        any = true;
      } else {
        e.x0 = std::min(e.x0, x);
        e.x1 = std::max(e.x1, x + width);
        e.y0 = std::min(e.y0, top);
        e.y1 = std::max(e.y1, bottom);
      }
    }
    y += static_cast<float>(l.height);
  }
  // Without any words the extent is an empty point in the middle of the box, with no lines.
  if (!any) e.x0 = e.x1 = (x0 + x1) / 2, e.y0 = e.y1 = (y0 + y1) / 2;
  return e;
}

int TextCache::FitLabel(const std::string& text, int px, float room) {
  // Measuring shapes the text again each time: labels are drawn every frame, so keep it.
  LabelKey key{text, px, room};
  if (auto it = labelSizes_.find(key); it != labelSizes_.end()) return it->second;
  // Sizes are handed out by value, so this table can be emptied at any moment.
  if (labelSizes_.size() > 6000) labelSizes_.clear();
  // Width does not follow size exactly, so each guess is measured again, six times at most.
  for (int tries = 0; tries < 6; ++tries) {
    TTF_Font* f = Font(px, true, false);
    if (!f) break;
    int tw = 0, th = 0;
    TTF_SizeUTF8(f, text.c_str(), &tw, &th);
    if (tw <= room || px <= 6) break;
    // A text 150 wide at 30 pixels with room for 100 goes to 20. At 6 the shrinking stops, even if
    // the text is still too wide.
    px = std::max(6, static_cast<int>(px * room / static_cast<float>(tw)));
  }
  // The key still holds the starting size, which is what the next lookup asks with.
  labelSizes_.emplace(std::move(key), px);
  return px;
}

void TextCache::DrawLabel(const raster::Target& t, std::string_view label, Vec2 centre, float w,
                          float h, Color c, float heightShare, float widthShare) {
  if (label.empty() || c.a <= 0) return;
  const std::string text(label);
  const int px = FitLabel(text, std::max(6, static_cast<int>(h * heightShare)), w * widthShare);
  // Trimming has to come before Word, or it could free the mask about to be drawn.
  TrimWords();
  const raster::Mask* s = Word({text, px, true, false});
  if (!s) return;
  BlitTinted(t, *s, static_cast<int>(centre.x - s->w * 0.5f),
             static_cast<int>(centre.y - s->h * 0.5f), c);
}

}  // namespace engine
