// The platform's state as the process starts: the thread that runs the windows and the reserve
// kept for reporting that memory ran out. Uses the system, so this runs under Wine only.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/alloc.h"
#include "platform/gui_thread.h"

namespace {

DWORD WINAPI AskOnGuiThread(void* answer) {
  *static_cast<bool*>(answer) = platform::OnGuiThread();
  return 0;
}

// GoogleTest runs the tests on the thread that started the process.
TEST(PlatformState, OnlyTheStartingThreadIsTheGuiThread) {
  EXPECT_TRUE(platform::OnGuiThread());
  bool answer = true;
  HANDLE thread = CreateThread(nullptr, 0, AskOnGuiThread, &answer, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_FALSE(answer);
}

TEST(PlatformState, ReserveIsTakenAtStartAndGivenBack) {
  const void* reserve = platform::Reserve();
  ASSERT_NE(reserve, nullptr);
  MEMORY_BASIC_INFORMATION info{};
  ASSERT_NE(VirtualQuery(reserve, &info, sizeof(info)), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));
  EXPECT_GE(info.RegionSize, SIZE_T{16} << 20);

  platform::ReleaseReserve();
  EXPECT_EQ(platform::Reserve(), nullptr);
  ASSERT_NE(VirtualQuery(reserve, &info, sizeof(info)), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

}  // namespace
