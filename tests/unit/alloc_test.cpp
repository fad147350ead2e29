// The allocator's texts: taken from the process heap, so this runs under Wine only.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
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

namespace {

bool AlignedTo(const void* p, size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }

struct alignas(64) CacheLine {
  char bytes[64];
};

// Every form of operator new keeps its promise of alignment and takes its block from the
// program's allocator; the process heap alone gives only 8 on 32-bit Windows.
TEST(OperatorNew, EveryFormKeepsItsAlignment) {
  std::vector<std::unique_ptr<char[]>> blocks;
  for (size_t size : {1u, 7u, 8u, 15u, 16u, 24u, 100u, 4096u}) {
    blocks.emplace_back(new char[size]);
    EXPECT_TRUE(AlignedTo(blocks.back().get(), __STDCPP_DEFAULT_NEW_ALIGNMENT__)) << size << " bytes";
    std::unique_ptr<char> one(new (std::nothrow) char);
    EXPECT_TRUE(AlignedTo(one.get(), __STDCPP_DEFAULT_NEW_ALIGNMENT__));
  }
  const std::unique_ptr<CacheLine> line(new CacheLine);
  EXPECT_TRUE(AlignedTo(line.get(), 64));
  const std::unique_ptr<CacheLine[]> lines(new CacheLine[3]);
  EXPECT_TRUE(AlignedTo(lines.get(), 64));
  for (size_t alignment : {32u, 256u, 4096u}) {
    void* block = ::operator new (10, std::align_val_t{alignment});
    EXPECT_TRUE(AlignedTo(block, alignment)) << alignment;
    ::operator delete (block, std::align_val_t{alignment});
    void* nothrowBlock = ::operator new[](10, std::align_val_t{alignment}, std::nothrow);
    ASSERT_NE(nothrowBlock, nullptr);
    EXPECT_TRUE(AlignedTo(nothrowBlock, alignment)) << alignment;
    ::operator delete[](nothrowBlock, std::align_val_t{alignment}, std::nothrow);
  }
}

// The nothrow forms answer null for what no heap can give, aligned or not, instead of
// reporting; the others would end in the allocator's report.
TEST(OperatorNew, NothrowFormsAnswerNullWhenTheHeapRefuses) {
  volatile size_t huge = SIZE_MAX - 4;  // read at run time, so the compiler does not object
  EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
  EXPECT_EQ(::operator new[](huge, std::align_val_t{64}, std::nothrow), nullptr);
  EXPECT_EQ(platform::TryAllocate(SIZE_MAX, 16), nullptr);
}

}  // namespace
