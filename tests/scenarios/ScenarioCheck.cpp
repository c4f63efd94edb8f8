// Compares what a scenario run printed with what the scenario expects. The run's stdout is a
// stream of JSON documents (one per dump); the .expected file holds as many documents, each a
// subset of its counterpart: objects need only the members they name, arrays match element
// by element at the same length, "<any>" matches any value, and an array opening with
// "<contains>" needs its other elements to appear in order anywhere in the actual array.
// Directives in the script's comments add checks:
//   # expect-exit N            the run's exit code (default 0)
//   # expect-stderr TEXT       stderr contains TEXT
//   # expect-no-stderr TEXT    stderr does not contain TEXT
//   # expect-trace TEXT        the run's trace file (trace.txt in its folder) has the line TEXT
//   # expect-png FILE W H      FILE (in the run's folder) is a W x H PNG, not one flat colour
#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

std::string ReadFile(const std::string& path, bool* ok = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ParseStream(const std::string& text, std::vector<ordered_json>& out, std::string& error) {
  std::istringstream in(text);
  while (true) {
    in >> std::ws;
    if (in.peek() == std::char_traits<char>::eof()) return true;
    try {
      ordered_json j;
      in >> j;
      out.push_back(std::move(j));
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }
}

bool Matches(const ordered_json& expected, const ordered_json& actual, const std::string& where,
             std::string& why);

bool ArrayContains(const ordered_json& expected, const ordered_json& actual,
                   const std::string& where, std::string& why) {
  std::size_t at = 0;
  for (std::size_t i = 1; i < expected.size(); ++i) {
    bool found = false;
    for (; at < actual.size(); ++at) {
      std::string ignored;
      if (Matches(expected[i], actual[at], where, ignored)) {
        found = true;
        ++at;
        break;
      }
    }
    if (!found) {
      why = where + ": no element (in order) matches " + expected[i].dump();
      return false;
    }
  }
  return true;
}

bool Matches(const ordered_json& expected, const ordered_json& actual, const std::string& where,
             std::string& why) {
  if (expected.is_string() && expected.get<std::string>() == "<any>") return true;
  if (expected.is_object()) {
    if (!actual.is_object()) {
      why = where + ": expected an object, got " + actual.dump();
      return false;
    }
    for (const auto& [key, value] : expected.items()) {
      auto it = actual.find(key);
      if (it == actual.end()) {
        why = where + ": member \"" + key + "\" is missing";
        return false;
      }
      if (!Matches(value, *it, where + "." + key, why)) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    if (!actual.is_array()) {
      why = where + ": expected an array, got " + actual.dump();
      return false;
    }
    if (!expected.empty() && expected[0] == "<contains>") {
      return ArrayContains(expected, actual, where, why);
    }
    if (expected.size() != actual.size()) {
      why = where + ": expected " + std::to_string(expected.size()) + " elements, got " +
            std::to_string(actual.size()) + ": " + actual.dump();
      return false;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (!Matches(expected[i], actual[i], where + "[" + std::to_string(i) + "]", why)) {
        return false;
      }
    }
    return true;
  }
  if (expected.is_number() && actual.is_number()) {
    const double a = expected.get<double>(), b = actual.get<double>();
    if (std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a))) return true;
  } else if (expected == actual) {
    return true;
  }
  why = where + ": expected " + expected.dump() + ", got " + actual.dump();
  return false;
}

bool CheckPng(const std::string& path, int w, int h, std::string& why) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    why = path + ": not a readable PNG: " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> px(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
    why = path + ": cannot decode: " + image.message;
    return false;
  }
  if (static_cast<int>(image.width) != w || static_cast<int>(image.height) != h) {
    why = path + ": expected " + std::to_string(w) + "x" + std::to_string(h) + ", got " +
          std::to_string(image.width) + "x" + std::to_string(image.height);
    return false;
  }
  // Count distinct colours up to a few: one flat colour means nothing was drawn.
  std::vector<uint32_t> seen;
  for (std::size_t i = 0; i + 3 < px.size() && seen.size() < 16; i += 4 * 97) {
    uint32_t c;
    std::memcpy(&c, &px[i], 4);
    bool known = false;
    for (uint32_t s : seen) known = known || s == c;
    if (!known) seen.push_back(c);
  }
  if (seen.size() < 8) {
    why = path + ": looks flat (" + std::to_string(seen.size()) + " colours sampled)";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: scenario_check SCRIPT EXPECTED STDOUT STDERR EXIT_CODE RUN_DIR\n";
    return 2;
  }
  const std::string scriptPath = argv[1], expectedPath = argv[2], stdoutPath = argv[3],
                    stderrPath = argv[4], runDir = argv[6];
  const int exitCode = std::atoi(argv[5]);
  const std::string script = ReadFile(scriptPath);
  const std::string err = ReadFile(stderrPath);
  int failures = 0;
  auto fail = [&](const std::string& text) {
    std::cerr << "FAIL: " << text << "\n";
    ++failures;
  };

  int wantExit = 0;
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string hash, directive;
    words >> hash >> directive;
    if (hash != "#") continue;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (directive == "expect-exit") {
      wantExit = std::atoi(rest.c_str());
    } else if (directive == "expect-stderr") {
      if (err.find(rest) == std::string::npos) fail("stderr lacks \"" + rest + "\"");
    } else if (directive == "expect-no-stderr") {
      if (err.find(rest) != std::string::npos) fail("stderr has \"" + rest + "\"");
    } else if (directive == "expect-trace") {
      const std::string trace = "\n" + ReadFile(runDir + "/trace.txt");
      if (trace.find("\n" + rest + "\n") == std::string::npos)
        fail("the trace lacks the line \"" + rest + "\"");
    } else if (directive == "expect-png") {
      std::istringstream p(rest);
      std::string file;
      int w = 0, h = 0;
      p >> file >> w >> h;
      std::string why;
      if (!CheckPng(runDir + "/" + file, w, h, why)) fail(why);
    }
  }
  if (exitCode != wantExit) {
    fail("exit code " + std::to_string(exitCode) + ", expected " + std::to_string(wantExit));
  }

  bool haveExpected = false;
  const std::string expectedText = ReadFile(expectedPath, &haveExpected);
  std::vector<ordered_json> expected, actual;
  std::string error;
  if (haveExpected && !ParseStream(expectedText, expected, error)) {
    fail(expectedPath + ": not JSON documents: " + error);
  }
  if (!ParseStream(ReadFile(stdoutPath), actual, error))
    fail("stdout is not JSON documents: " + error);
  if (failures == 0) {
    if (expected.size() != actual.size()) {
      fail("expected " + std::to_string(expected.size()) + " dumps, got " +
           std::to_string(actual.size()));
    }
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
      std::string why;
      if (!Matches(expected[i], actual[i], "dump " + std::to_string(i + 1), why)) fail(why);
    }
  }
  if (failures > 0) {
    std::cerr << "--- stderr of the run ---\n" << err;
    return 1;
  }
  return 0;
}
