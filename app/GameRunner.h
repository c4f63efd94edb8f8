// One run of the game as the executable drives it: makes the world, picks its backends (the
// only place that reads the operating system's clock or opens a window), builds the game scene,
// steps frames, draws them and quits the way a phone does. The script runner drives it too. A
// restart throws the world away and builds a new one on the same data folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {
class World;
class SceneRenderer;
class SdlWindow;
}  // namespace engine

namespace app {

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
  bool Prepare(std::string* error);
  bool HasWorld() const { return world_ != nullptr; }
  engine::World& World() { return *world_; }

  // Builds the game scene (templates, then the main objects). Needs Prepare.
  bool Start(std::string* error);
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
  bool Screenshot(const std::string& path, std::string* error);
  // Frames drawn so far (window frames and screenshots).
  int64_t FramesDrawn() const { return framesDrawn_; }

  // --- set-up that every world of this runner gets (scripts) ---
  // Scripted HTTP instead of libcurl, with these rules.
  void UseScriptedHttp() { scriptedHttp_ = true; }
  void AddHttpReply(std::string prefix, long status, std::string body);
  void AddHttpFailure(std::string prefix, std::string error);
  // Ads availability for this and later worlds; false when no ads service is built in.
  bool SetAdsAvailable(bool rewarded, bool available);
  // A deep link / install-attribution data for this and later worlds (as --deeplink and
  // --attribution give them); a running game gets it at once. False when the services are not
  // built in.
  bool SetDeeplink(const std::string& uri);
  bool SetAttribution(const std::string& json);
  // Pointer input in canvas pixels (as a finger would give it).
  enum class PointerPhase { Down, Drag, Up };
  bool Pointer(PointerPhase phase, engine::Vec2 canvas, std::string* error);
  // True while a shown ad covers the game; `what` names it ("the rewarded video on screen").
  bool AdShowing(std::string* what) const;

  // Where the assets were found.
  const std::string& AssetsDir() const { return assetsDir_; }

 private:
  struct HttpRule {
    std::string prefix;
    bool fail = false;
    long status = 0;
    std::string body;
  };

  void ApplyHttp();
  void ApplyAds();
  bool EnsureRenderer(std::string* error);
  void DrawFrame(SDL_Surface* target);
  void DrawAdOverlay(SDL_Surface* target);
  void PumpWindowEvents();
  bool HandleAdOverlayTap(engine::Vec2 canvas);

  Options options_;
  std::string assetsDir_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
  std::unique_ptr<engine::SdlWindow> window_;
  SDL_Surface* frame_ = nullptr;
  bool started_ = false;
  bool quit_ = false;
  bool windowClosed_ = false;
  bool paused_ = false;
  int64_t framesDrawn_ = 0;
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
