#include "engine/platform/sdl2/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DieFaces.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxCornerRadius = 40.0f;  // canvas pixels
constexpr float kBoardSpan = 720.0f;       // canvas pixels the brick ring spans at most

// Canvas pixels to target pixels: uniform scale, letterboxed, y flipped (canvas y is up).
struct Mapping {
  float scale = 1, ox = 0, oy = 0;
  int width = 0, height = 0;

  static Mapping For(int w, int h) {
    Mapping m;
    m.width = w;
    m.height = h;
    m.scale = std::min(static_cast<float>(w) / SceneRenderer::kCanvasWidth,
                       static_cast<float>(h) / SceneRenderer::kCanvasHeight);
    m.ox = (static_cast<float>(w) - SceneRenderer::kCanvasWidth * m.scale) * 0.5f;
    m.oy = (static_cast<float>(h) - SceneRenderer::kCanvasHeight * m.scale) * 0.5f;
    return m;
  }
  Vec2 ToPx(Vec2 c) const {
    return {ox + c.x * scale, oy + (SceneRenderer::kCanvasHeight - c.y) * scale};
  }
};

inline uint8_t ToByte(float v) {
  return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Source-over blend of one premultiplied-on-the-fly colour into an RGBA byte quadruple.
inline void Blend(uint8_t* p, float r, float g, float b, float a) {
  if (a <= 0.0f) return;
  if (a >= 1.0f) {
    p[0] = ToByte(r);
    p[1] = ToByte(g);
    p[2] = ToByte(b);
    p[3] = 255;
    return;
  }
  const float ia = 1.0f - a;
  p[0] = static_cast<uint8_t>(p[0] * ia + Clamp01(r) * 255.0f * a);
  p[1] = static_cast<uint8_t>(p[1] * ia + Clamp01(g) * 255.0f * a);
  p[2] = static_cast<uint8_t>(p[2] * ia + Clamp01(b) * 255.0f * a);
  p[3] = static_cast<uint8_t>(std::min(255.0f, p[3] + 255.0f * a * (1.0f - p[3] / 255.0f)));
}

struct Rgba {
  float r, g, b, a;
};

// Rasterises the parallelogram p0 + u*ex + v*ey (u, v in 0..1, target pixels). `shade(u, v)`
// gives the colour of a pixel centre inside it (alpha 0: nothing drawn).
template <class Shade>
void RasterQuad(SDL_Surface* t, Vec2 p0, Vec2 ex, Vec2 ey, Shade&& shade) {
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return;
  const Vec2 corners[4] = {p0, p0 + ex, p0 + ey, p0 + ex + ey};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // The surface's clip rectangle is the target (or a mask's window inside it).
  const SDL_Rect& clip = t->clip_rect;
  const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(maxY)));
  if (x0 > x1 || y0 > y1) return;
  const float inv = 1.0f / det;
  auto* base = static_cast<uint8_t*>(t->pixels);
  for (int y = y0; y <= y1; ++y) {
    uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * t->pitch;
    const float dy = static_cast<float>(y) + 0.5f - p0.y;
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - p0.x;
      const float u = (dx * ey.y - dy * ey.x) * inv;
      const float v = (ex.x * dy - ex.y * dx) * inv;
      if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
      const Rgba c = shade(u, v);
      if (c.a > 0.0f) Blend(row + x * 4, c.r, c.g, c.b, c.a);
    }
  }
}

float Coverage(float signedDistancePx) {
  return Clamp01(0.5f - signedDistancePx);
}

float RoundBoxDistance(float x, float y, float hw, float hh, float radius) {
  const float qx = std::fabs(x) - hw + radius;
  const float qy = std::fabs(y) - hh + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance from a point to a closed polygon (negative inside), in the points' units.
float PolygonDistance(const Vec2* pts, int n, Vec2 p) {
  float best = 1e30f;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    const Vec2 e = b - a, w = p - a;
    const float len2 = e.x * e.x + e.y * e.y;
    const float t = len2 > 0 ? Clamp01((w.x * e.x + w.y * e.y) / len2) : 0.0f;
    const float dx = w.x - e.x * t, dy = w.y - e.y * t;
    best = std::min(best, dx * dx + dy * dy);
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  const float d = std::sqrt(best);
  return inside ? -d : d;
}

// How much of the pixel at local (x, y) pixels (origin bottom-left of a w x h box) the shape
// covers, with a one-pixel soft edge.
struct ShapeMask {
  SpriteShape shape = SpriteShape::Rect;
  float w = 1, h = 1;
  std::array<Vec2, 10> poly{};
  int polyCount = 0;

  float maxRadius = 1e9f;  // target pixels; big boxes keep modest corners

  ShapeMask(SpriteShape s, float w_, float h_, float maxRadius_ = 1e9f)
      : shape(s), w(w_), h(h_), maxRadius(maxRadius_) {
    if (s == SpriteShape::Diamond) {
      poly = {Vec2{w * 0.5f, 0}, Vec2{w, h * 0.5f}, Vec2{w * 0.5f, h}, Vec2{0, h * 0.5f}};
      polyCount = 4;
    } else if (s == SpriteShape::Triangle) {
      poly = {Vec2{0, 0}, Vec2{w, 0}, Vec2{w * 0.5f, h}};
      polyCount = 3;
    } else if (s == SpriteShape::Star) {
      for (int i = 0; i < 10; ++i) {
        const float ang = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float r = (i % 2 == 0) ? 0.5f : 0.21f;
        poly[i] = {w * (0.5f + r * std::cos(ang)), h * (0.5f + r * std::sin(ang) * 1.0f)};
      }
      polyCount = 10;
    }
  }

  float operator()(float x, float y) const {
    switch (shape) {
      case SpriteShape::Rect:
        return 1.0f;
      case SpriteShape::RoundRect: {
        const float radius = std::min(std::min(w, h) * 0.22f, maxRadius);
        return Coverage(RoundBoxDistance(x - w * 0.5f, y - h * 0.5f, w * 0.5f, h * 0.5f, radius));
      }
      case SpriteShape::Circle:
      case SpriteShape::Ring: {
        const float nx = (x / w - 0.5f) * 2.0f, ny = (y / h - 0.5f) * 2.0f;
        const float len = std::sqrt(nx * nx + ny * ny);
        const float half = std::min(w, h) * 0.5f;
        float d = (len - 1.0f) * half;
        if (shape == SpriteShape::Ring) d = std::max(d, (0.68f - len) * half);
        return Coverage(d);
      }
      case SpriteShape::Diamond:
      case SpriteShape::Triangle:
      case SpriteShape::Star:
        return Coverage(PolygonDistance(poly.data(), polyCount, {x, y}));
    }
    return 1.0f;
  }
};

bool InsideFill(const Image& image, float u, float v) {
  const float amount = image.FillFraction();
  switch (image.fillMethod) {
    case ImageFillMethod::None:
      return true;
    case ImageFillMethod::Horizontal:
      return image.fillOrigin == Image::kOriginRight ? u >= 1.0f - amount : u <= amount;
    case ImageFillMethod::Vertical:
      return image.fillOrigin == Image::kOriginTop ? v >= 1.0f - amount : v <= amount;
    case ImageFillMethod::Radial360: {
      if (amount >= 1.0f) return true;
      if (amount <= 0.0f) return false;
      static const Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      const Vec2 o = kStart[std::clamp(image.fillOrigin, 0, 3)];
      const float px = u - 0.5f, py = v - 0.5f;
      float delta = std::atan2(py, px) - std::atan2(o.y, o.x);
      if (image.fillClockwise) delta = -delta;
      delta = std::fmod(delta, 2.0f * kPi);
      if (delta < 0) delta += 2.0f * kPi;
      return delta / (2.0f * kPi) <= amount;
    }
  }
  return true;
}

float Luma(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace

struct SceneRenderer::Impl {
  std::string assetsDir;
  std::string regularPath, boldPath, italicPath, boldItalicPath;
  bool ttfStarted = false;
  std::unordered_map<int, TTF_Font*> fonts;              // key: pixel size * 2 + bold
  std::unordered_map<std::string, SDL_Surface*> words;   // white text, ARGB8888
  std::unordered_map<std::string, SDL_Surface*> images;  // RGBA32, null when unreadable
  Mapping map;

  ~Impl() {
    for (auto& [k, s] : words) SDL_FreeSurface(s);
    for (auto& [k, s] : images) {
      if (s) SDL_FreeSurface(s);
    }
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (ttfStarted) TTF_Quit();
  }

  static int FontKey(int px, bool bold, bool italic) {
    return px * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
  }

  TTF_Font* Font(int px, bool bold, bool italic = false) {
    px = std::clamp(px, 4, 400);
    const int key = FontKey(px, bold, italic);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    const std::string& path =
        italic ? (bold ? boldItalicPath : italicPath) : (bold ? boldPath : regularPath);
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    fonts[key] = f;
    return f;
  }

  SDL_Surface* Word(TTF_Font* font, int key, const std::string& text) {
    std::string cacheKey = std::to_string(key);
    cacheKey += '\x1f';
    cacheKey += text;
    auto it = words.find(cacheKey);
    if (it != words.end()) return it->second;
    if (words.size() > 6000) {
      // A long run with ever-changing counters would grow this without bound.
      for (auto& [k, s] : words) SDL_FreeSurface(s);
      words.clear();
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = c;
    }
    words[cacheKey] = s;
    return s;
  }

  SDL_Surface* ImageFile(const std::string& file) {
    auto it = images.find(file);
    if (it != images.end()) return it->second;
    namespace fs = std::filesystem;
    const std::string path = fs::path(file).is_absolute() ? file : assetsDir + "/" + file;
    SDL_Surface* out = nullptr;
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".png" || ext == ".PNG") {
      int w = 0, h = 0;
      std::vector<uint8_t> rgba;
      if (PngWriter::Read(path, w, h, rgba)) {
        out = SceneRenderer::CreateTarget(w, h);
        if (out) {
          for (int y = 0; y < h; ++y) {
            std::copy_n(rgba.data() + static_cast<std::size_t>(y) * w * 4, w * 4,
                        static_cast<uint8_t*>(out->pixels) + y * out->pitch);
          }
        }
      }
    } else if (SDL_Surface* bmp = SDL_LoadBMP(path.c_str())) {
      out = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(bmp);
    }
    images[file] = out;
    return out;
  }

  // Copies a white text surface onto the target at (x, y), tinted by `c`.
  static void BlitTinted(SDL_Surface* t, SDL_Surface* s, int x, int y, Color c) {
    if (!s || c.a <= 0.0f) return;
    const SDL_Rect& clip = t->clip_rect;
    const int sx0 = std::max(0, clip.x - x), sy0 = std::max(0, clip.y - y);
    const int sx1 = std::min(s->w, clip.x + clip.w - x), sy1 = std::min(s->h, clip.y + clip.h - y);
    for (int sy = sy0; sy < sy1; ++sy) {
      const auto* src =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
      uint8_t* dst = static_cast<uint8_t*>(t->pixels) + (y + sy) * t->pitch;
      for (int sx = sx0; sx < sx1; ++sx) {
        const uint32_t a = src[sx] >> 24;
        if (a == 0) continue;
        Blend(dst + (x + sx) * 4, c.r, c.g, c.b, c.a * static_cast<float>(a) / 255.0f);
      }
    }
  }

  struct Piece {
    SDL_Surface* surface;
    Color color;
    int width;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
  };

  // Lays runs out in lines no wider than maxWidth (pixels; <= 0: no wrapping) and draws them
  // in the box [x0, x1] x [y0, y1] (target pixels, y down) at `anchor`.
  void DrawRuns(SDL_Surface* t, const std::vector<TextRun>& runs, float pxPerUnit, float x0,
                float y0, float x1, float y1, TextAnchor anchor, float alpha, bool wrap) {
    std::vector<Line> lines(1);
    const float maxWidth = wrap ? (x1 - x0) + 1.0f : 0.0f;
    int baseHeight = 0;
    for (const TextRun& run : runs) {
      const int px = std::max(4, static_cast<int>(std::lround(run.size * pxPerUnit)));
      TTF_Font* font = Font(px, run.bold, run.italic);
      if (!font) continue;
      const int lineSkip = TTF_FontLineSkip(font);
      baseHeight = std::max(baseHeight, lineSkip);
      if (run.newline) {
        if (lines.back().height == 0) lines.back().height = lineSkip;
        lines.emplace_back();
        continue;
      }
      // Words keep their trailing space so that measuring them measures the gap too.
      std::size_t start = 0;
      const std::string& s = run.text;
      while (start < s.size()) {
        std::size_t end = s.find(' ', start);
        end = end == std::string::npos ? s.size() : end + 1;
        const std::string word = s.substr(start, end - start);
        start = end;
        SDL_Surface* surf = Word(font, FontKey(px, run.bold, run.italic), word);
        if (!surf) continue;
        Line* line = &lines.back();
        if (maxWidth > 0 && !line->pieces.empty() && line->width + surf->w > maxWidth) {
          lines.emplace_back();
          line = &lines.back();
        }
        Color c = run.color;
        c.a *= alpha;
        line->pieces.push_back({surf, c, surf->w});
        line->width += surf->w;
        line->height = std::max(line->height, lineSkip);
      }
    }
    int total = 0;
    for (Line& l : lines) {
      if (l.height == 0) l.height = baseHeight;
      total += l.height;
    }
    const float fx = AnchorFractionX(anchor), fy = AnchorFractionDown(anchor);
    float y = y0 + ((y1 - y0) - static_cast<float>(total)) * fy;
    for (const Line& l : lines) {
      // Trailing spaces would push right- and centre-aligned lines off true.
      float x = x0 + ((x1 - x0) - static_cast<float>(l.width)) * fx;
      for (const Piece& p : l.pieces) {
        const int yy = static_cast<int>(std::lround(y + (l.height - p.surface->h)));
        if (Luma(p.color) > 0.72f && p.color.a > 0.4f) {
          // A soft drop shadow keeps light text readable over bright art.
          const int off = std::max(1, p.surface->h / 16);
          BlitTinted(t, p.surface, static_cast<int>(std::lround(x)) + off, yy + off,
                     Color{0.05f, 0.05f, 0.12f, 0.55f * p.color.a});
        }
        BlitTinted(t, p.surface, static_cast<int>(std::lround(x)), yy, p.color);
        x += static_cast<float>(p.width);
      }
      y += static_cast<float>(l.height);
    }
  }

  // Draws a short label centred in a w x h target-pixel box, shrinking it to fit.
  void DrawLabel(SDL_Surface* t, const std::string& label, Vec2 centre, float w, float h, Color c,
                 float heightShare = 0.46f, float widthShare = 0.86f) {
    if (label.empty() || c.a <= 0) return;
    int px = std::max(6, static_cast<int>(h * heightShare));
    for (int tries = 0; tries < 6; ++tries) {
      TTF_Font* f = Font(px, true);
      if (!f) return;
      int tw = 0, th = 0;
      TTF_SizeUTF8(f, label.c_str(), &tw, &th);
      if (tw <= w * widthShare || px <= 6) break;
      px = std::max(6, static_cast<int>(px * (w * widthShare) / static_cast<float>(tw)));
    }
    TTF_Font* f = Font(px, true);
    if (!f) return;
    SDL_Surface* s = Word(f, FontKey(px, true, false), label);
    if (!s) return;
    BlitTinted(t, s, static_cast<int>(centre.x - s->w * 0.5f),
               static_cast<int>(centre.y - s->h * 0.5f), c);
  }

  // The atlas label stands in for art; when the game writes its own text on the picture (on the
  // object or a direct child), the label would only print the same word twice.
  static bool HasOwnText(const Object& o) {
    auto has = [](const Object& x) {
      const auto* txt = x.GetComponent<Text>();
      return txt && txt->Enabled() && x.ActiveInHierarchy() && !txt->text.empty();
    };
    if (has(o)) return true;
    for (const auto& child : o.Children()) {
      if (!child->IsDestroyed() && has(*child)) return true;
    }
    return false;
  }

  // Fills target pixels [x0, x1) x [y0, y1) with `c`; `shaded` darkens it towards the bottom
  // the way the per-pixel path shades large pictures.
  static void FillRows(SDL_Surface* t, float x0, float y0, float x1, float y1, Color c,
                       bool shaded) {
    const SDL_Rect& clip = t->clip_rect;
    const int ix0 = std::max(clip.x, static_cast<int>(std::lround(x0)));
    const int ix1 = std::min(clip.x + clip.w, static_cast<int>(std::lround(x1)));
    const int iy0 = std::max(clip.y, static_cast<int>(std::lround(y0)));
    const int iy1 = std::min(clip.y + clip.h, static_cast<int>(std::lround(y1)));
    if (ix0 >= ix1 || iy0 >= iy1) return;
    auto* base = static_cast<uint8_t*>(t->pixels);
    for (int y = iy0; y < iy1; ++y) {
      const float v = 1.0f - (static_cast<float>(y) + 0.5f - y0) / std::max(1.0f, y1 - y0);
      const float k = shaded ? 0.82f + 0.2f * v : 1.0f;
      uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * t->pitch;
      if (c.a >= 1.0f) {
        const uint8_t r = ToByte(c.r * k), g = ToByte(c.g * k), b = ToByte(c.b * k);
        for (int x = ix0; x < ix1; ++x) {
          uint8_t* p = row + x * 4;
          p[0] = r;
          p[1] = g;
          p[2] = b;
          p[3] = 255;
        }
      } else {
        for (int x = ix0; x < ix1; ++x) Blend(row + x * 4, c.r * k, c.g * k, c.b * k, c.a);
      }
    }
  }

  void DrawImage(SDL_Surface* t, const Image& image) {
    const Transform& tr = image.GetTransform();
    Vec2 dmin, dmax;
    image.DrawRect(dmin, dmax);
    // Local corners of the drawn box (pivot-relative), carried through rotation and scale.
    Vec2 wmin, wmax;
    tr.WorldRect(wmin, wmax);
    const Vec2 size = tr.RectSize();
    const Vec2 lo = tr.RectMin();
    // DrawRect is in canvas space without rotation; express it as fractions of the rectangle.
    const float fx0 = wmax.x > wmin.x ? (dmin.x - wmin.x) / (wmax.x - wmin.x) : 0.0f;
    const float fx1 = wmax.x > wmin.x ? (dmax.x - wmin.x) / (wmax.x - wmin.x) : 1.0f;
    const float fy0 = wmax.y > wmin.y ? (dmin.y - wmin.y) / (wmax.y - wmin.y) : 0.0f;
    const float fy1 = wmax.y > wmin.y ? (dmax.y - wmin.y) / (wmax.y - wmin.y) : 1.0f;
    const Vec2 l0{lo.x + size.x * fx0, lo.y + size.y * fy0};
    const Vec2 l1{lo.x + size.x * fx1, lo.y + size.y * fy1};
    const Vec2 c00 = map.ToPx(tr.TransformPoint(Vec3(l0)).xy());
    const Vec2 c10 = map.ToPx(tr.TransformPoint(Vec3(Vec2{l1.x, l0.y})).xy());
    const Vec2 c01 = map.ToPx(tr.TransformPoint(Vec3(Vec2{l0.x, l1.y})).xy());
    const Vec2 ex = c10 - c00, ey = c01 - c00;
    const float w = std::sqrt(ex.x * ex.x + ex.y * ex.y);
    const float h = std::sqrt(ey.x * ey.x + ey.y * ey.y);
    if (w < 0.5f || h < 0.5f) return;
    const Color col = image.EffectiveColor();
    if (col.a <= 0.0f) return;

    const Sprite* sprite = image.sprite.get();
    SDL_Surface* file = nullptr;
    if (sprite && !sprite->look.imageFile.empty()) file = ImageFile(sprite->look.imageFile);
    if (file) {
      const auto* px = static_cast<const uint8_t*>(file->pixels);
      const int fw = file->w, fh = file->h, pitch = file->pitch;
      RasterQuad(t, c00, ex, ey, [&](float u, float v) -> Rgba {
        if (!InsideFill(image, u, v)) return {0, 0, 0, 0};
        const int sx = std::min(fw - 1, static_cast<int>(u * fw));
        const int sy = std::min(fh - 1, static_cast<int>((1.0f - v) * fh));
        const uint8_t* p = px + sy * pitch + sx * 4;
        return {p[0] / 255.0f * col.r, p[1] / 255.0f * col.g, p[2] / 255.0f * col.b,
                p[3] / 255.0f * col.a};
      });
      return;
    }
    Color fill = col;
    SpriteShape shape = SpriteShape::Rect;
    if (sprite) {
      const Color lc = sprite->look.color;
      fill = {lc.r * col.r, lc.g * col.g, lc.b * col.b, lc.a * col.a};
      shape = sprite->look.shape;
    }
    const bool axisAligned = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0;
    if (fill.a > 0.0f && shape == SpriteShape::Rect && axisAligned &&
        image.fillMethod == ImageFillMethod::None) {
      // Plain rectangles are most of a screen's pixels: fill them row by row.
      const bool big = w * h > 0.4f * map.width * map.height;
      const bool shaded = sprite != nullptr && big;
      FillRows(t, c00.x, std::min(c00.y, c01.y), c00.x + ex.x, std::max(c00.y, c01.y), fill,
               shaded);
    } else if (fill.a > 0.0f) {
      // Corners stop growing past a button's: a big box stays a box, not a pill.
      const ShapeMask mask(shape, w, h, kMaxCornerRadius * map.scale);
      // A flat top-to-bottom shade gives the flat looks a little depth.
      const bool big = w * h > 0.4f * map.width * map.height;
      const bool shaded = sprite != nullptr && (shape != SpriteShape::Rect || big);
      RasterQuad(t, c00, ex, ey, [&](float u, float v) -> Rgba {
        if (!InsideFill(image, u, v)) return {0, 0, 0, 0};
        const float cov = mask(u * w, v * h);
        if (cov <= 0.0f) return {0, 0, 0, 0};
        const float k = !shaded ? 1.0f : big ? 0.82f + 0.2f * v : 0.86f + 0.22f * v;
        return {fill.r * k, fill.g * k, fill.b * k, fill.a * cov};
      });
    }
    if (sprite && !sprite->look.label.empty() && !HasOwnText(image.GetObject())) {
      Color lc = sprite->look.labelColor;
      lc.a *= col.a;
      const Vec2 centre = c00 + (ex + ey) * 0.5f;
      // Pointed shapes have less room inside them than boxes and round ones.
      const bool pointed = shape == SpriteShape::Star || shape == SpriteShape::Triangle ||
                           shape == SpriteShape::Diamond;
      DrawLabel(t, sprite->look.label, centre, w, h, lc, pointed ? 0.24f : 0.42f,
                pointed ? 0.5f : 0.8f);
    }
  }

  void DrawTextComponent(SDL_Surface* t, const Text& text) {
    if (text.text.empty()) return;
    const Color col = text.EffectiveColor();
    if (col.a <= 0.0f) return;
    const Transform& tr = text.GetTransform();
    const Vec2 size = tr.RectSize();
    const Vec2 lo = tr.RectMin();
    const Vec2 a = map.ToPx(tr.TransformPoint(Vec3(lo)).xy());
    const Vec2 b = map.ToPx(tr.TransformPoint(Vec3(lo + size)).xy());
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const float sy = size.y != 0 ? (y1 - y0) / std::fabs(size.y) : map.scale;
    std::vector<TextRun> runs;
    if (text.richText) {
      runs = text.Runs();
    } else {
      TextRun run;
      run.text = text.text;
      run.size = static_cast<float>(text.fontSize);
      run.color = text.color;
      run.bold = text.bold;
      runs = {run};
    }
    // The runs carry the text's own colour; the tint and group alpha come on top.
    const Color tint = text.Tint();
    for (TextRun& r : runs) {
      r.color = {r.color.r * tint.r, r.color.g * tint.g, r.color.b * tint.b, r.color.a};
    }
    const float groupAlpha = text.color.a > 0 ? col.a / Clamp01(text.color.a) : col.a;
    DrawRuns(t, runs, sy > 0 ? sy : map.scale, x0, y0, x1, y1, text.alignment, Clamp01(groupAlpha),
             true);
  }

  // ---- the board's pieces: meshes projected onto the canvas ----
  struct MeshItem {
    const MeshRenderer* renderer;
    Vec3 pos;
    float depth;
  };
  struct Projection {
    const Camera* camera = nullptr;
    Vec2 centre{0, 0};  // world x, z the view centres on
    float unit = 120;   // canvas pixels per world unit
    Vec2 ToCanvas(Vec3 p) const {
      if (camera) {
        const Vec3 v = camera->WorldToViewportPoint(p);
        return {v.x * SceneRenderer::kCanvasWidth, v.y * SceneRenderer::kCanvasHeight};
      }
      // Looking at the board from the player's side and above: far bricks sit higher.
      return {540.0f + (p.x - centre.x) * unit,
              990.0f + ((p.z - centre.y) * 0.80f + p.y * 0.60f) * unit};
    }
  };
  Projection proj;

  std::vector<const ParticleSystem*> bursts;

  void CollectMeshes(const Object& o, std::vector<MeshItem>& out, const Camera*& camera) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    if (o.GetComponent<Canvas>()) return;
    for (const auto& c : o.Components()) {
      if (!c->IsAlive() || !c->Enabled()) continue;
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
        const Vec3 p = o.GetTransform().Position();
        out.push_back({mr, p, 0});
      } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
        if (ps->IsPlaying()) bursts.push_back(ps);
      } else if (const auto* cam = dynamic_cast<const Camera*>(c.get())) {
        if (!camera && !cam->targetTexture) camera = cam;
      }
    }
    for (const auto& child : o.Children()) CollectMeshes(*child, out, camera);
  }

  void FillPara(SDL_Surface* t, Vec2 a, Vec2 b, Vec2 d, Color c) {
    // a: one corner, b and d: its neighbours (canvas); the fourth corner is b + d - a.
    const Vec2 pa = map.ToPx(a), pb = map.ToPx(b), pd = map.ToPx(d);
    RasterQuad(t, pa, pb - pa, pd - pa, [&](float, float) -> Rgba { return {c.r, c.g, c.b, c.a}; });
  }

  void FillEllipse(SDL_Surface* t, Vec2 centre, float rx, float ry, Color c) {
    const Vec2 p = map.ToPx(centre);
    const float sx = rx * map.scale, sy = ry * map.scale;
    if (sx < 0.3f || sy < 0.3f) return;
    RasterQuad(t, {p.x - sx, p.y - sy}, {2 * sx, 0}, {0, 2 * sy}, [&](float u, float v) -> Rgba {
      const float nx = (u - 0.5f) * 2, ny = (v - 0.5f) * 2;
      const float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(sx, sy);
      return {c.r, c.g, c.b, c.a * Coverage(d)};
    });
  }

  static Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

  static Color MaterialColor(const MeshRenderer& mr, Color fallback) {
    const MaterialPtr& m = mr.DrawnMaterial();
    if (!m) return fallback;
    Color c = m->color;
    if (m->mainTexture && m->mainTexture->file.empty()) {
      const Color tc = m->mainTexture->color;
      c = {c.r * tc.r, c.g * tc.g, c.b * tc.b, c.a * tc.a};
    }
    return c;
  }

  void DrawBrick(SDL_Surface* t, const MeshItem& it) {
    const Color top = MaterialColor(*it.renderer, {0.93f, 0.9f, 0.82f, 1});
    const float h = 0.42f, thick = 0.22f;
    const Vec3 p{it.pos.x, it.pos.y + 0.2f, it.pos.z};
    const Vec2 a = proj.ToCanvas({p.x - h, p.y, p.z - h});
    const Vec2 b = proj.ToCanvas({p.x + h, p.y, p.z - h});
    const Vec2 d = proj.ToCanvas({p.x - h, p.y, p.z + h});
    const Vec2 down = proj.ToCanvas({p.x - h, p.y - thick, p.z - h});
    FillPara(t, down, proj.ToCanvas({p.x + h, p.y - thick, p.z - h}), a, Shade(top, 0.62f));
    FillPara(t, a, b, d, Shade(top, 0.92f));
    const float in = h * 0.78f;
    FillPara(t, proj.ToCanvas({p.x - in, p.y, p.z - in}), proj.ToCanvas({p.x + in, p.y, p.z - in}),
             proj.ToCanvas({p.x - in, p.y, p.z + in}), Shade(top, 1.04f));
  }

  void DrawProp(SDL_Surface* t, const MeshItem& it) {
    const MaterialPtr& m = it.renderer->DrawnMaterial();
    const std::string name = m ? m->name : std::string();
    const Color c = MaterialColor(*it.renderer, {0.96f, 0.77f, 0.09f, 1});
    const float r = 0.3f;
    const Vec2 centre = proj.ToCanvas(it.pos);
    const float rx = std::fabs(proj.ToCanvas({it.pos.x + r, it.pos.y, it.pos.z}).x - centre.x);
    const float ry = rx * 0.62f;
    const float lift = rx * 0.22f;
    FillEllipse(t, {centre.x, centre.y - lift}, rx, ry, Shade(c, 0.6f));
    FillEllipse(t, centre, rx, ry, c);
    FillEllipse(t, centre, rx * 0.72f, ry * 0.72f, Shade(c, 1.12f));
    const char* label = "G";
    if (name.find("Cash") != std::string::npos) label = "$";
    if (name.find("AllMoney") != std::string::npos) label = "$$";
    if (name.find("Jackpot") != std::string::npos) label = "J";
    if (name.find("Fortune") != std::string::npos) label = "?";
    DrawLabel(t, label, map.ToPx(centre), rx * 1.2f * map.scale, ry * 1.9f * map.scale,
              Luma(c) > 0.6f ? Color{0.35f, 0.2f, 0.02f, 1} : Color{1, 1, 1, 1});
  }

  void DrawShadow(SDL_Surface* t, Vec3 pos, float floorY, float radius) {
    const Vec2 s = proj.ToCanvas({pos.x, floorY, pos.z});
    const float rx = std::fabs(proj.ToCanvas({pos.x + radius, floorY, pos.z}).x - s.x);
    FillEllipse(t, s, rx, rx * 0.5f, {0, 0, 0, 0.28f});
  }

  void DrawPiece(SDL_Surface* t, const MeshItem& it) {
    const Color c = it.renderer->DrawnMaterial()
                        ? MaterialColor(*it.renderer, {0.9f, 0.22f, 0.2f, 1})
                        : Color{0.9f, 0.22f, 0.2f, 1};
    DrawShadow(t, it.pos, it.pos.y, 0.3f);
    const Vec2 base = proj.ToCanvas(it.pos);
    const float u = std::fabs(proj.ToCanvas({it.pos.x + 1, it.pos.y, it.pos.z}).x - base.x);
    // A pawn: a round foot, a tapering body and a head with a highlight.
    FillEllipse(t, {base.x, base.y + u * 0.05f}, u * 0.26f, u * 0.13f, Shade(c, 0.7f));
    const Vec2 bl = map.ToPx({base.x - u * 0.2f, base.y + u * 0.08f});
    const Vec2 br = map.ToPx({base.x + u * 0.2f, base.y + u * 0.08f});
    const Vec2 top = map.ToPx({base.x, base.y + u * 0.62f});
    const ShapeMask tri(SpriteShape::Triangle, br.x - bl.x, bl.y - top.y);
    RasterQuad(t, bl, br - bl, Vec2{0, top.y - bl.y}, [&](float uu, float vv) -> Rgba {
      const float cov = tri(uu * (br.x - bl.x), vv * (bl.y - top.y));
      const float k = 0.8f + 0.35f * (1.0f - std::fabs(uu - 0.45f) * 2.0f);
      return {c.r * k, c.g * k, c.b * k, cov};
    });
    FillEllipse(t, {base.x, base.y + u * 0.66f}, u * 0.16f, u * 0.16f, c);
    FillEllipse(t, {base.x - u * 0.05f, base.y + u * 0.71f}, u * 0.05f, u * 0.05f,
                {1, 1, 1, 0.55f});
  }

  void DrawDie(SDL_Surface* t, const MeshItem& it) {
    const Transform& tr = it.renderer->GetTransform();
    const int pips = DieFaceUp(tr.Rotation());
    DrawShadow(t, it.pos, -0.3f, 0.3f);
    const Vec2 c = proj.ToCanvas(it.pos);
    const float u = std::fabs(proj.ToCanvas({it.pos.x + 1, it.pos.y, it.pos.z}).x - c.x);
    const float half = u * 0.27f;
    const Vec2 lo{c.x - half, c.y - half}, hi{c.x + half, c.y + half};
    FillRectCanvas(t, {lo.x, lo.y - half * 0.35f}, {hi.x, hi.y - half * 0.35f},
                   {0.7f, 0.7f, 0.76f, 1}, half * 0.35f);
    FillRectCanvas(t, lo, hi, {0.98f, 0.98f, 0.97f, 1}, half * 0.35f);
    static const int kLayout[7][7][2] = {{},
                                         {{0, 0}},
                                         {{-1, -1}, {1, 1}},
                                         {{-1, -1}, {0, 0}, {1, 1}},
                                         {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                         {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                         {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
    const Color pip = pips == 1 ? Color{0.85f, 0.15f, 0.15f, 1} : Color{0.12f, 0.12f, 0.16f, 1};
    for (int i = 0; i < pips; ++i) {
      const float px = c.x + kLayout[pips][i][0] * half * 0.5f;
      const float py = c.y + kLayout[pips][i][1] * half * 0.5f;
      FillEllipse(t, {px, py}, half * (pips == 1 ? 0.26f : 0.16f),
                  half * (pips == 1 ? 0.26f : 0.16f), pip);
    }
  }

  void FillRectCanvas(SDL_Surface* t, Vec2 min, Vec2 max, Color color, float radius) {
    const Vec2 a = map.ToPx({min.x, max.y});
    const Vec2 b = map.ToPx({max.x, min.y});
    const float w = b.x - a.x, h = b.y - a.y;
    if (w <= 0 || h <= 0) return;
    const float r = radius * map.scale;
    RasterQuad(t, a, {w, 0}, {0, h}, [&](float u, float v) -> Rgba {
      const float cov = r > 0 ? Coverage(RoundBoxDistance(u * w - w * 0.5f, v * h - h * 0.5f,
                                                          w * 0.5f, h * 0.5f, r))
                              : 1.0f;
      return {color.r, color.g, color.b, color.a * cov};
    });
  }

  // A playing particle system as a burst of sparks flying out and fading over its duration.
  void DrawBurst(SDL_Surface* t, const ParticleSystem& ps) {
    const float f = ps.duration > 0 ? Clamp01(static_cast<float>(ps.Time() / ps.duration)) : 1.0f;
    const Vec2 c = proj.ToCanvas(ps.GetTransform().Position());
    const Color base = ps.startColor;
    const uint32_t seed = static_cast<uint32_t>(ps.PlayCount() * 2654435761u);
    for (int i = 0; i < 16; ++i) {
      const uint32_t h = (seed ^ static_cast<uint32_t>(i * 40503u)) * 2246822519u;
      const float ang = static_cast<float>(h % 6283u) / 1000.0f;
      const float speed = 0.6f + static_cast<float>((h >> 13) % 100u) / 100.0f;
      const float r = f * speed * proj.unit * 0.9f;
      const Vec2 p{c.x + std::cos(ang) * r, c.y + std::sin(ang) * r * 0.8f + f * 40.0f};
      const float size = (1.0f - f) * 14.0f + 3.0f;
      const Color spark = i % 3 == 0 ? Color{1.0f, 0.85f, 0.3f, 1} : base;
      FillEllipse(t, p, size, size, {spark.r, spark.g, spark.b, (1.0f - f) * 0.9f});
    }
  }

  void DrawBoard(SDL_Surface* t, World& world) {
    std::vector<MeshItem> items;
    const Camera* camera = nullptr;
    bursts.clear();
    for (const auto& root : world.Roots()) CollectMeshes(*root, items, camera);
    if (items.empty()) {
      for (const ParticleSystem* ps : bursts) DrawBurst(t, *ps);
      return;
    }
    proj.camera = camera;
    if (!camera) {
      // Frame the bricks: the ring fills the width between the screen's side columns of
      // buttons (150 px wide at each edge) whatever its layout.
      float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
      for (const MeshItem& it : items) {
        if (it.renderer->mesh != "Cube") continue;
        minX = std::min(minX, it.pos.x);
        maxX = std::max(maxX, it.pos.x);
        minZ = std::min(minZ, it.pos.z);
        maxZ = std::max(maxZ, it.pos.z);
      }
      if (minX <= maxX) {
        proj.centre = {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f};
        proj.unit =
            std::min(kBoardSpan / (maxX - minX + 1.0f), kBoardSpan / ((maxZ - minZ + 1.0f) * 0.8f));
      }
    }
    // Far first; at equal distance lower things first, so props stand on their bricks.
    for (MeshItem& it : items) {
      const bool flat = it.renderer->mesh == "Cube";
      it.depth = -it.pos.z * 10.0f + (flat ? -1.0f : 0.0f) + it.pos.y * 0.01f;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
    for (const MeshItem& it : items) {
      const std::string& mesh = it.renderer->mesh;
      if (mesh == "Cube")
        DrawBrick(t, it);
      else if (mesh == "Dice")
        DrawDie(t, it);
      else if (mesh == "Piece")
        DrawPiece(t, it);
      else
        DrawProp(t, it);
    }
  }

  // A backdrop: a full-size picture at the start of the bottom canvas that takes no taps. It
  // goes behind the board; everything else on the canvases goes in front.
  static bool IsBackdrop(const Object& o) {
    if (!o.ActiveInHierarchy() || o.ChildCount() > 0) return false;
    const auto* img = o.GetComponent<Image>();
    if (!img || img->raycastTarget) return false;
    const Vec2 size = o.GetTransform().RectSize();
    return size.x >= SceneRenderer::kCanvasWidth * 0.9f &&
           size.y >= SceneRenderer::kCanvasHeight * 0.9f;
  }

  void DrawScene(SDL_Surface* t, World& world) {
    const std::vector<Canvas*> canvases = Canvas::TopLevelCanvases(world);
    std::size_t skip = 0;
    if (!canvases.empty()) {
      const Object& bottom = canvases.front()->GetObject();
      if (bottom.ActiveInHierarchy() && CanvasGroup::EffectiveAlpha(bottom) > 0) {
        while (skip < bottom.ChildCount() && IsBackdrop(*bottom.GetChild(skip))) {
          DrawObject(t, *bottom.GetChild(skip));
          ++skip;
        }
      }
    }
    DrawBoard(t, world);
    for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
      const Object& o = canvases[ci]->GetObject();
      if (ci == 0 && skip > 0) {
        if (!o.ActiveInHierarchy() || CanvasGroup::EffectiveAlpha(o) <= 0.0f) continue;
        DrawOwn(t, o);
        for (std::size_t i = skip; i < o.ChildCount(); ++i) DrawObject(t, *o.GetChild(i));
      } else {
        DrawObject(t, o);
      }
    }
  }

  void DrawOwn(SDL_Surface* t, const Object& o) {
    for (const auto& c : o.Components()) {
      if (!c->IsAlive() || !c->Enabled()) continue;
      if (const auto* img = dynamic_cast<const Image*>(c.get()))
        DrawImage(t, *img);
      else if (const auto* txt = dynamic_cast<const Text*>(c.get()))
        DrawTextComponent(t, *txt);
    }
  }

  void DrawObject(SDL_Surface* t, const Object& o) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    if (CanvasGroup::EffectiveAlpha(o) <= 0.0f) return;
    if (o.GetTransform().IsRect()) DrawOwn(t, o);
    const auto* mask = o.GetComponent<RectMask>();
    if (!mask || !mask->Enabled() || !o.GetTransform().IsRect()) {
      for (const auto& child : o.Children()) DrawObject(t, *child);
      return;
    }
    // Children draw inside the mask's window (and inside any window around it).
    SDL_Rect outer;
    SDL_GetClipRect(t, &outer);
    Vec2 wmin, wmax;
    o.GetTransform().WorldRect(wmin, wmax);
    const Vec2 a = map.ToPx({wmin.x, wmax.y}), b = map.ToPx({wmax.x, wmin.y});
    const int x0 = std::max(outer.x, static_cast<int>(std::lround(a.x)));
    const int y0 = std::max(outer.y, static_cast<int>(std::lround(a.y)));
    const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::lround(b.x)));
    const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::lround(b.y)));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect inner{x0, y0, x1 - x0, y1 - y0};
    SDL_SetClipRect(t, &inner);
    for (const auto& child : o.Children()) DrawObject(t, *child);
    SDL_SetClipRect(t, &outer);
  }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(const std::string& assetsDir, std::string* error) {
  impl_->assetsDir = assetsDir;
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  if (const char* env = std::getenv("ROLLHAVEN_FONT_DIR"); env && *env) folders.push_back(env);
  folders.push_back("/usr/share/fonts/truetype/dejavu");
  folders.push_back("/usr/share/fonts/dejavu");
  folders.push_back("/usr/local/share/fonts/dejavu");
  for (const std::string& dir : folders) {
    const std::string regular = dir + "/DejaVuSans.ttf";
    const std::string bold = dir + "/DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (fs::exists(regular, ec)) {
      impl_->regularPath = regular;
      impl_->boldPath = fs::exists(bold, ec) ? bold : regular;
      // Italic runs fall back to the upright faces when the slanted ones are not installed.
      const std::string italic = dir + "/DejaVuSans-Oblique.ttf";
      const std::string boldItalic = dir + "/DejaVuSans-BoldOblique.ttf";
      impl_->italicPath = fs::exists(italic, ec) ? italic : impl_->regularPath;
      impl_->boldItalicPath = fs::exists(boldItalic, ec) ? boldItalic : impl_->boldPath;
      break;
    }
  }
  if (impl_->regularPath.empty()) {
    if (error) {
      *error =
          "no font found: looked for DejaVuSans.ttf in /usr/share/fonts/truetype/dejavu "
          "(Debian package fonts-dejavu-core) and $ROLLHAVEN_FONT_DIR";
    }
    return false;
  }
  if (!impl_->ttfStarted) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("SDL_ttf did not start: ") + TTF_GetError();
      return false;
    }
    impl_->ttfStarted = true;
  }
  if (!impl_->Font(24, false)) {
    if (error) *error = "cannot open font " + impl_->regularPath + ": " + TTF_GetError();
    return false;
  }
  return true;
}

SDL_Surface* SceneRenderer::CreateTarget(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

Vec2 SceneRenderer::TargetToCanvas(float x, float y, int width, int height) {
  const Mapping m = Mapping::For(width, height);
  return {(x - m.ox) / m.scale, kCanvasHeight - (y - m.oy) / m.scale};
}

void SceneRenderer::Render(World& world, SDL_Surface* target) {
  if (!target) return;
  impl_->map = Mapping::For(target->w, target->h);
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  SDL_SetClipRect(target, nullptr);  // a mask's window never outlives the frame it was set in
  // Letterbox bars, then the canvas's own backdrop: a deep evening blue, lighter at the top.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 12, 14, 24, 255));
  const Mapping& m = impl_->map;
  const int cx0 = static_cast<int>(m.ox), cy0 = static_cast<int>(m.oy);
  const int cx1 = static_cast<int>(m.ox + kCanvasWidth * m.scale);
  const int cy1 = static_cast<int>(m.oy + kCanvasHeight * m.scale);
  for (int y = std::max(0, cy0); y < std::min(target->h, cy1); ++y) {
    const float f = static_cast<float>(y - cy0) / std::max(1, cy1 - cy0);
    const Uint32 c =
        SDL_MapRGBA(target->format, static_cast<Uint8>(44 - 20 * f),
                    static_cast<Uint8>(62 - 28 * f), static_cast<Uint8>(110 - 46 * f), 255);
    SDL_Rect row{std::max(0, cx0), y, std::min(target->w, cx1) - std::max(0, cx0), 1};
    SDL_FillRect(target, &row, c);
  }
  impl_->DrawScene(target, world);
  if (locked) SDL_UnlockSurface(target);
}

void SceneRenderer::FillRect(SDL_Surface* target, Vec2 min, Vec2 max, Color color,
                             float cornerRadius) {
  const Mapping& m = impl_->map;
  const Vec2 a = m.ToPx({min.x, max.y});
  const Vec2 b = m.ToPx({max.x, min.y});
  const float w = b.x - a.x, h = b.y - a.y;
  if (w <= 0 || h <= 0) return;
  const float r = cornerRadius * m.scale;
  RasterQuad(target, a, {w, 0}, {0, h}, [&](float u, float v) -> Rgba {
    const float cov =
        r > 0
            ? Coverage(RoundBoxDistance(u * w - w * 0.5f, v * h - h * 0.5f, w * 0.5f, h * 0.5f, r))
            : 1.0f;
    return {color.r, color.g, color.b, color.a * cov};
  });
}

void SceneRenderer::FillCircle(SDL_Surface* target, Vec2 centre, float radius, Color color) {
  const Mapping& m = impl_->map;
  const Vec2 c = m.ToPx(centre);
  const float r = radius * m.scale;
  RasterQuad(target, {c.x - r, c.y - r}, {2 * r, 0}, {0, 2 * r}, [&](float u, float v) -> Rgba {
    const float dx = (u - 0.5f) * 2 * r, dy = (v - 0.5f) * 2 * r;
    return {color.r, color.g, color.b, color.a * Coverage(std::sqrt(dx * dx + dy * dy) - r)};
  });
}

void SceneRenderer::DrawText(SDL_Surface* target, std::string_view text, Vec2 centre, float size,
                             Color color, bool bold) {
  const Mapping& m = impl_->map;
  const Vec2 c = m.ToPx(centre);
  auto runs = ParseRichText(text, size, color, bold);
  const float half = kCanvasWidth * m.scale * 0.5f;
  impl_->DrawRuns(target, runs, m.scale, c.x - half, c.y, c.x + half, c.y, TextAnchor::MiddleCenter,
                  1.0f, false);
}

std::size_t SceneRenderer::CachedWords() const {
  return impl_->words.size();
}

}  // namespace engine
