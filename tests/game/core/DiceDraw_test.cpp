#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/GameManager.h"

namespace {

std::vector<int32_t> Board(std::initializer_list<std::pair<int, int>> kinds) {
  std::vector<int32_t> b(28, 0);
  for (auto [brick, kind] : kinds) b[static_cast<std::size_t>(brick)] = kind;
  return b;
}

int Draw(const std::vector<int32_t>& board, int current, int64_t cash, std::vector<int> ints) {
  engine::Random rnd;
  rnd.QueueInts(ints);
  return GameManager::DrawDiceStep(board, current, cash, rnd, nullptr);
}

// Every kind present once in the window 1..6: the segments lie end to end as
// empty 80, fortune 100, all-money 130, jackpot 300, cash 200, gold 200.
TEST(DiceDraw, SegmentsLieInTheirOrderWithTheirWeights) {
  const auto board = Board({{2, 9}, {3, 10}, {4, 1}, {5, 2}, {6, 3}});
  struct Case {
    int r;
    int result;
  } cases[] = {{0, 1},   {79, 1},  {80, 2},  {179, 2}, {180, 3}, {309, 3},
               {310, 4}, {609, 4}, {610, 5}, {809, 5}, {810, 6}, {1009, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(Draw(board, 0, 0, {c.r, 0}), c.result);
  }
}

TEST(DiceDraw, NearTheEndTheStartBrickCountsAsEmptyAndClosesTheRing) {
  const auto board = Board({{23, 3}, {24, 3}, {25, 3}, {26, 3}, {27, 3}});
  // From 22 the window is 23..27 plus the start brick: an empty pick is the start, 6 away.
  EXPECT_EQ(Draw(board, 22, 0, {0, 0}), 6);
  EXPECT_EQ(Draw(board, 22, 0, {80, 4}), 5);
  // From 27 only the start remains: always 1, whatever is drawn.
  for (int r : {0, 40, 79}) EXPECT_EQ(Draw(Board({}), 27, 0, {r, 0}), 1) << r;
  EXPECT_EQ(Draw(board, 27, 0, {0, 0}), 1);
}

TEST(DiceDraw, CashBricksLeaveTheDrawAbove96Cents) {
  const auto board = Board({{3, 2}});
  // At 96 cents the cash brick is still in: total 80 + 200.
  EXPECT_EQ(Draw(board, 0, 96, {100, 0}), 3);
  // Above, only the empty bricks remain, however high the draw.
  engine::Random rnd;
  for (int i = 0; i < 500; ++i) {
    const int n = GameManager::DrawDiceStep(board, 0, 97, rnd, nullptr);
    EXPECT_NE(n, 3);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 6);
  }
}

TEST(DiceDraw, OnlyGoldAheadAlwaysLandsOnGold) {
  const auto board = Board({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}});
  engine::Random rnd;
  for (int i = 0; i < 200; ++i) {
    const int n = GameManager::DrawDiceStep(board, 0, 0, rnd, nullptr);
    EXPECT_EQ(board[static_cast<std::size_t>(n)], 3);
  }
}

TEST(DiceDraw, NoKindPresentGoesToTheStart) {
  // Cash only, held cash above 96: nothing is left to draw, the roll runs to the start.
  const auto board = Board({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
  EXPECT_EQ(Draw(board, 0, 500, {}), 28);
}

TEST(DiceDraw, FillsTheCandidateLists) {
  const auto board = Board({{2, 9}, {5, 3}});
  std::vector<int> lists[6];
  engine::Random rnd;
  GameManager::DrawDiceStep(board, 0, 0, rnd, nullptr,
                            {&lists[0], &lists[1], &lists[2], &lists[3], &lists[4], &lists[5]});
  EXPECT_EQ(lists[0], (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(lists[3], (std::vector<int>{5}));
  EXPECT_EQ(lists[4], (std::vector<int>{2}));
}

}  // namespace
