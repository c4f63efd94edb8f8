// The game's desktop window (SDL2): opens a resizable portrait window, turns SDL's events into
// the few the game needs (quit, pause/resume, pointer down/drag/up in window pixels) and shows
// a finished frame. One window per process; SDL's video part lives as long as this object.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

struct WindowEvent {
  enum class Type { Quit, Pause, Resume, PointerDown, PointerDrag, PointerUp };
  Type type;
  float x = 0, y = 0;  // window pixels, origin top-left (pointer events)
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False and a message (SDL's) when there is no display.
  [[nodiscard]] bool Open(const std::string& title, int width, int height, std::string* error);
  bool IsOpen() const { return window_ != nullptr; }

  // Delivers every pending event. Minimising or losing focus gives one Pause, restoring or
  // regaining it one Resume; a drag is only reported while the button is held.
  void PollEvents(const std::function<void(const WindowEvent&)>& sink);

  // Current size of the drawable area in pixels.
  int Width() const;
  int Height() const;

  // The window's own surface, to draw frames straight into; null when there is none. Sets
  // *renewed when it is not the one the last call gave, or was made anew since (a new size):
  // its pixels then hold nothing of the frames drawn before.
  SDL_Surface* Surface(bool* renewed);
  // Shows the boxes `changed` of the window's surface, drawn there; all of it when the
  // window's picture was lost (uncovered, a new surface). No boxes and nothing lost: nothing
  // to do.
  [[nodiscard]] bool Show(const std::vector<SDL_Rect>& changed);

  // Copies the boxes `changed` of `frame` (any 32-bit surface of the window's size) to the
  // screen; the whole frame when the window's own picture was lost (a new size, uncovered).
  // No boxes and nothing lost: nothing to do.
  [[nodiscard]] bool Present(SDL_Surface* frame, const std::vector<SDL_Rect>& changed);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Surface* shown_ = nullptr;  // the window surface the last frame went to
  bool lost_ = true;              // the screen no longer holds the last frame
  bool remade_ = true;            // SDL makes the window's surface anew (a new size)
  bool buttonDown_ = false;
  bool paused_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool videoStarted_ = false;
};

}  // namespace engine
