// A failed stack check ends the process as Windows' own checks do, with the status a crash
// reporter and a restart loop recognise, not with the runtime's exit code 127.

#include <gtest/gtest.h>

#include "harness.h"
#include "program.h"

namespace e2e {

TEST(StackCheckTest, OverrunEndsWithStackBufferOverrunStatus) {
  const std::wstring probe = StackOverrunProbePath();
  StartedProcess started = StartProcess(probe, L"\"" + probe + L"\"", EnvironmentBlock({}), WorkRoot());
  ASSERT_EQ(WaitForSingleObject(started.process.get(), 20000), WAIT_OBJECT_0) << "the probe did not end";
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(started.process.get(), &code));
  EXPECT_EQ(code, 0xC0000409u) << "exit code 0x" << std::hex << code;
}

}  // namespace e2e
