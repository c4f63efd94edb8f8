// The drawing primitives rasterised in software onto a 32-bit surface, bytes R, G, B, A (what
// SceneRenderer::CreateTarget makes) or B, G, R, A (a window's own), the canvas letterboxed to
// fit it. Text goes through a
// TextCache; image files of sprite looks are read once and kept. While recording, nothing is
// drawn: each call that would change pixels is listed instead, with the box of the pixels it
// would touch and a hash of everything that decides their colours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl2/QuadCache.h"
#include "engine/platform/sdl2/Raster.h"
#include "engine/render/Painter.h"

namespace engine {

class TextCache;

// One drawing call of a frame: the target pixels it touches (inside the clip it was drawn
// under) and a hash of its kind and every value it was given; `cover`, pixels inside `rect`
// that it paints whole whatever lies under them (empty when none are known), and `call`, its
// place among the frame's calls.
struct DrawnCommand {
  SDL_Rect rect;
  uint64_t hash;
  SDL_Rect cover{0, 0, 0, 0};
  uint32_t call = 0;
};

// Boxes by the hash of the values of the call that found them: open addressing over a power
// of two of slots, a few cache lines a lookup, emptied whole when half full.
class BoxTable {
 public:
  const SDL_Rect* Find(uint64_t key) const {
    for (std::size_t i = key & kMask;; i = (i + 1) & kMask) {
      const Slot& s = slots_[i];
      if (s.key == Stored(key)) return &s.box;
      if (s.key == 0) return nullptr;
    }
  }
  void Put(uint64_t key, const SDL_Rect& box) {
    if (used_ >= kSlots / 2) Clear();
    std::size_t i = key & kMask;
    while (slots_[i].key != 0 && slots_[i].key != Stored(key)) i = (i + 1) & kMask;
    if (slots_[i].key == 0) ++used_;
    slots_[i] = {Stored(key), box};
  }
  void Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSlots = 2048, kMask = kSlots - 1;
  struct Slot {
    uint64_t key = 0;  // 0: empty
    SDL_Rect box{0, 0, 0, 0};
  };
  // A hash of 0 is kept as 1, so that 0 can mark an empty slot.
  static uint64_t Stored(uint64_t key) { return key ? key : 1; }
  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
  std::size_t used_ = 0;
};

class SurfacePainter final : public Painter {
 public:
  explicit SurfacePainter(TextCache& text) : text_(text) {}
  ~SurfacePainter() override;
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;

  // Where image files of sprite looks live.
  void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  // Later drawing goes to `target` through `mapping`, with no clip pushed.
  void Begin(SDL_Surface* target, const raster::Mapping& mapping);
  const raster::Mapping& GetMapping() const { return map_; }
  // Later calls are listed on `out` instead of drawn, and the walk's parts noted; null draws
  // again. With `last`, the list this painter made in its last listing, on the same target
  // through the same mapping: a part that repeats one listed there (Repeats) is copied from it.
  void Record(std::vector<DrawnCommand>* out, const std::vector<DrawnCommand>* last = nullptr);
  // Later calls draw only inside these boxes (target pixels), each call once per box it
  // touches; null draws everywhere again. With `from`, a box's calls before from[i] (their
  // places as recorded) are left out: a later one paints the whole box. With `listed`, the
  // walk is the one just recorded there, and each call's box is taken from that list. With
  // `skip`, the calls whose places it marks are left out of every box.
  // With `listed`, a part of the walk none of whose calls would draw in any box is passed
  // over (BeginPart).
  void Region(const std::vector<SDL_Rect>* boxes, const std::vector<uint32_t>* from = nullptr,
              const std::vector<DrawnCommand>* listed = nullptr,
              const std::vector<uint8_t>* skip = nullptr);
  // Shapes and looks are drawn from kept pixels when seen before (true), or always measured.
  void KeepShapes(bool keep) { keepShapes_ = keep; }
  // With false, looks are still drawn from those kept, but none is newly kept (a frame drawn
  // once would leave its looks kept).
  void KeepNewLooks(bool keep) {
    shapes_.Freeze(!keep);
    pictures_.Freeze(!keep);
  }

  void FillQuad(const Quad& quad, Color color) override;
  void FillRect(Vec2 min, Vec2 max, Color color, float cornerRadius = 0) override;
  void FillCircle(Vec2 centre, float radius, Color color) override;
  void FillEllipse(Vec2 centre, float radiusX, float radiusY, Color color) override;
  void FillShape(SpriteShape shape, const Quad& quad, Color color, const Shading& shading) override;
  void DrawLook(const SpriteLook* look, const Quad& quad, Color tint, const FillCut& cut,
                bool withLabel) override;
  void DrawMask(const AlphaMask& mask, const Quad& quad, Color color,
                const Shading& shading) override;
  void DrawText(std::string_view richText, Vec2 centre, float size, Color color,
                bool bold) override;
  void DrawTextBox(const TextBox& box) override;
  void DrawLabel(std::string_view label, Vec2 centre, Vec2 size, Color color, float heightShare,
                 float widthShare) override;
  bool BeginPart() override;
  void EndPart() override;
  bool Repeats(uint64_t looks) override;
  bool PushClip(Vec2 min, Vec2 max) override;
  void PopClip() override;
  Vec2 SnapToPixel(Vec2 p) const override;
  void DrawKept(uint64_t looks, Vec2 centre, float reach,
                const std::function<void(Painter&)>& draw) override;

 private:
  // An image file as an RGBA32 surface; null (and remembered) when it cannot be read.
  SDL_Surface* ImageFile(const std::string& file);
  raster::Target Out() const { return {target_, bounds_, bgr_}; }
  // `c` laid out in the target's byte order, for words measured apart from it.
  Color Ordered(Color c) const { return raster::InOrder(c, bgr_); }
  // Stacks what `draw` draws around target pixel (nx, ny), no farther than `reach` pixels,
  // into `box` (relative to that pixel) as one picture's words.
  void Compose(raster::WordBox& box, int nx, int ny, int reach,
               const std::function<void(Painter&)>& draw);
  // While measuring: the call paints the target pixels [x0, x1) x [y0, y1) whole (inside the
  // clip).
  void Covers(int x0, int y0, int x1, int y1);
  // A shape whose pixels `shade` colours, from kept pixels when keeping shapes; `looks` hashes
  // everything `shade` depends on.
  template <class Shade>
  void DrawShaded(const raster::Target& out, const raster::ShapeMask& mask, uint64_t looks, Vec2 p0,
                  Vec2 ex, Vec2 ey, Shade&& shade);
  // A shape measured relative to the whole pixel n below and left of `at`, from kept pixels
  // when keeping shapes: `measure(box, n)` measures it, `measure.Box(n, ...)` gives the box it
  // may touch and `measure.Looks(n)` hashes everything the measuring depends on.
  template <class Measure>
  void DrawMeasured(Vec2 at, const Measure& measure);
  // Draws through `draw`, or while recording lists what it would touch with `hash()`. With
  // `measureOnce` the box is found once for each hash and kept (text, and shapes whose values
  // decide their box); such a call says nothing of what it paints whole.
  template <class Hash, class Draw>
  void Command(Hash&& hash, Draw&& draw, bool measureOnce = false);
  // Whether the call at this place is one Region's `skip` leaves out.
  bool LeftOut(uint32_t call) const { return skip_ && call < skip_->size() && (*skip_)[call]; }

  TextCache& text_;
  std::string assetsDir_;
  SDL_Surface* target_ = nullptr;
  // The frame's target holds B, G, R, A bytes; kept looks and pictures composed while it is
  // the target are laid out that way too.
  bool bgr_ = false;
  std::vector<DrawnCommand>* record_ = nullptr;
  const std::vector<SDL_Rect>* region_ = nullptr;
  SDL_Rect* bounds_ = nullptr;  // set while a recorded call runs
  // While measuring a call's box: the pixels it paints whole, which the call sets.
  SDL_Rect cover_{0, 0, 0, 0};
  const std::vector<uint32_t>* from_ = nullptr;
  const std::vector<DrawnCommand>* listed_ = nullptr;
  const std::vector<uint8_t>* skip_ = nullptr;
  // The parts of the walk last recorded, in the order they began: the places of their first
  // call and of the first after them, and the part that comes after them and all they hold.
  struct Part {
    uint32_t first = 0, end = 0, after = 0;
    uint32_t keyed = kNone;  // while recording, its place in keyed_ when it said its looks
  };
  static constexpr uint32_t kNone = ~uint32_t{0};
  std::vector<Part> parts_;
  // The parts of a listing that said their looks (Repeats): the looks, where their calls lie
  // in the list and their places. Those of the last listing, with the list they lie in, and
  // the one to try first (parts come in the same order from one frame to the next).
  struct Keyed {
    uint64_t looks;
    uint32_t begin, end, firstCall, endCall;
  };
  std::vector<Keyed> keyed_, lastKeyed_;
  const std::vector<DrawnCommand>* lastList_ = nullptr;
  std::size_t nextKeyed_ = 0;
  std::vector<uint32_t> open_;   // while recording, the parts begun and not ended
  uint32_t part_ = 0;            // while drawing boxes of a listed walk, the next part to begin
  std::vector<uint32_t> draws_;  // per place, how many listed calls before it draw in a box
  std::size_t next_ = 0;         // the first listed call not passed yet
  uint32_t calls_ = 0;           // calls so far while recording or drawing regions
  bool keepShapes_ = true;
  raster::Mapping map_;
  std::vector<SDL_Rect> clips_;  // the clip rectangles that the pushed ones replaced
  std::unordered_map<std::string, SDL_Surface*> images_;
  BoxTable measured_;              // boxes of calls found once, by hash
  raster::QuadCache shapes_;       // finished pixels of shaded shapes
  raster::WordBox scratch_;        // a shape measured and not kept
  raster::QuadCache pictures_;     // finished pictures of several layers (DrawKept)
  SDL_Surface* layers_ = nullptr;  // where a picture's layers are stacked
  bool composing_ = false;
};

}  // namespace engine
