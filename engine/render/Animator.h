// An animator stand-in: bool parameters and clips of a given length. A clip starts when the
// bool that triggers it turns true (or by Play) and, once its length has passed, calls its
// event method through a handler the game registered. Time is counted from the frame after
// the start, so the event always comes on a later frame, never inside SetBool. A disabled,
// inactive or destroyed animator advances nothing and fires nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  float speed = 1;               // clip time per second
  bool useUnscaledTime = false;  // real time instead of game time

  // Turning a bool true starts the clips it triggers (from their beginning); turning it false
  // stops them without their event.
  void SetBool(std::string_view name, bool value);
  // False for a name never set.
  bool GetBool(std::string_view name) const;

  // A clip of `length` seconds; `eventMethod` (may be empty) is called at its end;
  // `triggerBool` (may be empty: only Play starts it) starts it. A second clip of the same
  // name replaces the first.
  void AddClip(std::string name, float length, std::string eventMethod = {},
               std::string triggerBool = {});
  // Starts a clip by name (from its beginning); an unknown name is an error line.
  void Play(std::string_view clip);
  bool IsPlaying(std::string_view clip) const;
  // The handler for an event method; replaces an earlier one of the same name.
  void RegisterEvent(std::string method, std::function<void()> handler);
  // Events fired so far, for tests and dumps.
  int64_t EventCount() const { return eventCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Clip {
    std::string name;
    float length = 0;
    std::string method;
    std::string trigger;
    bool playing = false;
    double elapsed = 0;
    int64_t startFrame = 0;
  };
  void Begin(Clip& clip);
  void Fire(const std::string& method);

  std::vector<Clip> clips_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, std::function<void()>, std::less<>> events_;
  int64_t eventCount_ = 0;
};

}  // namespace engine
