#include "engine/platform/sdl2/SdlWindow.h"

#include <SDL.h>

namespace engine {

SdlWindow::~SdlWindow() {
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video part stays up until the process ends: shutting it down unloads the display
  // libraries it opened, and their leftovers then read as anonymous leaks to the sanitizer.
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string* error) {
  // Frames are drawn in software; a GPU-backed window surface would only add a copy and load
  // a whole graphics stack (a hundred megabytes of memory under a software GL).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!videoStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("no display: ") + SDL_GetError();
      return false;
    }
    videoStarted_ = true;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlWindow::PollEvents(const std::function<void(const WindowEvent&)>& sink) {
  SDL_Event e;
  // Pause follows "the game cannot be seen or played": minimised or without focus.
  auto updatePause = [&] {
    const bool shouldPause = minimised_ || !focused_;
    if (shouldPause != paused_) {
      paused_ = shouldPause;
      sink({paused_ ? WindowEvent::Type::Pause : WindowEvent::Type::Resume});
    }
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        sink({WindowEvent::Type::Quit});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            sink({WindowEvent::Type::Quit});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            lost_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            remade_ = true;
            lost_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            lost_ = true;  // the next frame is shown whole
            break;
          default:
            break;
        }
        updatePause();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          buttonDown_ = true;
          sink({WindowEvent::Type::PointerDown, static_cast<float>(e.button.x),
                static_cast<float>(e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (buttonDown_) {
          sink({WindowEvent::Type::PointerDrag, static_cast<float>(e.motion.x),
                static_cast<float>(e.motion.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && buttonDown_) {
          buttonDown_ = false;
          sink({WindowEvent::Type::PointerUp, static_cast<float>(e.button.x),
                static_cast<float>(e.button.y)});
        }
        break;
      default:
        break;
    }
  }
}

int SdlWindow::Width() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlWindow::Height() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return h;
}

SDL_Surface* SdlWindow::Surface(bool* renewed) {
  SDL_Surface* screen = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!screen) return nullptr;
  if (screen != shown_ || remade_) {
    shown_ = screen;
    remade_ = false;
    lost_ = true;
    if (renewed) *renewed = true;
  }
  return screen;
}

bool SdlWindow::Show(const std::vector<SDL_Rect>& changed) {
  if (!window_) return false;
  if (lost_) {
    lost_ = SDL_UpdateWindowSurface(window_) != 0;
    return !lost_;
  }
  if (changed.empty()) return true;
  lost_ =
      SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size())) != 0;
  return !lost_;
}

bool SdlWindow::Present(SDL_Surface* frame, const std::vector<SDL_Rect>& changed) {
  if (!window_ || !frame) return false;
  SDL_Surface* screen = Surface(nullptr);
  if (!screen) return false;
  // The frame is opaque (its backdrop is, and blending keeps alpha whole): copy it instead of
  // blending it onto the screen, which would read the screen's pixels for the same result.
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  if (lost_ || screen->w != frame->w || screen->h != frame->h) {
    if (SDL_BlitSurface(frame, nullptr, screen, nullptr) != 0) return false;
    lost_ = true;  // shown whole
  } else {
    for (const SDL_Rect& r : changed) {
      SDL_Rect from = r, to = r;
      if (SDL_BlitSurface(frame, &from, screen, &to) != 0) {
        lost_ = true;
        return false;
      }
    }
  }
  return Show(changed);
}

}  // namespace engine
