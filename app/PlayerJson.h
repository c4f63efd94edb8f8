// The player record as JSON, for `dump player` and the save tool: every member by name in the
// record's own order, read from and written to the game's binary save format through
// PlayerInfo itself, so the JSON can never drift from what the game stores. Stateless.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/Serializer.h"
#include "engine/time/DateTime.h"

class PlayerInfo;

namespace app {

// Date-times in the JSON: "YYYY-MM-DD HH:MM:SS", with ".ffffff" when there are microseconds.
std::string DateTimeToJsonText(const engine::DateTime& when);

// One member's value as JSON: numbers, true/false, strings, date-time texts, arrays of them.
engine::OrderedJson MemberValueToJson(const engine::MemberValue& value);
// Replaces `slot` with `json`, keeping the slot's type. False with a message naming `name`
// when the JSON does not hold a value that type can store exactly: whole numbers out of range,
// a fraction, numbers beyond the float range, infinities and wrong kinds are all refused.
[[nodiscard]] bool MemberValueFromJson(const std::string& name, const engine::OrderedJson& json,
                                       engine::MemberValue& slot, std::string* error);

// The record as JSON, members in declaration order.
engine::OrderedJson PlayerToJson(const PlayerInfo& player);

// A save file's bytes as JSON; nullopt and a message when the bytes are not a readable record.
[[nodiscard]] std::optional<engine::OrderedJson> SaveBytesToJson(std::string_view bytes,
                                                                 std::string* error);

// A record from JSON: every member must be known and hold a value of its type (see
// MemberValueFromJson). Members left out take their values from `fresh`. Nullopt and a message
// naming the member otherwise.
[[nodiscard]] std::optional<PlayerInfo> PlayerFromJson(const engine::OrderedJson& json,
                                                       const PlayerInfo& fresh, std::string* error);

// The record a fresh install starts with at `now`. Its extra-bonus countdown comes from the
// board configuration "Config.json" in `assetsRoot`, or from the built-in fallback board when
// that file is missing or unusable, as in the game; `problems` then says why, a line a reason.
PlayerInfo FreshPlayer(engine::DateTime now, const std::string& assetsRoot,
                       std::vector<std::string>& problems);

}  // namespace app
