// The player record as JSON, for `dump player` and the save tool: every member by name in the
// record's own order, read from and written to the game's binary save format through
// PlayerInfo itself, so the JSON can never drift from what the game stores. Stateless.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "engine/time/DateTime.h"

class PlayerInfo;

namespace app {

// Date-times in the JSON: "YYYY-MM-DD HH:MM:SS", with ".ffffff" when there are microseconds.
std::string DateTimeToJsonText(const engine::DateTime& when);

// The record as JSON, members in declaration order.
engine::OrderedJson PlayerToJson(const PlayerInfo& player);

// A save file's bytes as JSON; nullopt and a message when the bytes are not a readable record.
std::optional<engine::OrderedJson> SaveBytesToJson(std::string_view bytes, std::string* error);

// A record from JSON: every member must be known and of its member's type; members left out
// keep the values of a fresh record. Nullopt and a message naming the member otherwise.
std::optional<PlayerInfo> PlayerFromJson(const engine::OrderedJson& json, std::string* error);

}  // namespace app
