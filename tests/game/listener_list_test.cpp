/*
 * Checks that a listener list can be changed from inside its own callbacks, and that removed or
 * cleared listeners are no longer called.
 */
#include "util/listener_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ricochet::ListenerList;

TEST(ListenerList, ChangesWhileTellingTakeEffectSafely) {
  ListenerList<int> list;
  std::vector<std::string> heard;
  // Captured by reference, so the first listener reads the id assigned below, before Invoke runs.
  int second = 0;
  list.Add([&](int v) {
    heard.push_back("first " + std::to_string(v));
    list.Remove(second);  // removes a later listener before its turn
    list.Add([&](int w) { heard.push_back("added " + std::to_string(w)); });
  });
  second = list.Add([&](int v) { heard.push_back("second " + std::to_string(v)); });
  int self = 0;
  self = list.Add([&](int v) {
    heard.push_back("self " + std::to_string(v));
    list.Remove(self);
  });

  list.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "self 1"})) << "an added listener is first told next time";
  heard.clear();
  // The first listener adds another listener here too, but only the one added during Invoke(1) is
  // told, so "added 2" appears once.
  list.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(ListenerList, RemoveAndClear) {
  ListenerList<> list;
  int calls = 0;
  int id = list.Add([&] { ++calls; });
  list.Add([&] { ++calls; });
  EXPECT_EQ(list.Count(), 2u);
  list.Remove(id);
  list.Remove(12345);  // unknown ids change nothing
  list.Invoke();
  EXPECT_EQ(calls, 1);
  list.Clear();
  list.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
