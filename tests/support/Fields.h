// Checks over many members of one object that name the member that failed, where one
// EXPECT_TRUE(a->x && a->y && ...) would only say that something did.
//   EXPECT_ALL_SET(panel, btn_close, img_icon, text_msg);
// fails for a null `panel`, or once for each listed member that is null or empty.
#pragma once

#include <gtest/gtest.h>

// Applies `macro(object, member)` to each member listed (any number of them).
#define TESTSUPPORT_PARENS ()
#define TESTSUPPORT_EXPAND(...) \
  TESTSUPPORT_EXPAND3(TESTSUPPORT_EXPAND3(TESTSUPPORT_EXPAND3(TESTSUPPORT_EXPAND3(__VA_ARGS__))))
#define TESTSUPPORT_EXPAND3(...) \
  TESTSUPPORT_EXPAND2(TESTSUPPORT_EXPAND2(TESTSUPPORT_EXPAND2(TESTSUPPORT_EXPAND2(__VA_ARGS__))))
#define TESTSUPPORT_EXPAND2(...) \
  TESTSUPPORT_EXPAND1(TESTSUPPORT_EXPAND1(TESTSUPPORT_EXPAND1(TESTSUPPORT_EXPAND1(__VA_ARGS__))))
#define TESTSUPPORT_EXPAND1(...) __VA_ARGS__
#define TESTSUPPORT_FOR_EACH(macro, object, ...) \
  __VA_OPT__(TESTSUPPORT_EXPAND(TESTSUPPORT_FOR_EACH_STEP(macro, object, __VA_ARGS__)))
#define TESTSUPPORT_FOR_EACH_STEP(macro, object, member, ...) \
  macro(object, member)                                       \
      __VA_OPT__(TESTSUPPORT_FOR_EACH_AGAIN TESTSUPPORT_PARENS(macro, object, __VA_ARGS__))
#define TESTSUPPORT_FOR_EACH_AGAIN() TESTSUPPORT_FOR_EACH_STEP

#define TESTSUPPORT_EXPECT_SET(object, member) \
  if (!static_cast<bool>(object->member))      \
    ADD_FAILURE() << all_set_name_ << "->" #member " is not set";

#define EXPECT_ALL_SET(object, ...)                                            \
  do {                                                                         \
    const auto& all_set_object_ = (object);                                    \
    const char* all_set_name_ = #object;                                       \
    if (!all_set_object_) {                                                    \
      ADD_FAILURE() << all_set_name_ << " is null";                            \
      break;                                                                   \
    }                                                                          \
    TESTSUPPORT_FOR_EACH(TESTSUPPORT_EXPECT_SET, all_set_object_, __VA_ARGS__) \
  } while (0)
