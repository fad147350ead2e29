// The allocator's texts: taken from the process heap, so this runs under Wine only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/alloc.h"

namespace {

TEST(Concat, JoinsInOrderAndTreatsNullAsEmpty) {
  const struct {
    std::vector<const char*> parts;  // at most three here
    const char* joined;
  } cases[] = {
      {{"D:\\Apps\\Kiosk", "\\FRONTPAGE.HTM"}, "D:\\Apps\\Kiosk\\FRONTPAGE.HTM"},
      {{"E:", "\\FRONTPAGE.HTM"}, "E:\\FRONTPAGE.HTM"},
      {{nullptr, "\\FRONTPAGE.HTM"}, "\\FRONTPAGE.HTM"},
      {{nullptr, nullptr}, ""},
      {{"a", "", "c"}, "ac"},
  };
  for (const auto& c : cases) {
    platform::OwnedText text(c.parts.size() == 2 ? platform::Concat({c.parts[0], c.parts[1]})
                                                 : platform::Concat({c.parts[0], c.parts[1], c.parts[2]}));
    ASSERT_NE(text.get(), nullptr);
    EXPECT_STREQ(text.get(), c.joined);
  }
}

}  // namespace
