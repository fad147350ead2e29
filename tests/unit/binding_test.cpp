// Binding the engine's exports: each bound once on first use, failures reported with the
// right text, and the by-value rectangle returned the way the engine returns it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "webview/binding.h"

namespace {

// A library whose exports are plain functions of this test.
class FakeLibrary : public engine::Library {
 public:
  bool Load() override {
    ++loads;
    return present;
  }
  void* Find(const char* name) override {
    ++finds[name];
    auto it = exports.find(name);
    return it == exports.end() ? nullptr : it->second;
  }
  void Fail(const std::string& text) override { failures.push_back(text); }

  bool present = true;
  int loads = 0;
  std::map<std::string, void*> exports;
  std::map<std::string, int> finds;
  std::vector<std::string> failures;
};

int g_resizes = 0;
void __cdecl FakeResize(engine::View, int w, int h) { g_resizes += w * 1000 + h; }

class Binding : public ::testing::Test {
 protected:
  void SetUp() override { engine::UseLibrary(&library); }
  void TearDown() override { engine::UseLibrary(nullptr); }
  FakeLibrary library;
};

TEST_F(Binding, BindsOnFirstUseAndKeepsTheAddress) {
  library.exports["wkeResize"] = reinterpret_cast<void*>(&FakeResize);
  g_resizes = 0;
  ENGINE(wkeResize)(nullptr, 152, 128);
  ENGINE(wkeResize)(nullptr, 1720, 888);
  EXPECT_EQ(g_resizes, 152128 + 1720888);
  EXPECT_EQ(library.loads, 1);
  EXPECT_EQ(library.finds["wkeResize"], 1);
  EXPECT_TRUE(library.failures.empty());
}

TEST_F(Binding, MissingLibraryIsReportedByFileName) {
  library.present = false;
  EXPECT_EQ(engine::Resolve(engine::k_wkeInitializeEx), nullptr);
  ASSERT_EQ(library.failures.size(), 1u);
  EXPECT_EQ(library.failures[0], "同目录下无法找到DLL文件:\"node.dll\".请与作者联系.");
}

TEST_F(Binding, MissingFunctionIsReportedByItsExportName) {
  const struct {
    engine::Export which;
    const char* name;
  } cases[] = {
      {engine::k_wkeSetNavigationToNewWindowEnable, "wkeSetNavigationToNewWindowEnable"},
      {engine::k_wkeGoBack, "wkeGoBack"},
      {engine::k_jsToStringW, "jsToStringW"},
      {engine::k_wkeOnLoadUrlEnd, "wkeOnLoadUrlEnd"},
  };
  for (const auto& c : cases) {
    library.failures.clear();
    EXPECT_EQ(engine::Resolve(c.which), nullptr);
    ASSERT_EQ(library.failures.size(), 1u) << c.name;
    EXPECT_EQ(library.failures[0], std::string("无法定位DLL文件:\"node.dll\"当中的\"") + c.name + "\"函数.");
  }
}

// A library whose failure report runs a message loop that calls the engine again, as the
// real box does when the mouse moves over the page meanwhile.
class ReenteringLibrary : public FakeLibrary {
 public:
  void Fail(const std::string& text) override {
    FakeLibrary::Fail(text);
    reentered = engine::Resolve(engine::k_wkeFireWindowsMessage);
    LRESULT result = 0;
    answer = ENGINE(wkeFireWindowsMessage)(nullptr, nullptr, WM_SETCURSOR, 0, 0, &result);
    resized = engine::Resolve(engine::k_wkeResize);
  }
  void* reentered = reinterpret_cast<void*>(1);
  void* resized = reinterpret_cast<void*>(1);
  bool answer = true;
};

TEST(BindingFailure, IsReportedOnceAndNothingIsCalledWhileItIsUp) {
  ReenteringLibrary library;
  library.exports["wkeResize"] = reinterpret_cast<void*>(&FakeResize);
  engine::UseLibrary(&library);
  ENGINE(wkeResize)(nullptr, 1, 1);  // bound before the failure
  LRESULT result = 0;
  EXPECT_FALSE(ENGINE(wkeFireWindowsMessage)(nullptr, nullptr, WM_SETCURSOR, 0, 0, &result));
  EXPECT_EQ(library.failures.size(), 1u);
  EXPECT_EQ(library.reentered, nullptr);
  EXPECT_EQ(library.resized, nullptr) << "an export was handed out while the failure was reported";
  EXPECT_FALSE(library.answer) << "an unavailable export answers its type's default";
  engine::UseLibrary(nullptr);
}

TEST_F(Binding, ExportNamesAreTheUndecoratedNames) {
  EXPECT_STREQ(engine::ExportName(engine::k_wkeInitializeEx), "wkeInitializeEx");
  EXPECT_STREQ(engine::ExportName(engine::k_wkeLoadURLW), "wkeLoadURLW");
  EXPECT_STREQ(engine::ExportName(engine::k_wkeOnURLChanged2), "wkeOnURLChanged2");
  EXPECT_EQ(engine::kExportCount, 49);
}

}  // namespace

#if defined(__GNUC__) && defined(__i386__)
// A callee written the way the engine's compiler returns a 16-byte structure from a __cdecl
// function: the caller's hidden result pointer is the first argument, comes back in EAX, and
// the callee returns with a plain `ret`, leaving the caller to pop it.
extern "C" engine::Rect* FakeCaretRectEntry();
asm(".text\n"
    ".globl _FakeCaretRectEntry\n"
    "_FakeCaretRectEntry:\n"
    "  movl 4(%esp), %eax\n"  // hidden result pointer
    "  movl 8(%esp), %ecx\n"  // the view
    "  movl %ecx, (%eax)\n"   // x = view
    "  movl $20, 4(%eax)\n"
    "  movl $2, 8(%eax)\n"
    "  movl $16, 12(%eax)\n"
    "  ret\n");

namespace {

// Calls through the binding's type many times and checks that the stack pointer is where it
// was: a caller that expected the callee to pop the hidden pointer would drift 4 bytes a call.
__attribute__((noinline)) bool CallCaretRectMany(engine::wkeGetCaretRect_fn fn, engine::Rect& last) {
  unsigned before = 0, after = 0;
  asm volatile("movl %%esp, %0" : "=r"(before));
  for (int i = 1; i <= 64; ++i) last = fn(reinterpret_cast<engine::View>(static_cast<intptr_t>(i)));
  asm volatile("movl %%esp, %0" : "=r"(after));
  return before == after;
}

TEST_F(Binding, CaretRectComesBackByValueWithTheEnginesConvention) {
  library.exports["wkeGetCaretRect"] = reinterpret_cast<void*>(&FakeCaretRectEntry);
  engine::Rect rect{};
  EXPECT_TRUE(CallCaretRectMany(
      reinterpret_cast<engine::wkeGetCaretRect_fn>(engine::Resolve(engine::k_wkeGetCaretRect)), rect));
  EXPECT_EQ(rect.x, 64);
  EXPECT_EQ(rect.y, 20);
  EXPECT_EQ(rect.w, 2);
  EXPECT_EQ(rect.h, 16);
}

}  // namespace

#endif  // GCC on 32-bit x86: the check is written in its assembler syntax
