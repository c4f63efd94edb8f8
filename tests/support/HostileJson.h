// Documents that every JSON reader of the game must survive: numbers no double can hold,
// nesting far beyond any real file, and text of the wrong shape. The first kinds must be
// refused while parsing (`parses` false); the last parse and are left to each reader's checks.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct HostileJson {
  const char* name;
  std::string text;
  bool parses;
};

inline std::vector<HostileJson> HostileJsonDocuments() {
  constexpr int kDeep = 10000;
  std::string deepObjects;
  for (int i = 0; i < kDeep; ++i) deepObjects += R"({"a":)";
  deepObjects += "1" + std::string(kDeep, '}');
  return {
      {"a number above a double", R"({"a": 1e400, "sprites": {}})", false},
      {"a number below a double", R"({"a": [-1e400]})", false},
      {"an integer of 400 digits", R"({"a": 1)" + std::string(400, '0') + "}", false},
      {"arrays nested ten thousand deep",
       R"({"sprites": )" + std::string(kDeep, '[') + std::string(kDeep, ']') + "}", false},
      {"objects nested ten thousand deep", deepObjects, false},
      {"a syntax error", R"({"a": 1,)", false},
      {"a list at the top", "[1, 2]", true},
      {"a number at the top", "1e300", true},
      {"members of the wrong types",
       R"({"a": "x", "Range": {"b": true}, "sprites": 7, "ticketCount": 1e300,
           "ExtraBonusConfigs": "none", "SpecialPropsConfigs": [null],
           "JackpotConfigConfigs": [{"goldPool": [18446744073709551615]}]})",
       true},
  };
}

}  // namespace testsupport
