#include "engine/platform/sdl2/SurfacePainter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/platform/sdl2/TextCache.h"
#include "engine/render/PngWriter.h"

namespace engine {

using raster::Coverage;
using raster::RasterQuad;
using raster::Rgba;

namespace {

constexpr float kMaxCornerRadius = 40.0f;  // canvas pixels

// For a call whose values decide its box and which paints nothing whole (no look, so no
// cover): the box is found once for each hash and kept (see Command).
constexpr bool kBoxByHash = true;

// The kept looks' budget: so many screens' worth of pixels, within these bounds.
constexpr std::size_t kKeptScreens = 3;
constexpr std::size_t kMinKeptBytes = std::size_t{2} << 20;
constexpr std::size_t kMaxKeptBytes = std::size_t{32} << 20;

float Length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// A hash of the values a call was given (every call hashes its values each frame), with the
// drawing's own kinds of value.
class Hasher {
 public:
  explicit Hasher(int kind) { Add(kind); }
  template <class T>
  Hasher& Add(const T& v) {
    h_.Add(v);
    return *this;
  }
  Hasher& Add(std::string_view s) {
    h_.Add(s);
    return *this;
  }
  Hasher& Add(const std::string& s) { return Add(std::string_view(s)); }
  Hasher& Add(const Quad& q) { return Add(q.origin).Add(q.uEnd).Add(q.vEnd); }
  Hasher& Add(const Shading& sh) {
    return Add(sh.ramp).Add(sh.alongU).Add(sh.base).Add(sh.amount).Add(sh.peak);
  }
  Hasher& Add(const FillCut& c) { return Add(c.kind).Add(c.origin).Add(c.amount).Add(c.clockwise); }
  Hasher& Add(const TextRun& r) {
    return Add(r.text).Add(r.size).Add(r.color).Add(r.bold).Add(r.italic).Add(r.newline);
  }
  uint64_t Value() const { return h_.Value(); }

 private:
  ValueHash h_;
};

enum CommandKind {
  kQuad = 1,
  kRect,
  kCircle,
  kEllipse,
  kShape,
  kLook,
  kText,
  kTextBox,
  kLabel,
  kMask,
  kKept
};

uint64_t LookHash(const SpriteLook* look, const Quad& quad, Color tint, const FillCut& cut,
                  bool withLabel) {
  Hasher h(kLook);
  h.Add(quad).Add(tint).Add(cut).Add(withLabel).Add(look != nullptr);
  if (look) {
    h.Add(look->color).Add(look->shape).Add(look->label).Add(look->labelColor).Add(look->imageFile);
  }
  return h.Value();
}

uint64_t TextBoxHash(const TextBox& box) {
  Hasher h(kTextBox);
  h.Add(box.runs.size());
  for (const TextRun& r : box.runs) h.Add(r);
  h.Add(box.cornerA)
      .Add(box.cornerB)
      .Add(box.localHeight)
      .Add(box.anchor)
      .Add(box.alpha)
      .Add(box.wrap);
  return h.Value();
}

}  // namespace

template <class Shade>
void SurfacePainter::DrawShaded(const raster::Target& out, const raster::ShapeMask& mask,
                                uint64_t looks, Vec2 p0, Vec2 ex, Vec2 ey, Shade&& shade) {
  const auto draw = [&](const auto& rows) {
    if (keepShapes_) {
      shapes_.Draw(out, looks, p0, ex, ey, shade, rows);
    } else {
      RasterQuad(out, p0, ex, ey, shade, rows);
    }
  };
  // A round shape's pixels outside its rim (and inside a ring's hole) are never visited.
  float outer = 0, inner = 0;
  if (out.bounds && mask.RoundBounds(outer, inner)) {
    // The box of the rim's ellipse, whatever the turn, and the pixel RoundRows widens by.
    const Vec2 c = p0 + (ex + ey) * 0.5f;
    const float hx = outer * 0.5f * std::sqrt(ex.x * ex.x + ey.x * ey.x) + 2.0f;
    const float hy = outer * 0.5f * std::sqrt(ex.y * ex.y + ey.y * ey.y) + 2.0f;
    SDL_Rect quad{0, 0, 0, 0};
    raster::GrowByQuad(quad, target_->clip_rect, p0, ex, ey);
    const int x0 = std::max(quad.x, static_cast<int>(std::floor(c.x - hx)));
    const int y0 = std::max(quad.y, static_cast<int>(std::floor(c.y - hy)));
    const int x1 = std::min(quad.x + quad.w, static_cast<int>(std::ceil(c.x + hx)) + 1);
    const int y1 = std::min(quad.y + quad.h, static_cast<int>(std::ceil(c.y + hy)) + 1);
    raster::Grow(*out.bounds, x0, y0, x1, y1);
    return;
  }
  if (mask.RoundBounds(outer, inner)) {
    draw(raster::RoundRows(ex, ey, outer, inner));
  } else {
    draw(raster::AllOfRow{});
  }
}

SurfacePainter::~SurfacePainter() {
  if (layers_) SDL_FreeSurface(layers_);
  for (auto& [k, s] : images_) {
    if (s) SDL_FreeSurface(s);
  }
}

void SurfacePainter::Covers(int x0, int y0, int x1, int y1) {
  if (!bounds_) return;
  const SDL_Rect& clip = target_->clip_rect;
  x0 = std::max(x0, clip.x);
  y0 = std::max(y0, clip.y);
  x1 = std::min(x1, clip.x + clip.w);
  y1 = std::min(y1, clip.y + clip.h);
  cover_ = x0 < x1 && y0 < y1 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

template <class Hash, class Draw>
void SurfacePainter::Command(Hash&& hash, Draw&& draw, bool measureOnce) {
  if (!record_ && !region_) {
    draw();
    return;
  }
  const uint32_t call = calls_++;
  if (region_ && LeftOut(call)) return;
  cover_ = {0, 0, 0, 0};  // only a measured call says what it covers
  // The box of the pixels the call touches, inside the clip pushed now.
  SDL_Rect box{0, 0, 0, 0};
  const SDL_Rect clip = target_->clip_rect;
  uint64_t key = 0;
  if (region_ && listed_) {
    // The same walk as the one recorded: the call's box is the one listed for it, and a call
    // listed with none touches nothing.
    while (next_ < listed_->size() && (*listed_)[next_].call < call) ++next_;
    if (next_ == listed_->size() || (*listed_)[next_].call != call) return;
    box = (*listed_)[next_].rect;
  } else if (measureOnce) {
    // Text is laid out, a shape measured, to find its box: keep the box of the whole call
    // by its values.
    key = hash();
    SDL_Rect whole{0, 0, 0, 0};
    if (const SDL_Rect* kept = measured_.Find(key)) {
      whole = *kept;
    } else {
      target_->clip_rect = {0, 0, target_->w, target_->h};
      bounds_ = &whole;
      draw();
      bounds_ = nullptr;
      cover_ = {0, 0, 0, 0};
      target_->clip_rect = clip;
      measured_.Put(key, whole);
    }
    if (!raster::Intersect(whole, clip, box)) return;
  } else {
    bounds_ = &box;
    draw();
    bounds_ = nullptr;
  }
  if (box.w <= 0 || box.h <= 0) return;
  if (record_) {
    record_->push_back(DrawnCommand{box, measureOnce ? key : hash(), cover_, call});
    return;
  }
  // Read once: drawing may not change them, but the compiler cannot know.
  const SDL_Rect* const region = region_->data();
  const std::size_t boxes = region_->size();
  const uint32_t* const from = from_ ? from_->data() : nullptr;
  for (std::size_t i = 0; i < boxes; ++i) {
    if (from && call < from[i]) continue;
    const SDL_Rect& r = region[i];
    const int x0 = std::max(r.x, box.x), x1 = std::min(r.x + r.w, box.x + box.w);
    const int y0 = std::max(r.y, box.y), y1 = std::min(r.y + r.h, box.y + box.h);
    if (x0 >= x1 || y0 >= y1) continue;
    // The box lies inside the pushed clip already, so this narrows it.
    target_->clip_rect = {x0, y0, x1 - x0, y1 - y0};
    draw();
  }
  target_->clip_rect = clip;
}

void SurfacePainter::Region(const std::vector<SDL_Rect>* boxes, const std::vector<uint32_t>* from,
                            const std::vector<DrawnCommand>* listed,
                            const std::vector<uint8_t>* skip) {
  region_ = boxes;
  from_ = from;
  listed_ = listed;
  skip_ = skip;
  calls_ = 0;
  next_ = 0;
  part_ = 0;
  draws_.clear();
  if (!boxes || !listed) return;
  // Which listed calls draw in some box, counted up to each place: a part draws when the count
  // grows between its first place and its end.
  uint32_t places = 0;
  for (const DrawnCommand& c : *listed) places = std::max(places, c.call + 1);
  draws_.assign(static_cast<std::size_t>(places) + 1, 0);
  for (const DrawnCommand& c : *listed) {
    if (LeftOut(c.call)) continue;
    for (std::size_t i = 0; i < boxes->size(); ++i) {
      if (from && c.call < (*from)[i]) continue;
      const SDL_Rect& r = (*boxes)[i];
      if (raster::BoxesMeet(r, c.rect)) {
        draws_[c.call + 1] = 1;
        break;
      }
    }
  }
  for (std::size_t i = 1; i < draws_.size(); ++i) draws_[i] += draws_[i - 1];
}

void SurfacePainter::Record(std::vector<DrawnCommand>* out, const std::vector<DrawnCommand>* last) {
  record_ = out;
  calls_ = 0;
  if (!out) return;
  parts_.clear();
  open_.clear();
  // The parts the listing just made said their looks over that list; they can be copied from
  // it only if it is the one given now.
  lastKeyed_.swap(keyed_);
  keyed_.clear();
  lastList_ = last;
  if (!last) lastKeyed_.clear();
  nextKeyed_ = 0;
}

bool SurfacePainter::Repeats(uint64_t looks) {
  if (!record_ || open_.empty()) return false;
  // What a call lists depends on the clip it is drawn under, too.
  looks = ValueHash().Add(looks).Add(target_->clip_rect).Value();
  Part& part = parts_[open_.back()];
  part.keyed = static_cast<uint32_t>(keyed_.size());
  const auto begin = static_cast<uint32_t>(record_->size());
  keyed_.push_back({looks, begin, begin, calls_, calls_});
  // The one that came in this place last time first, then those near it: a part added or
  // gone moves the others by a few places; one farther is drawn anew.
  constexpr std::size_t kNear = 32;
  std::size_t at = lastKeyed_.size();
  const std::size_t from = nextKeyed_ > kNear ? nextKeyed_ - kNear : 0;
  const std::size_t to = std::min(lastKeyed_.size(), nextKeyed_ + kNear);
  if (nextKeyed_ < lastKeyed_.size() && lastKeyed_[nextKeyed_].looks == looks) {
    at = nextKeyed_;
  } else {
    for (std::size_t i = from; i < to; ++i) {
      if (lastKeyed_[i].looks == looks) {
        at = i;
        break;
      }
    }
  }
  if (at == lastKeyed_.size()) {
    ++nextKeyed_;  // most likely the one here changed
    return false;
  }
  nextKeyed_ = at + 1;
  const Keyed& k = lastKeyed_[at];
  for (uint32_t i = k.begin; i < k.end; ++i) {
    DrawnCommand c = (*lastList_)[i];
    c.call = c.call - k.firstCall + calls_;
    record_->push_back(c);
  }
  calls_ += k.endCall - k.firstCall;
  return true;
}

bool SurfacePainter::BeginPart() {
  if (record_) {
    open_.push_back(static_cast<uint32_t>(parts_.size()));
    parts_.push_back({calls_, calls_, 0});
    return true;
  }
  if (!region_ || !listed_ || part_ >= parts_.size()) return true;
  const Part& p = parts_[part_];
  const auto drawn = [&](uint32_t place) {
    return draws_[std::min<std::size_t>(place, draws_.size() - 1)];
  };
  if (p.first != calls_ || drawn(p.end) != drawn(p.first)) {
    // Drawn (or, should the walk have strayed from the one listed, walked as it comes).
    ++part_;
    return true;
  }
  calls_ = p.end;
  part_ = p.after;
  return false;
}

void SurfacePainter::EndPart() {
  if (!record_ || open_.empty()) return;
  Part& p = parts_[open_.back()];
  open_.pop_back();
  p.end = calls_;
  p.after = static_cast<uint32_t>(parts_.size());
  if (p.keyed != kNone) {
    keyed_[p.keyed].end = static_cast<uint32_t>(record_->size());
    keyed_[p.keyed].endCall = calls_;
  }
}

void SurfacePainter::Begin(SDL_Surface* target, const raster::Mapping& mapping) {
  // The boxes kept for text hold for one mapping, and the last listing's parts for one target
  // through it.
  if (!(mapping == map_) || target != target_) lastKeyed_.clear();
  if (!(mapping == map_)) {
    measured_.Clear();
    // Kept looks follow the target's size: room for a few screens of them, a word a pixel.
    const std::size_t screen = static_cast<std::size_t>(std::max(0, mapping.width)) *
                               static_cast<std::size_t>(std::max(0, mapping.height)) * 4;
    shapes_.SetBudget(std::clamp(screen * kKeptScreens, kMinKeptBytes, kMaxKeptBytes));
    pictures_.SetBudget(std::clamp(screen, kMinKeptBytes, kMaxKeptBytes) / 2);
  }
  // Kept words are laid out in one byte order: a target of the other starts them afresh.
  const bool bgr = raster::HoldsBgr(target);
  if (bgr != bgr_) {
    shapes_.Clear();
    pictures_.Clear();
    bgr_ = bgr;
  }
  target_ = target;
  map_ = mapping;
  clips_.clear();
}

void SurfacePainter::FillQuad(const Quad& quad, Color c) {
  Command([&] { return Hasher(kQuad).Add(quad).Add(c).Value(); },
          [&] {
            const Vec2 pa = map_.ToPx(quad.origin), pb = map_.ToPx(quad.uEnd),
                       pd = map_.ToPx(quad.vEnd);
            raster::FillParallelogram(Out(), pa, pb - pa, pd - pa, c);
          },
          kBoxByHash);
}

template <class Measure>
void SurfacePainter::DrawMeasured(Vec2 at, const Measure& measure) {
  // Measured relative to the whole pixel at or below and left of `at`, so that the same
  // shape moved by whole pixels measures the same.
  const float fx = std::floor(at.x), fy = std::floor(at.y);
  if (!(std::fabs(fx) < 1e6f && std::fabs(fy) < 1e6f)) return;
  const Vec2 n{fx, fy};
  const int nx = static_cast<int>(fx), ny = static_cast<int>(fy);
  const raster::Target out = Out();
  if (out.bounds) {
    int x0, y0, x1, y1;
    if (!measure.Box(n, x0, y0, x1, y1)) return;
    const SDL_Rect& clip = target_->clip_rect;
    raster::Grow(*out.bounds, std::max(clip.x, nx + x0), std::max(clip.y, ny + y0),
                 std::min(clip.x + clip.w, nx + x1 + 1), std::min(clip.y + clip.h, ny + y1 + 1));
    return;
  }
  const auto fill = [&](raster::WordBox& box) { measure(box, n); };
  if (keepShapes_) {
    shapes_.DrawMeasured(out, measure.Looks(n), at - n, nx, ny, fill);
  } else {
    fill(scratch_);
    raster::BlitWords(out, scratch_, nx, ny);
  }
}

namespace {

// The measured shapes, given in target pixels; each measures itself relative to a whole pixel
// `n` (its coordinates less n, exact differences of floats) and hashes what that measuring
// depends on; their colours are laid out in the target's byte order already. A disc and a box
// with round corners are measured as FillConvex would.
struct DiscShape {
  Vec2 c;
  float r;
  Color color;

  uint64_t Looks(Vec2 n) const { return Hasher(kCircle).Add(c - n).Add(r).Add(color).Value(); }
  bool Box(Vec2 n, int& x0, int& y0, int& x1, int& y1) const {
    const Vec2 l = c - n;
    return raster::ConvexPixels(l.x - r, l.y - r, l.x + r, l.y + r, x0, y0, x1, y1);
  }
  void operator()(raster::WordBox& out, Vec2 n) const {
    const Vec2 l = c - n;
    raster::MeasureConvex(out, l.x - r, l.y - r, l.x + r, l.y + r, color, [&](float x, float y) {
      const float dx = x - l.x, dy = y - l.y;
      return Coverage(std::sqrt(dx * dx + dy * dy) - r);
    });
  }
};

struct RoundBoxShape {
  Vec2 a, b;  // top-left and bottom-right corners
  float r;
  Color color;

  uint64_t Looks(Vec2 n) const {
    return Hasher(kRect).Add(a - n).Add(b - n).Add(r).Add(color).Value();
  }
  bool Box(Vec2 n, int& x0, int& y0, int& x1, int& y1) const {
    const Vec2 la = a - n, lb = b - n;
    return raster::ConvexPixels(la.x, la.y, lb.x, lb.y, x0, y0, x1, y1);
  }
  void operator()(raster::WordBox& out, Vec2 n) const {
    const Vec2 la = a - n, lb = b - n;
    const float w = lb.x - la.x, h = lb.y - la.y;
    const float cx = la.x + w * 0.5f, cy = la.y + h * 0.5f;
    raster::MeasureConvex(out, la.x, la.y, lb.x, lb.y, color, [&](float x, float y) {
      return Coverage(raster::RoundBoxDistance(x - cx, y - cy, w * 0.5f, h * 0.5f, r));
    });
  }
};

struct EllipseShape {
  Vec2 c;
  float rx, ry;
  Color color;

  uint64_t Looks(Vec2 n) const {
    return Hasher(kEllipse).Add(c - n).Add(rx).Add(ry).Add(color).Value();
  }
  bool Box(Vec2 n, int& x0, int& y0, int& x1, int& y1) const {
    return raster::EllipsePixels(c - n, rx, ry, x0, y0, x1, y1);
  }
  void operator()(raster::WordBox& out, Vec2 n) const {
    raster::MeasureEllipse(out, c - n, rx, ry, color);
  }
};

}  // namespace

void SurfacePainter::FillRect(Vec2 min, Vec2 max, Color color, float cornerRadius) {
  Command([&] { return Hasher(kRect).Add(min).Add(max).Add(color).Add(cornerRadius).Value(); },
          [&] {
            const Vec2 a = map_.ToPx({min.x, max.y});
            const Vec2 b = map_.ToPx({max.x, min.y});
            const float w = b.x - a.x, h = b.y - a.y;
            if (w <= 0 || h <= 0) return;
            const float r = cornerRadius * map_.scale;
            if (r <= 0) {
              raster::FillConvex(Out(), a.x, a.y, b.x, b.y, color,
                                 [](float, float) { return 1.0f; });
              return;
            }
            DrawMeasured(a, RoundBoxShape{a, b, r, Ordered(color)});
          },
          kBoxByHash);
}

void SurfacePainter::FillCircle(Vec2 centre, float radius, Color color) {
  Command([&] { return Hasher(kCircle).Add(centre).Add(radius).Add(color).Value(); },
          [&] {
            const float r = radius * map_.scale;
            if (!(r > 0)) return;
            const Vec2 c = map_.ToPx(centre);
            DrawMeasured(c, DiscShape{c, r, Ordered(color)});
          },
          kBoxByHash);
}

void SurfacePainter::FillEllipse(Vec2 centre, float radiusX, float radiusY, Color c) {
  Command(
      [&] { return Hasher(kEllipse).Add(centre).Add(radiusX).Add(radiusY).Add(c).Value(); },
      [&] {
        const Vec2 at = map_.ToPx(centre);
        DrawMeasured(at, EllipseShape{at, radiusX * map_.scale, radiusY * map_.scale, Ordered(c)});
      },
      kBoxByHash);
}

void SurfacePainter::FillShape(SpriteShape shape, const Quad& quad, Color c,
                               const Shading& shading) {
  Command([&] { return Hasher(kShape).Add(shape).Add(quad).Add(c).Add(shading).Value(); },
          [&] {
            const Vec2 pa = map_.ToPx(quad.origin), pb = map_.ToPx(quad.uEnd),
                       pd = map_.ToPx(quad.vEnd);
            const Vec2 ex = pb - pa, ey = pd - pa;
            const float w = Length(ex), h = Length(ey);
            const raster::ShapeMask mask(shape, w, h);
            const auto shade = [&](float u, float v) -> Rgba {
              const float cov = mask(u * w, v * h);
              const float k = shading.At(u, v);
              return {c.r * k, c.g * k, c.b * k, c.a * cov};
            };
            const uint64_t looks = Hasher(kShape).Add(shape).Add(c).Add(shading).Value();
            DrawShaded(Out(), mask, looks, pa, ex, ey, shade);
          },
          kBoxByHash);
}

void SurfacePainter::DrawMask(const AlphaMask& mask, const Quad& quad, Color c,
                              const Shading& shading) {
  Command([&] { return Hasher(kMask).Add(quad).Add(c).Add(shading).Add(mask.Hash()).Value(); },
          [&] {
            if (c.a <= 0.0f) return;
            const Vec2 pa = map_.ToPx(quad.origin), pb = map_.ToPx(quad.uEnd),
                       pd = map_.ToPx(quad.vEnd);
            RasterQuad(Out(), pa, pb - pa, pd - pa, [&](float u, float v) -> Rgba {
              const float k = shading.At(u, v);
              return {c.r * k, c.g * k, c.b * k, c.a * mask.Sample(u, v)};
            });
          });
}

void SurfacePainter::DrawLook(const SpriteLook* look, const Quad& quad, Color col,
                              const FillCut& cut, bool withLabel) {
  Command(
      [&] { return LookHash(look, quad, col, cut, withLabel); },
      [&] {
        const Vec2 c00 = map_.ToPx(quad.origin), c01 = map_.ToPx(quad.vEnd);
        const Vec2 ex = map_.ToPx(quad.uEnd) - c00, ey = c01 - c00;
        const float w = Length(ex), h = Length(ey);
        if (w < 0.5f || h < 0.5f) return;
        if (col.a <= 0.0f) return;

        SDL_Surface* file = nullptr;
        if (look && !look->imageFile.empty()) file = ImageFile(look->imageFile);
        if (file) {
          const auto* px = static_cast<const uint8_t*>(file->pixels);
          const int fw = file->w, fh = file->h, pitch = file->pitch;
          RasterQuad(Out(), c00, ex, ey, [&](float u, float v) -> Rgba {
            if (!cut.Contains(u, v)) return {0, 0, 0, 0};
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
        if (look) {
          const Color lc = look->color;
          fill = {lc.r * col.r, lc.g * col.g, lc.b * col.b, lc.a * col.a};
          shape = look->shape;
        }
        const bool axisAligned = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0;
        const bool big = w * h > 0.4f * map_.width * map_.height;
        if (fill.a > 0.0f && shape == SpriteShape::Rect && axisAligned &&
            cut.kind == FillCut::Kind::None) {
          // Plain rectangles are most of a screen's pixels: fill them row by row.
          const bool shaded = look != nullptr && big;
          const float y0 = std::min(c00.y, c01.y), y1 = std::max(c00.y, c01.y);
          raster::FillRows(Out(), c00.x, y0, c00.x + ex.x, y1, fill, shaded);
          if (raster::ToByte(fill.a) == 255) {
            Covers(static_cast<int>(std::lround(c00.x)), static_cast<int>(std::lround(y0)),
                   static_cast<int>(std::lround(c00.x + ex.x)), static_cast<int>(std::lround(y1)));
          }
        } else if (fill.a > 0.0f) {
          // Corners stop growing past a button's: a big box stays a box, not a pill.
          const raster::ShapeMask mask(shape, w, h, kMaxCornerRadius * map_.scale);
          // A flat top-to-bottom shade gives the flat looks a little depth.
          const bool shaded = look != nullptr && (shape != SpriteShape::Rect || big);
          const Shading shading = !shaded ? Shading{}
                                  : big   ? Shading::Linear(false, 0.82f, 0.2f)
                                          : Shading::Linear(false, 0.86f, 0.22f);
          const auto shade = [&](float u, float v) -> Rgba {
            if (!cut.Contains(u, v)) return {0, 0, 0, 0};
            const float cov = mask(u * w, v * h);
            if (cov <= 0.0f) return {0, 0, 0, 0};
            const float k = shading.At(u, v);
            return {fill.r * k, fill.g * k, fill.b * k, fill.a * cov};
          };
          const uint64_t looks =
              Hasher(kLook).Add(shape).Add(fill).Add(mask.maxRadius).Add(shading).Add(cut).Value();
          DrawShaded(Out(), mask, looks, c00, ex, ey, shade);
          if (bounds_ && axisAligned && cut.kind == FillCut::Kind::None &&
              raster::ToByte(fill.a) == 255 &&
              (shape == SpriteShape::Rect || shape == SpriteShape::RoundRect)) {
            // Whole inside its corners' arcs: a point k in from both sides of a corner lies
            // sqrt(2) inside the arc for k = r (1 - 1/sqrt(2)) + 1, a pixel inside the edges.
            const float radius = shape == SpriteShape::Rect
                                     ? 0.0f
                                     : std::min(std::min(w, h) * 0.22f, mask.maxRadius);
            const float k = radius * 0.293f + 1.0f;
            const float x0 = c00.x + k, x1 = c00.x + ex.x - k;
            const float y0 = std::min(c00.y, c01.y) + k, y1 = std::max(c00.y, c01.y) - k;
            // Pixels whose centres lie inside.
            Covers(static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
                   static_cast<int>(std::floor(x1 - 0.5f)) + 1,
                   static_cast<int>(std::floor(y1 - 0.5f)) + 1);
          }
        }
        if (look && withLabel && !look->label.empty()) {
          Color lc = look->labelColor;
          lc.a *= col.a;
          const Vec2 centre = c00 + (ex + ey) * 0.5f;
          // Pointed shapes have less room inside them than boxes and round ones.
          const bool pointed = shape == SpriteShape::Star || shape == SpriteShape::Triangle ||
                               shape == SpriteShape::Diamond;
          text_.DrawLabel(Out(), look->label, centre, w, h, lc, pointed ? 0.24f : 0.42f,
                          pointed ? 0.5f : 0.8f);
        }
      },
      look && withLabel && !look->label.empty());
}

void SurfacePainter::DrawText(std::string_view richText, Vec2 centre, float size, Color color,
                              bool bold) {
  Command(
      [&] {
        return Hasher(kText).Add(richText).Add(centre).Add(size).Add(color).Add(bold).Value();
      },
      [&] {
        const Vec2 c = map_.ToPx(centre);
        auto runs = ParseRichText(richText, size, color, bold);
        const float half = Application::kCanvasWidth * map_.scale * 0.5f;
        text_.DrawRuns(Out(), runs, map_.scale, c.x - half, c.y, c.x + half, c.y,
                       TextAnchor::MiddleCenter, 1.0f, false);
      },
      true);
}

void SurfacePainter::DrawTextBox(const TextBox& box) {
  Command([&] { return TextBoxHash(box); },
          [&] {
            const Vec2 a = map_.ToPx(box.cornerA), b = map_.ToPx(box.cornerB);
            const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
            const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            const float sy =
                box.localHeight != 0 ? (y1 - y0) / std::fabs(box.localHeight) : map_.scale;
            text_.DrawRuns(Out(), box.runs, sy > 0 ? sy : map_.scale, x0, y0, x1, y1, box.anchor,
                           box.alpha, box.wrap);
          },
          true);
}

void SurfacePainter::DrawLabel(std::string_view label, Vec2 centre, Vec2 size, Color color,
                               float heightShare, float widthShare) {
  Command(
      [&] {
        return Hasher(kLabel)
            .Add(label)
            .Add(centre)
            .Add(size)
            .Add(color)
            .Add(heightShare)
            .Add(widthShare)
            .Value();
      },
      [&] {
        text_.DrawLabel(Out(), label, map_.ToPx(centre), size.x * map_.scale, size.y * map_.scale,
                        color, heightShare, widthShare);
      },
      true);
}

bool SurfacePainter::PushClip(Vec2 min, Vec2 max) {
  SDL_Rect outer;
  SDL_GetClipRect(target_, &outer);
  const Vec2 a = map_.ToPx({min.x, max.y}), b = map_.ToPx({max.x, min.y});
  const int x0 = std::max(outer.x, static_cast<int>(std::lround(a.x)));
  const int y0 = std::max(outer.y, static_cast<int>(std::lround(a.y)));
  const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::lround(b.x)));
  const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::lround(b.y)));
  if (x1 <= x0 || y1 <= y0) return false;
  const SDL_Rect inner{x0, y0, x1 - x0, y1 - y0};
  clips_.push_back(outer);
  SDL_SetClipRect(target_, &inner);
  return true;
}

void SurfacePainter::PopClip() {
  if (clips_.empty()) return;
  SDL_SetClipRect(target_, &clips_.back());
  clips_.pop_back();
}

void SurfacePainter::DrawKept(uint64_t looks, Vec2 centre, float reach,
                              const std::function<void(Painter&)>& draw) {
  const Vec2 px = map_.ToPx(centre);
  const float r = std::ceil(reach * map_.scale) + 3.0f;
  // Offsets from a whole pixel are exact only from there up; a picture too big to keep, or
  // one inside another, is drawn layer by layer.
  if (!keepShapes_ || composing_ || !(px.x >= 0.0f && px.y >= 0.0f && px.x < 1e6f && px.y < 1e6f) ||
      !(r > 0.0f && r <= 512.0f)) {
    draw(*this);
    return;
  }
  const float fx = std::floor(px.x), fy = std::floor(px.y);
  const int nx = static_cast<int>(fx), ny = static_cast<int>(fy);
  const Vec2 frac{px.x - fx, px.y - fy};
  const uint64_t key = Hasher(kKept).Add(looks).Add(map_.scale).Add(r).Value();
  Command([&] { return Hasher(kKept).Add(key).Add(frac).Add(nx).Add(ny).Value(); },
          [&] {
            if (bounds_) {
              // The box is the layers' own: each grows it as it would draw.
              auto* const record = record_;
              const auto* const region = region_;
              record_ = nullptr;
              region_ = nullptr;
              draw(*this);
              record_ = record;
              region_ = region;
              return;
            }
            pictures_.DrawMeasured(Out(), key, frac, nx, ny, [&](raster::WordBox& box) {
              Compose(box, nx, ny, static_cast<int>(r), draw);
            });
          },
          // Its place and looks decide the box of its layers.
          kBoxByHash);
}

void SurfacePainter::Compose(raster::WordBox& box, int nx, int ny, int reach,
                             const std::function<void(Painter&)>& draw) {
  const int side = 2 * reach + 2;
  if (!layers_ || layers_->w < side || layers_->h < side) {
    if (layers_) SDL_FreeSurface(layers_);
    layers_ = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!layers_) {
      box.Reset(0, 0, -1, -1);
      return;
    }
  }
  // Stacked on nothing, the blend leaves each pixel's colour times its alpha and its alpha
  // as one source-over of all the layers: the picture premultiplied.
  auto* base = static_cast<uint8_t*>(layers_->pixels);
  for (int y = 0; y < side; ++y) std::memset(base + y * layers_->pitch, 0, side * 4u);
  SDL_Surface* const target = target_;
  const raster::Mapping map = map_;
  auto* const record = record_;
  const auto* const region = region_;
  std::vector<SDL_Rect> clips;
  clips.swap(clips_);
  target_ = layers_;
  target_->clip_rect = {0, 0, side, side};
  // Pixel (nx, ny) of the target is pixel (reach, reach) here.
  map_.ox += static_cast<float>(reach - nx);
  map_.oy += static_cast<float>(reach - ny);
  record_ = nullptr;
  region_ = nullptr;
  composing_ = true;
  draw(*this);
  composing_ = false;
  record_ = record;
  region_ = region;
  map_ = map;
  target_ = target;
  clips_.swap(clips);
  // The box of the drawn pixels, its words straight again.
  int x0 = side, y0 = side, x1 = -1, y1 = -1;
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + y * layers_->pitch);
    for (int x = 0; x < side; ++x) {
      if (row[x] >> 24 == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) {
    box.Reset(0, 0, -1, -1);
    return;
  }
  box.Reset(x0 - reach, y0 - reach, x1 - reach, y1 - reach);
  for (int y = y0; y <= y1; ++y) {
    const auto* in = base + y * layers_->pitch;
    uint32_t* out = box.Row(y - reach);
    for (int x = x0; x <= x1; ++x) {
      const uint8_t* p = in + x * 4;
      const uint32_t a = p[3];
      if (a == 0) continue;
      const auto straight = [a](uint32_t c) { return std::min(255u, (c * 255u + a / 2) / a); };
      out[x - reach] =
          a == 255 ? raster::PixelWord(p[0], p[1], p[2], 255)
                   : raster::PixelWord(static_cast<uint8_t>(straight(p[0])),
                                       static_cast<uint8_t>(straight(p[1])),
                                       static_cast<uint8_t>(straight(p[2])), static_cast<int>(a));
    }
  }
}

Vec2 SurfacePainter::SnapToPixel(Vec2 p) const {
  if (!(map_.scale > 0.0f)) return p;
  const Vec2 t = map_.ToPx(p);
  return map_.ToCanvas({std::round(t.x), std::round(t.y)});
}

SDL_Surface* SurfacePainter::ImageFile(const std::string& file) {
  auto it = images_.find(file);
  if (it != images_.end()) return it->second;
  namespace fs = std::filesystem;
  const std::string path = fs::path(file).is_absolute() ? file : assetsDir_ + "/" + file;
  SDL_Surface* out = nullptr;
  const std::string ext = fs::path(file).extension().string();
  if (ext == ".png" || ext == ".PNG") {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (PngWriter::Read(path, w, h, rgba)) {
      out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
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
  images_[file] = out;
  return out;
}

}  // namespace engine
