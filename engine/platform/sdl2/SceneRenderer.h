// Draws a world's scene in software onto an SDL surface: the UI's full-screen backdrop, the
// scene's meshes (by the drawers their owners registered) and then every UI canvas in draw
// order (images by their sprite looks, text with rich-text runs via SDL2_ttf), all through
// the drawing primitives. The window and headless screenshots both use it, so a screenshot shows
// what the window shows. One renderer per thread; it caches fonts, rendered words and image files,
// and must be destroyed before SDL_ttf is shut down.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class Painter;
class Text;
class World;

// A text as the renderer lays it out, in canvas pixels (origin bottom-left, y up): the pixel
// size of its largest run as drawn on the canvas, the box its laid-out lines fill, and their
// number. A text overflows its rectangle when this box does not fit in it.
struct TextMeasure {
  float size = 0;
  Vec2 min, max;
  int lines = 0;
};

class SceneRenderer {
 public:
  static constexpr int kCanvasWidth = Application::kCanvasWidth;

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Starts SDL_ttf and finds the fonts; `assetsDir` is where image files of sprites live.
  // False and a message (naming the font files looked for) when no font is found.
  [[nodiscard]] bool Init(const std::string& assetsDir, std::string* error);

  // A new 32-bit surface whose bytes are R, G, B, A in memory (what PngWriter takes).
  static SDL_Surface* CreateTarget(int width, int height);

  // What the app draws on top of the scene (an ad's overlay), through the same primitives.
  using Overlay = std::function<void(Painter&)>;

  // Whether frames can be drawn onto `surface` as it is: 32 bits a pixel, bytes R, G, B, A (as
  // CreateTarget makes) or B, G, R, A (a window's usual surface), the alpha byte maybe unused.
  static bool CanDrawOn(const SDL_Surface* surface);

  // Draws the scene, then `overlay`, onto `target` (made by CreateTarget, or any surface
  // CanDrawOn takes), the world's canvas letterboxed to fit.
  void Render(World& world, SDL_Surface* target, const Overlay& overlay = {});

  // The same picture on a target that holds the last frame this call drew on it: lists what
  // the frame draws, compares that with the last frame's list and redraws only the boxes
  // where they differ (the whole target on a first call, a new target or a new size). Returns
  // those boxes in target pixels; none when nothing changed.
  const std::vector<SDL_Rect>& RenderChanges(World& world, SDL_Surface* target,
                                             const Overlay& overlay = {});
  // The next RenderChanges draws its target whole: its pixels no longer hold the last frame
  // (a window's surface made anew at the same place and size).
  void ForgetLastFrame();

  // A point of a target of this size in canvas pixels (origin bottom-left, y up), for a
  // canvas `canvasHeight` high.
  static Vec2 TargetToCanvas(float x, float y, int width, int height,
                             int canvasHeight = Application::kCanvasHeight);
  // The height of the world's canvas (its Application's screen height).
  static int CanvasHeightOf(const World& world);

  // Where the text's lines fall when drawn on the canvas at its full size (the same layout
  // the drawing uses); false for a text too thin to hold a line.
  bool MeasureText(const Text& text, TextMeasure& out);

  // Words rendered and cached so far (memory watch in benchmarks).
  std::size_t CachedWords() const;
  // How many of the last incremental frame's calls the still picture held (none when there
  // was none), and its bytes. RenderChanges keeps such a picture of the backdrop and of the
  // calls that have drawn alike for two seconds with nothing that changes under them; a
  // changed box is restored from it and only the other calls are drawn over it.
  std::size_t StillCalls() const;
  std::size_t StillBytes() const;

 private:
  struct Impl;
  void Draw(World& world, SDL_Surface* target, const Overlay& overlay);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
