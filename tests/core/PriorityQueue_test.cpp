/*
 * Checks a queue of fixed capacity that hands out the item that comes first in its ordering, which
 * is the smallest by default. An insert beyond the capacity throws and leaves the contents alone,
 * and reading from an empty queue throws as well.
 */
#include "core/PriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using corvid::queue::PriorityQueue;

TEST(PriorityQueue, CapacityThreeTakesThreeAndRefusesTheFourth) {
  PriorityQueue<int> queue(3);
  EXPECT_TRUE(queue.IsEmtpy());
  EXPECT_EQ(queue.MaxSize(), 3);
  queue.Insert(5);
  queue.Insert(1);
  queue.Insert(3);
  EXPECT_EQ(queue.Count(), 3);
  try {
    // 0 would be the new smallest item, so Peek still returning 1 shows that the refused insert
    // stored nothing.
    queue.Insert(0);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Queue is full!!");
  }
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue.Peek(), 1);
  EXPECT_EQ(queue.Pop(), 1);
  EXPECT_EQ(queue.Pop(), 3);
  EXPECT_EQ(queue.Pop(), 5);
  EXPECT_TRUE(queue.IsEmtpy());
}

TEST(PriorityQueue, PopsSmallestFirstForManyOrders) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(1234);
  for (int round = 0; round < 50; ++round) {
    // Sizes run from 1 to 17 and start over at round 17; each queue is filled exactly to its
    // capacity.
    const int n = 1 + round % 17;
    std::vector<int> items(n);
    for (int& v : items) v = static_cast<int>(rng() % 10);  // duplicates included
    PriorityQueue<int> queue(n);
    for (int v : items) queue.Insert(v);
    std::sort(items.begin(), items.end());
    std::vector<int> popped;
    while (!queue.IsEmtpy()) popped.push_back(queue.Pop());
    EXPECT_EQ(popped, items);
  }
}

// Pops between inserts free capacity and force the order to be restored on a partly filled queue.
TEST(PriorityQueue, InterleavedInsertAndPopKeepTheHeapOrder) {
  PriorityQueue<std::string> queue(4);
  queue.Insert("m");
  queue.Insert("c");
  EXPECT_EQ(queue.Pop(), "c");
  queue.Insert("a");
  queue.Insert("z");
  queue.Insert("b");
  EXPECT_EQ(queue.Peek(), "a");
  EXPECT_EQ(queue.Pop(), "a");
  EXPECT_EQ(queue.Pop(), "b");
  EXPECT_EQ(queue.Pop(), "m");
  EXPECT_EQ(queue.Pop(), "z");
}

TEST(PriorityQueue, PopAndPeekOnAnEmptyQueueAreProgrammingErrors) {
  PriorityQueue<int> queue(2);
  EXPECT_THROW(queue.Pop(), std::logic_error);
  EXPECT_THROW(queue.Peek(), std::logic_error);
  // With capacity 0 the queue is empty and full at once, so the first insert already overflows.
  PriorityQueue<int> none(0);
  EXPECT_THROW(none.Insert(1), std::overflow_error);
}

TEST(PriorityQueue, UsesTheGivenOrdering) {
  PriorityQueue<int, std::greater<int>> largestFirst(3);
  for (int v : {2, 9, 4}) largestFirst.Insert(v);
  EXPECT_EQ(largestFirst.Pop(), 9);
  EXPECT_EQ(largestFirst.Pop(), 4);
}

}  // namespace
