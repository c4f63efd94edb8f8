// The `dump` documents of scripts: what the game's state looks like as JSON, for tests and
// people. Each function reads the world as it stands and builds one document, in time linear in
// what it shows; nothing changes. A dump that needs a part of the game not started says why
// instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace engine {
class Object;
class Text;
class World;
struct TextMeasure;
}  // namespace engine

namespace app {

struct Toast;

// Every key-value entry: ints as numbers, strings as strings, keys sorted.
engine::OrderedJson DumpKv(engine::World& world);
// Lays a text out as the renderer draws it; false when it cannot (no fonts, a thin rectangle).
using TextMeasurer = std::function<bool(const engine::Text&, engine::TextMeasure&)>;
// An object subtree: name, active flags, per component its visible state, children. With a
// measurer, each text also gives its drawn size and the extent of its laid-out lines.
engine::OrderedJson DumpObject(const engine::Object& object, const TextMeasurer& measure = {});
// Every root object of the scene, in order: {"roots": [...]}.
engine::OrderedJson DumpScene(engine::World& world, const TextMeasurer& measure = {});
// The captured log lines with their level.
engine::OrderedJson DumpLog(engine::World& world);
// The events sent to the analytics and social services.
engine::OrderedJson DumpAnalytics(engine::World& world);
// The ad show requests with their placements and outcomes, and the ad on screen.
engine::OrderedJson DumpAds(engine::World& world);
// Every audio source of the scene in scene order: its clip, loop flag and whether it plays.
engine::OrderedJson DumpAudio(engine::World& world);
// Every sound started in the world so far (the audio subsystem keeps the latest 256), oldest
// first: its clip, path, whether it was a one-shot and whether it looped. A one-shot that has
// ended is gone from DumpAudio's sources but stays here.
engine::OrderedJson DumpSounds(engine::World& world);
// The toasts recorded so far, oldest first.
engine::OrderedJson DumpToasts(const std::vector<Toast>& toasts);
// The scripted HTTP backend's requests in order with their times; nullopt and why when the
// run uses the network instead.
[[nodiscard]] std::optional<engine::OrderedJson> DumpHttp(engine::World& world, std::string* why);
// The player record by member name in declaration order.
[[nodiscard]] std::optional<engine::OrderedJson> DumpPlayer(engine::World& world, std::string* why);
// The open panels of both layers.
[[nodiscard]] std::optional<engine::OrderedJson> DumpPanels(engine::World& world, std::string* why);
// The game managers' live state (board, rolls, reward hand-off, ads timing, Kestrel layer).
[[nodiscard]] std::optional<engine::OrderedJson> DumpGame(engine::World& world, std::string* why);

// "#RRGGBBAA" of a colour.
std::string ColorText(float r, float g, float b, float a);
// A dump as printed: indented, with bytes that are not UTF-8 (outside text can hold any)
// shown as replacement characters instead of failing the dump.
std::string DumpText(const engine::OrderedJson& doc);

}  // namespace app
