// Compares two folders of PNG pictures of the same names (bench/picture_shots.sh writes them):
//   picture_diff BEFORE_DIR AFTER_DIR [SHOW_ABOVE]
// For each picture that differs, how many pixels differ and by how much at most (the largest
// difference of any channel); at the end, the totals and how many pixels differ by each
// amount. With SHOW_ABOVE, every pixel differing by more than that is listed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_diff BEFORE_DIR AFTER_DIR [SHOW_ABOVE]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const int showAbove = argc > 3 ? std::atoi(argv[3]) : 256;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(argv[1])) {
    if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  long pictures = 0, differing = 0, pixels = 0, changed = 0;
  std::map<int, long> byAmount;
  for (const std::string& n : names) {
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<uint8_t> a, b;
    if (!engine::PngWriter::Read((fs::path(argv[1]) / n).string(), w1, h1, a) ||
        !engine::PngWriter::Read((fs::path(argv[2]) / n).string(), w2, h2, b) || w1 != w2 ||
        h1 != h2) {
      std::printf("%s: missing, unreadable or of another size\n", n.c_str());
      continue;
    }
    ++pictures;
    pixels += static_cast<long>(w1) * h1;
    long diff = 0;
    int most = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
      int m = 0;
      for (int c = 0; c < 4; ++c) m = std::max(m, std::abs(a[i + c] - b[i + c]));
      if (m == 0) continue;
      ++diff;
      ++byAmount[m];
      most = std::max(most, m);
      if (m > showAbove) {
        std::printf("  %s at %zu, %zu: %d %d %d %d, now %d %d %d %d\n", n.c_str(), (i / 4) % w1,
                    (i / 4) / w1, a[i], a[i + 1], a[i + 2], a[i + 3], b[i], b[i + 1], b[i + 2],
                    b[i + 3]);
      }
    }
    if (diff == 0) continue;
    ++differing;
    changed += diff;
    std::printf("%s: %ld pixels differ, by %d at most\n", n.c_str(), diff, most);
  }
  std::printf("%ld pictures, %ld differ; %ld of %ld pixels differ\nby amount:", pictures, differing,
              changed, pixels);
  for (const auto& [amount, count] : byAmount) std::printf(" %d: %ld", amount, count);
  std::printf("\n");
  return 0;
}
