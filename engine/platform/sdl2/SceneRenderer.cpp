#include "engine/platform/sdl2/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl2/ChangedRects.h"
#include "engine/platform/sdl2/Raster.h"
#include "engine/platform/sdl2/SurfacePainter.h"
#include "engine/platform/sdl2/TextCache.h"
#include "engine/render/MeshDrawing.h"
#include "engine/render/Painter.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawing.h"

namespace engine {

namespace {

// A call joins the still picture once it has drawn alike for this many frames: two seconds
// at sixty a second, longer than anything that changes once a second (a countdown).
constexpr uint32_t kStillAfter = 120;
// After the picture is dropped, another is taken no sooner than this many frames.
constexpr uint32_t kStillAgain = 30;
// How often, in frames, taking a new picture is weighed.
constexpr uint32_t kStillWeighEvery = 16;

// Boxes met so far, and whether a box overlaps one of them: a coarse grid of 32 x 32 cells
// says where none lies, the boxes themselves decide the rest.
class Boxes {
 public:
  void Reset(int w, int h) {
    cw_ = std::max(1, (w + 31) / 32);
    ch_ = std::max(1, (h + 31) / 32);
    std::fill(std::begin(rows_), std::end(rows_), 0u);
    boxes_.clear();
  }
  void Add(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    int r0, r1;
    const uint32_t cols = Cells(r, r0, r1);
    for (int y = r0; y <= r1; ++y) rows_[y] |= cols;
    boxes_.push_back(r);
  }
  bool Overlaps(const SDL_Rect& r) const {
    if (r.w <= 0 || r.h <= 0) return false;
    int r0, r1;
    const uint32_t cols = Cells(r, r0, r1);
    bool near = false;
    for (int y = r0; y <= r1 && !near; ++y) near = (rows_[y] & cols) != 0;
    return near && std::any_of(boxes_.begin(), boxes_.end(),
                               [&](const SDL_Rect& b) { return raster::BoxesMeet(b, r); });
  }

 private:
  uint32_t Cells(const SDL_Rect& r, int& r0, int& r1) const {
    const auto cell = [](int v, int size) { return std::clamp(v / size, 0, 31); };
    const int c0 = cell(r.x, cw_), c1 = cell(r.x + r.w - 1, cw_);
    r0 = cell(r.y, ch_);
    r1 = cell(r.y + r.h - 1, ch_);
    return static_cast<uint32_t>(((uint64_t{2} << c1) - 1) & ~((uint64_t{1} << c0) - 1));
  }
  int cw_ = 1, ch_ = 1;
  uint32_t rows_[32] = {};
  std::vector<SDL_Rect> boxes_;
};

}  // namespace

struct SceneRenderer::Impl {
  // The painter draws words from the text cache: it goes first.
  TextCache text;
  SurfacePainter painter{text};
  raster::Mapping map;
  // The last incremental frame: its target and what it drew, and this frame's list.
  SDL_Surface* lastTarget = nullptr;
  int lastWidth = 0, lastHeight = 0;
  std::vector<DrawnCommand> last, now;
  std::vector<SDL_Rect> changed;
  std::vector<uint32_t> from;  // per changed box, the first call that can show in it
  // This frame's top-level canvases and meshes, found by its first walk (`walked`).
  bool walked = false;
  std::vector<Canvas*> canvases;
  // The canvases a walk over the world found, in its order, and the world's revisions then.
  std::vector<Canvas*> foundCanvases;
  World::SceneStamp canvasStamp;
  MeshList meshes;
  // For each call of the last frame and of this one: how many frames before it has drawn
  // alike, and whether its pixels are in the still picture.
  std::vector<uint32_t> paired, lastAge, age;
  std::vector<uint8_t> lastHeld, held, want, pick;
  std::vector<uint8_t> skip;  // per call's place: left out of this frame's drawing
  // The still picture: the backdrop and the calls that have drawn alike for a while with
  // nothing that changes under them, as one picture of whole pixels. A changed box is
  // restored from it, and only the other calls are drawn over it.
  struct Still {
    bool valid = false;
    raster::WordBox picture;
    uint32_t calls = 0;  // how many calls it holds
    SDL_Surface* target = nullptr;
    bool bgr = false;
    raster::Mapping map;
    uint32_t framesSince = 0;  // since it was taken or dropped
  } still;
  std::vector<uint32_t> rowWords;  // a row of the target being taken into the still picture
  Boxes moving;                    // the boxes of calls not in it, met so far in a walk

  // After this frame's calls are listed and paired with the last frame's: counts how long
  // each has drawn alike, keeps the still picture or drops it, and says whether to take a new
  // one (its calls then marked in `held`).
  bool FollowStill(SDL_Surface* target, bool fresh);
  void DropStill();
  // Marks the places of the calls in the still picture (or of the others) in `skip`.
  void SkipCalls(bool heldOnes);
  // The target's pixels, now the backdrop and the still picture's calls, as the picture.
  void TakeStill(SDL_Surface* target);
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(const std::string& assetsDir, std::string* error) {
  impl_->painter.SetAssetsDir(assetsDir);
  return impl_->text.Init(error);
}

SDL_Surface* SceneRenderer::CreateTarget(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

bool SceneRenderer::CanDrawOn(const SDL_Surface* surface) {
  bool bgr = false;
  return raster::ChannelOrder(surface, bgr);
}

void SceneRenderer::ForgetLastFrame() {
  impl_->lastTarget = nullptr;
  impl_->DropStill();
}

Vec2 SceneRenderer::TargetToCanvas(float x, float y, int width, int height, int canvasHeight) {
  return raster::Mapping::For(width, height, canvasHeight).ToCanvas({x, y});
}

int SceneRenderer::CanvasHeightOf(const World& world) {
  const Application* app = world.TryGet<Application>();
  return app ? app->ScreenHeight() : Application::kCanvasHeight;
}

bool SceneRenderer::MeasureText(const Text& text, TextMeasure& out) {
  TextBox box;
  if (!TextBoxOf(text, box)) return false;
  // Laid out on the canvas itself: one pixel a canvas unit, rows counted down from the top.
  const float canvasHeight = static_cast<float>(CanvasHeightOf(text.GetWorld()));
  const float x0 = std::min(box.cornerA.x, box.cornerB.x);
  const float x1 = std::max(box.cornerA.x, box.cornerB.x);
  const float top = canvasHeight - std::max(box.cornerA.y, box.cornerB.y);
  const float bottom = canvasHeight - std::min(box.cornerA.y, box.cornerB.y);
  const float perUnit = box.localHeight != 0 ? (bottom - top) / std::fabs(box.localHeight) : 1.0f;
  const TextCache::Extent e = impl_->text.Measure(box.runs, perUnit > 0 ? perUnit : 1.0f, x0, top,
                                                  x1, bottom, box.anchor, box.wrap);
  out.size = static_cast<float>(e.px);
  out.min = {e.x0, canvasHeight - e.y1};
  out.max = {e.x1, canvasHeight - e.y0};
  out.lines = e.lines;
  return true;
}

namespace {

// Letterbox bars, then the canvas's own backdrop: a deep evening blue, lighter at the top.
// Only the surface's clip rectangle is filled. The rows are filled here rather than by
// SDL_FillRect, whose stores bypass the cache: the shapes drawn next over these pixels would
// then read them back from memory.
void DrawBackdrop(SDL_Surface* target, const raster::Mapping& m) {
  const SDL_Rect& clip = target->clip_rect;
  const int x0 = std::max(0, clip.x), x1 = std::min(target->w, clip.x + clip.w);
  const int y0 = std::max(0, clip.y), y1 = std::min(target->h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const int cx0 = static_cast<int>(m.ox), cy0 = static_cast<int>(m.oy);
  const int cx1 = static_cast<int>(m.ox + SceneRenderer::kCanvasWidth * m.scale);
  const int cy1 = static_cast<int>(m.oy + m.canvasHeight * m.scale);
  // The canvas's columns inside the clip; the rest of a row is bar.
  const int in0 = std::clamp(cx0, x0, x1), in1 = std::clamp(cx1, in0, x1);
  const bool bgr = raster::HoldsBgr(target);
  // Red and blue bytes trade places on a B, G, R, A target.
  const auto fill = [bgr](uint8_t* p, int n, Uint8 r, Uint8 g, Uint8 b) {
    raster::FillRun(p, n, bgr ? b : r, g, bgr ? r : b, 255);
  };
  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * target->pitch;
    if (y < cy0 || y >= cy1) {
      fill(row + x0 * 4, x1 - x0, 12, 14, 24);
      continue;
    }
    const float f = static_cast<float>(y - cy0) / std::max(1, cy1 - cy0);
    fill(row + x0 * 4, in0 - x0, 12, 14, 24);
    fill(row + in0 * 4, in1 - in0, static_cast<Uint8>(44 - 20 * f), static_cast<Uint8>(62 - 28 * f),
         static_cast<Uint8>(110 - 46 * f));
    fill(row + in1 * 4, x1 - in1, 12, 14, 24);
  }
}

}  // namespace

void SceneRenderer::Draw(World& world, SDL_Surface* target, const Overlay& overlay) {
  SurfacePainter& painter = impl_->painter;
  painter.Begin(target, impl_->map);
  // The frame's canvases and meshes are found by its first walk and kept for the others.
  Impl& s = *impl_;
  if (!s.walked) {
    // The walk over the world for its canvases is done again only when what it found may
    // have changed; their order may change any frame.
    if (world.Stamp() != s.canvasStamp) {
      Canvas::FindTopLevel(world, s.foundCanvases);
      s.canvasStamp = world.Stamp();
    }
    s.canvases = s.foundCanvases;
    Canvas::InDrawOrder(s.canvases);
    s.meshes.filled = false;
    s.walked = true;
  }
  DrawCanvases(
      world, painter, [&] { DrawMeshes(world, painter, &impl_->meshes); }, &impl_->canvases);
  if (overlay) overlay(painter);
}

void SceneRenderer::Render(World& world, SDL_Surface* target, const Overlay& overlay) {
  if (!target) return;
  impl_->map = raster::Mapping::For(target->w, target->h, CanvasHeightOf(world));
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  SDL_SetClipRect(target, nullptr);  // a mask's window never outlives the frame it was set in
  DrawBackdrop(target, impl_->map);
  impl_->walked = false;
  Draw(world, target, overlay);
  SDL_SetClipRect(target, nullptr);
  if (locked) SDL_UnlockSurface(target);
}

namespace {

// Marks in `in` the calls of `now` that can be in a still picture: those `want` marks, unless
// a call before them that is not in it overlaps their box (there a pixel would take the other
// call's colour before theirs). The box of a call not wanted (one that changes) is grown by
// `margin` first, so that one moving a little stays clear of those taken in. Returns the area
// of the boxes taken in.
int64_t PickStill(const std::vector<DrawnCommand>& now, const std::vector<uint8_t>& want,
                  int margin, Boxes& moving, std::vector<uint8_t>& in) {
  in.assign(now.size(), 0);
  int64_t area = 0;
  for (std::size_t k = 0; k < now.size(); ++k) {
    const SDL_Rect& r = now[k].rect;
    if (want[k]) {
      if (!moving.Overlaps(r)) {
        in[k] = 1;
        area += static_cast<int64_t>(r.w) * r.h;
        continue;
      }
      moving.Add(r);
    } else {
      moving.Add({r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin});
    }
  }
  return area;
}

// Whether a call of `now` not in the still picture and new this frame (not paired) comes
// before one in it and overlaps it. Calls that draw as in the last frame keep the places and
// boxes they had, which were clear then.
bool NewUnderStill(const std::vector<DrawnCommand>& now, const std::vector<uint32_t>& paired,
                   const std::vector<uint8_t>& held) {
  for (std::size_t k = 0; k < now.size(); ++k) {
    if (held[k] || paired[k]) continue;
    for (std::size_t j = k + 1; j < now.size(); ++j) {
      if (held[j] && raster::BoxesMeet(now[k].rect, now[j].rect)) return true;
    }
  }
  return false;
}

}  // namespace

bool SceneRenderer::Impl::FollowStill(SDL_Surface* target, bool fresh) {
  const std::size_t n = now.size();
  age.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    age[k] = paired[k] ? std::min(lastAge[paired[k] - 1] + 1, kStillAfter) : 0;
  held.assign(n, 0);
  ++still.framesSince;
  const bool bgr = raster::HoldsBgr(target);
  if (still.valid && (fresh || still.target != target || still.bgr != bgr || !(still.map == map))) {
    DropStill();
  }
  if (still.valid) {
    // The picture holds while each of its calls draws again alike, in the same order, with
    // nothing new under it.
    uint32_t count = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (paired[k] && lastHeld[paired[k] - 1]) {
        held[k] = 1;
        ++count;
      }
    }
    if (count != still.calls || NewUnderStill(now, paired, held)) DropStill();
  }
  // Whether to take a new picture is weighed every so often, once enough may have settled: a
  // first one when it stands in for a quarter of the target's worth of calls, a new one when
  // it would hold a thirty-second more than the one kept.
  const uint32_t wait = still.valid ? kStillAfter : kStillAgain;
  if (still.framesSince < wait || (still.framesSince - wait) % kStillWeighEvery != 0) return false;
  want.resize(n);
  for (std::size_t k = 0; k < n; ++k) want[k] = age[k] >= kStillAfter;
  moving.Reset(target->w, target->h);
  const int margin = std::max(2, target->h / 96);
  const int64_t area = PickStill(now, want, margin, moving, pick);
  const int64_t whole = static_cast<int64_t>(target->w) * target->h;
  if (still.valid) {
    int64_t more = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (pick[k] && !held[k]) more += static_cast<int64_t>(now[k].rect.w) * now[k].rect.h;
    }
    if (more * 32 < whole) return false;
  } else if (area * 4 < whole) {
    return false;
  }
  held.swap(pick);
  still.calls = static_cast<uint32_t>(std::count(held.begin(), held.end(), uint8_t{1}));
  still.valid = true;
  still.target = target;
  still.bgr = bgr;
  still.map = map;
  still.framesSince = 0;
  return true;
}

void SceneRenderer::Impl::DropStill() {
  still.valid = false;
  still.calls = 0;
  still.picture = raster::WordBox{};
  still.framesSince = 0;
  std::fill(held.begin(), held.end(), uint8_t{0});
}

void SceneRenderer::Impl::SkipCalls(bool heldOnes) {
  uint32_t places = 0;
  for (const DrawnCommand& c : now) places = std::max(places, c.call + 1);
  skip.assign(places, 0);
  for (std::size_t k = 0; k < now.size(); ++k) skip[now[k].call] = (held[k] != 0) == heldOnes;
}

void SceneRenderer::Impl::TakeStill(SDL_Surface* target) {
  raster::WordBox& picture = still.picture;
  picture.StartRows(0, 0, target->w - 1, target->h - 1);
  rowWords.resize(static_cast<std::size_t>(target->w));
  const auto* base = static_cast<const uint8_t*>(target->pixels);
  const auto row = [&](int y) {
    const auto* in =
        reinterpret_cast<const uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target->pitch);
    // Every pixel is whole over the backdrop; the alpha byte may be unused on a window's
    // surface, and whole words are copied back as they are.
    for (int x = 0; x < target->w; ++x) rowWords[static_cast<std::size_t>(x)] = in[x] | 0xFF000000u;
    return rowWords.data();
  };
  // Counted first, so that the picture's room is taken once rather than grown by doubling.
  std::size_t words = 0, runs = 0;
  std::vector<raster::WordBox::Run> scratch;
  for (int y = 0; y < target->h; ++y)
    raster::WordBox::CountRow(row(y), target->w, scratch, words, runs);
  picture.Reserve(words, runs);
  for (int y = 0; y < target->h; ++y) picture.AddRow(row(y));
  picture.EndRows();
}

const std::vector<SDL_Rect>& SceneRenderer::RenderChanges(World& world, SDL_Surface* target,
                                                          const Overlay& overlay) {
  Impl& s = *impl_;
  s.changed.clear();
  if (!target) return s.changed;
  s.map = raster::Mapping::For(target->w, target->h, CanvasHeightOf(world));
  const SDL_Rect whole{0, 0, target->w, target->h};
  const bool fresh =
      target != s.lastTarget || target->w != s.lastWidth || target->h != s.lastHeight;
  // What this frame draws, listed and not drawn; parts that draw as in the last frame's list
  // are copied from it.
  SDL_SetClipRect(target, nullptr);
  s.now.clear();
  s.walked = false;
  s.painter.Record(&s.now, fresh ? nullptr : &s.last);
  Draw(world, target, overlay);
  s.painter.Record(nullptr);
  SDL_SetClipRect(target, nullptr);
  if (fresh) {
    s.changed = {whole};
    s.paired.assign(s.now.size(), 0);
  } else {
    s.changed = ChangedRects(s.last, s.now, whole, &s.paired);
  }
  const bool take = s.FollowStill(target, fresh);
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  if (take) {
    // Drawn whole in two walks: the backdrop and the still picture's calls, which is taken
    // from the target, then the other calls over it. A pixel gets the same colours in the
    // same order as in one walk, as no call left out comes before one taken in where both
    // draw.
    s.changed = {whole};
    s.painter.KeepNewLooks(false);
    DrawBackdrop(target, s.map);
    s.SkipCalls(false);
    s.painter.Region(&s.changed, nullptr, &s.now, &s.skip);
    Draw(world, target, overlay);
    s.painter.Region(nullptr);
    SDL_SetClipRect(target, nullptr);
    s.TakeStill(target);
    s.SkipCalls(true);
    s.painter.Region(&s.changed, nullptr, &s.now, &s.skip);
    Draw(world, target, overlay);
    s.painter.Region(nullptr);
    s.painter.KeepNewLooks(true);
  } else {
    // A box that a call paints whole is drawn from the last such call on; the backdrop and
    // what came before it would only be painted over. Any other box starts from the still
    // picture when there is one (it holds the backdrop), else from the backdrop.
    s.from.assign(s.changed.size(), 0);
    const raster::Target out{target, nullptr, s.still.bgr};
    for (std::size_t i = 0; i < s.changed.size(); ++i) {
      const SDL_Rect& r = s.changed[i];
      bool covered = false, coverHeld = false;
      for (std::size_t k = 0; k < s.now.size(); ++k) {
        const DrawnCommand& c = s.now[k];
        if (raster::BoxInside(r, c.cover)) {
          s.from[i] = c.call;
          covered = true;
          coverHeld = s.held[k] != 0;
        }
      }
      if (covered && !coverHeld) continue;
      s.from[i] = 0;
      SDL_SetClipRect(target, &r);
      if (s.still.valid) {
        raster::BlitWords(out, s.still.picture, 0, 0);
      } else {
        DrawBackdrop(target, s.map);
      }
    }
    // One walk over the scene redraws every box: each call draws once in each box it
    // touches, and the still picture's calls not at all.
    SDL_SetClipRect(target, nullptr);
    if (s.still.valid) s.SkipCalls(true);
    s.painter.Region(&s.changed, &s.from, &s.now, s.still.valid ? &s.skip : nullptr);
    Draw(world, target, overlay);
    s.painter.Region(nullptr);
  }
  SDL_SetClipRect(target, nullptr);
  if (locked) SDL_UnlockSurface(target);
  s.last.swap(s.now);
  s.lastAge.swap(s.age);
  s.lastHeld.swap(s.held);
  s.lastTarget = target;
  s.lastWidth = target->w;
  s.lastHeight = target->h;
  return s.changed;
}

std::size_t SceneRenderer::StillCalls() const {
  return impl_->still.valid ? impl_->still.calls : 0;
}

std::size_t SceneRenderer::StillBytes() const {
  return impl_->still.valid ? impl_->still.picture.Bytes() : 0;
}

std::size_t SceneRenderer::CachedWords() const {
  return impl_->text.CachedWords();
}

}  // namespace engine
