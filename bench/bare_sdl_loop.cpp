// The floor the game's window is measured against: a bare SDL2 program that opens a window
// and, each frame, fills it, copies one line of text onto it and presents it, at 60 frames a
// second. Usage: bare_sdl_loop WIDTH HEIGHT FRAMES. With ROLLHAVEN_TIMING set it prints when
// its first frame was shown, in the game's words, so one script reads both.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

int main(int argc, char** argv) {
  const int w = argc > 1 ? std::atoi(argv[1]) : 540;
  const int h = argc > 2 ? std::atoi(argv[2]) : 960;
  const int frames = argc > 3 ? std::atoi(argv[3]) : 600;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_SHOWN);
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", h / 30);
  if (!window || !font) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* text =
      TTF_RenderUTF8_Blended(font, "Rollhaven 60 fps", SDL_Color{255, 255, 255, 255});
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 20, 30, static_cast<Uint8>(i)));
    SDL_Rect at{w / 4, h / 2, 0, 0};
    SDL_BlitSurface(text, nullptr, screen, &at);
    SDL_UpdateWindowSurface(window);
    if (i == 0 && std::getenv("ROLLHAVEN_TIMING")) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart)
              .count();
      std::fprintf(stderr, "rollhaven: first frame drawn %.1f ms after start\n", ms);
    }
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
