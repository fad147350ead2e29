/*
 * Checks History as a list of addresses with a current position. Back and Forward report whether
 * they moved and stop at both ends. A Push after stepping back discards the forward entries.
 */
#include "history.h"

#include <gtest/gtest.h>

namespace devengine {
namespace {

TEST(History, EmptyHistoryCannotMove) {
  History history;
  EXPECT_FALSE(history.Back());
  EXPECT_FALSE(history.Forward());
  EXPECT_EQ(history.Current(), nullptr);
}

TEST(History, StepsStopAtBothEnds) {
  History history;
  history.Push("a");
  EXPECT_FALSE(history.Back());
  history.Push("b");
  history.Push("c");
  EXPECT_FALSE(history.Forward());
  EXPECT_TRUE(history.Back());
  EXPECT_TRUE(history.Back());
  EXPECT_EQ(*history.Current(), "a");
  EXPECT_FALSE(history.Back());
  EXPECT_EQ(*history.Current(), "a");
  EXPECT_TRUE(history.Forward());
  EXPECT_EQ(*history.Current(), "b");
}

TEST(History, NewPageDropsForwardEntries) {
  History history;
  for (const char* address : {"a", "b", "c"}) history.Push(address);
  history.Back();
  history.Back();
  // After two Backs the current entry is "a"; pushing "d" drops "b" and "c", leaving "a" and "d",
  // hence a size of 2.
  history.Push("d");
  EXPECT_EQ(history.Size(), 2u);
  EXPECT_FALSE(history.Forward());
  EXPECT_TRUE(history.Back());
  EXPECT_EQ(*history.Current(), "a");
}

}  // namespace
}  // namespace devengine
