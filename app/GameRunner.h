// One run of the game as the executable drives it: makes the world, picks its backends (the
// only place that reads the operating system's clock or opens a window), builds the game scene,
// steps frames, draws them and quits the way a phone does. The script runner drives it too. A
// restart throws the world away and builds a new one on the same data folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Math.h"
#include "sdk/ads/SimulatedAds.h"

struct SDL_Surface;
struct SDL_Rect;

namespace engine {
class Painter;
class World;
class SceneRenderer;
class Text;
struct TextMeasure;
class SdlAudioBackend;
class SdlWindow;
}  // namespace engine

namespace app {

// A toast the game asked for, as recorded for `dump toasts`.
struct Toast {
  std::string text;
  float seconds = 0;  // how long it stays on screen
  int64_t frame = 0;  // the runner's frames run when it was asked for
  double time = 0;    // the world's real seconds since start at that moment
};

class GameRunner {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;

  explicit GameRunner(Options options);
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  const Options& GetOptions() const { return options_; }
  bool Headless() const { return options_.headless; }

  // A fresh world on the data folder: clock, random source, settings, storage, HTTP, ads; no
  // scene yet. The wall clock continues from the previous world's, if there was one. In window
  // mode the window opens with the first world. False and a message on failure.
  [[nodiscard]] bool Prepare(std::string* error);
  bool HasWorld() const { return world_ != nullptr; }
  engine::World& World() { return *world_; }

  // Builds the game scene (templates, then the main objects). Needs Prepare.
  [[nodiscard]] bool Start(std::string* error);
  bool Started() const { return started_ && !quit_; }

  // One frame. Headless: a fixed 1/60 s and the wall clock moves with it. Window: platform
  // events, the real time since the last frame, the drawing, then a wait to the frame cap.
  void Frame();
  // Frames until `count` ran or a quit was asked for (window closed, signal).
  void Frames(int64_t count);
  // Application pause/resume notices (a phone going to the background and back).
  void Pause(bool paused);
  // Quits like a phone: OnApplicationQuit everywhere, so the record and store are written.
  // The world stays for dumps until the next Prepare. Idempotent.
  void Quit();
  bool QuitDone() const { return quit_; }
  // Window closed, Ctrl-C or SIGTERM.
  bool QuitRequested() const;

  // Draws the scene as it stands into a PNG of the window's size.
  [[nodiscard]] bool Screenshot(const std::string& path, std::string* error);
  // Lays the text out as a screenshot draws it, in canvas pixels (see engine::TextMeasure);
  // false when it cannot (no fonts, a rectangle too thin for a line).
  bool MeasureText(const engine::Text& text, engine::TextMeasure& out);
  // Frames drawn so far (window frames and screenshots).
  int64_t FramesDrawn() const { return framesDrawn_; }
  // Frames stepped so far over every world of this runner (the trace's frame numbers).
  int64_t FramesRun() const { return framesRun_; }

  // Every toast of this runner's worlds so far, oldest first.
  const std::vector<Toast>& Toasts() const { return toasts_; }

  // --- set-up that every world of this runner gets (scripts) ---
  // Scripted HTTP instead of libcurl, with these rules.
  void UseScriptedHttp() { scriptedHttp_ = true; }
  // A reply (a failure) for URLs starting with `prefix`, `delaySeconds` of real time after the
  // request (0: in the next frame).
  void AddHttpReply(std::string prefix, long status, std::string body, double delaySeconds = 0);
  void AddHttpFailure(std::string prefix, std::string error, double delaySeconds = 0);
  // Ads availability for this and later worlds.
  void SetAdsAvailable(bool rewarded, bool available);
  // How the next ad shown in this world ends.
  void SetNextAdEnding(sdk::AdEnding ending);
  // The next ad shown in this world fails to show with `error`.
  void FailNextAd(std::string error);
  // A deep link / install-attribution text for this and later worlds (as --deeplink and
  // --attribution give them); a running game gets it at once.
  void SetDeeplink(const std::string& uri);
  void SetAttribution(const std::string& text);
  // Pointer input in canvas pixels (as a finger would give it).
  enum class PointerPhase { Down, Drag, Up };
  [[nodiscard]] bool Pointer(PointerPhase phase, engine::Vec2 canvas, std::string* error);
  // True while a shown ad covers the game; `what` names it ("the rewarded video on screen").
  bool AdShowing(std::string* what) const;

  // Where the assets were found.
  const std::string& AssetsDir() const { return assetsDir_; }

 private:
  struct HttpRule {
    std::string prefix;
    bool fail = false;
    long status = 0;
    std::string body;  // the error text of a failure
    double delaySeconds = 0;
  };

  void ApplyHttp();
  void ApplyAds();
  // Opens the trace file on first use and ties the world's log to it.
  [[nodiscard]] bool AttachTrace(std::string* error);
  void WatchToasts();
  [[nodiscard]] bool EnsureRenderer(std::string* error);
  // Draws the whole frame on `target`, or when `incremental` only what changed since this was
  // last called on it; returns the boxes drawn (target pixels).
  std::vector<SDL_Rect> DrawFrame(SDL_Surface* target, bool incremental);
  void DrawAdOverlay(engine::Painter& painter);
  void PumpWindowEvents();
  void HandleAdOverlayTap(engine::Vec2 canvas);
  // The ad on screen, or null.
  sdk::SimulatedAds* ShownAd() const;

  Options options_;
  std::string assetsDir_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
  std::unique_ptr<engine::SdlWindow> window_;
  SDL_Surface* frame_ = nullptr;
  engine::SdlAudioBackend* sdlAudio_ = nullptr;  // the world's sound backend when it is SDL's
  bool started_ = false;
  bool quit_ = false;
  bool windowClosed_ = false;
  bool paused_ = false;
  int64_t framesDrawn_ = 0;
  int64_t framesRun_ = 0;
  std::ofstream trace_;
  std::vector<Toast> toasts_;
  std::chrono::steady_clock::time_point lastFrame_{};
  bool haveLastFrame_ = false;
  bool presentFailed_ = false;  // the last frame did not reach the window

  bool scriptedHttp_ = false;
  std::vector<HttpRule> httpRules_;
  std::optional<bool> rewardedAvailable_;
  std::optional<bool> interstitialAvailable_;
  bool pointerOnAd_ = false;
};

// The moment the process started (static initialisation), for start-up timings.
std::chrono::steady_clock::time_point ProcessStart();

}  // namespace app
