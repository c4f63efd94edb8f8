// The `dump` documents of scripts: what the game's state looks like as JSON, for tests and
// people. Each function reads the world as it stands and builds one document; nothing changes.
// A dump that needs a part of the game not built (or not started) says why instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace app {

// Every key-value entry: ints as numbers, strings as strings, keys sorted.
engine::OrderedJson DumpKv(engine::World& world);
// An object subtree: name, active flags, per component its visible state, children.
engine::OrderedJson DumpObject(const engine::Object& object);
// Every root object of the scene, in order: {"roots": [...]}.
engine::OrderedJson DumpScene(engine::World& world);
// The captured log lines with their level.
engine::OrderedJson DumpLog(engine::World& world);
// The events sent to the analytics and social services; nullopt and why when unavailable.
std::optional<engine::OrderedJson> DumpAnalytics(engine::World& world, std::string* why);
// The ad show requests with their placements and outcomes, and the ad on screen.
std::optional<engine::OrderedJson> DumpAds(engine::World& world, std::string* why);
// The player record by member name in declaration order.
std::optional<engine::OrderedJson> DumpPlayer(engine::World& world, std::string* why);
// The open panels of both layers.
std::optional<engine::OrderedJson> DumpPanels(engine::World& world, std::string* why);

// "#RRGGBBAA" of a colour.
std::string ColorText(float r, float g, float b, float a);
// A dump as printed: indented, with bytes that are not UTF-8 (outside text can hold any)
// shown as replacement characters instead of failing the dump.
std::string DumpText(const engine::OrderedJson& doc);

}  // namespace app
