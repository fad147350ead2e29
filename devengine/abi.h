#pragma once
// Types of the engine's binary interface: 32-bit x86, __cdecl everywhere, one-byte bool.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace devengine {

class View;
struct EngineString;

// Start-up settings record. The engine keeps none of it; the call record shows its bytes.
struct Settings {
  std::int32_t proxyType;
  char proxyHost[100];
  std::uint16_t proxyPort;
  char proxyUserName[50];
  char proxyPassword[50];
  std::uint32_t mask;
};
static_assert(sizeof(Settings) == 212);
static_assert(offsetof(Settings, proxyPort) == 104);
static_assert(offsetof(Settings, proxyUserName) == 106);
static_assert(offsetof(Settings, proxyPassword) == 156);
static_assert(offsetof(Settings, mask) == 208);

// Returned by value: larger than 8 bytes, so it travels through a hidden result pointer.
struct Rect {
  int x;
  int y;
  int w;
  int h;
};
static_assert(sizeof(Rect) == 16);

// What a page asks of a new window; passed to the create-view handler.
struct WindowFeatures {
  int x;
  int y;
  int width;
  int height;
  bool menuBarVisible;
  bool statusBarVisible;
  bool toolBarVisible;
  bool locationBarVisible;
  bool scrollbarsVisible;
  bool resizable;
  bool fullscreen;
};
static_assert(sizeof(WindowFeatures) == 24);

// A script value: 64 bits, returned in EDX:EAX.
using JsValue = std::int64_t;
// Opaque to the host; the engine hands out a dummy.
using JsExecState = void*;
// Frame id given to frame notifications; the engine has only the main frame.
using FrameHandle = void*;
// Request handle given to the URL-loading notifications.
using NetJob = void*;

// Notification handlers, each receiving the view and its registration's parameter first.
using PaintUpdatedHandler = void(__cdecl*)(View*, void*, HDC, int, int, int, int);
using DocumentReadyHandler = void(__cdecl*)(View*, void*, FrameHandle);
using TitleChangedHandler = void(__cdecl*)(View*, void*, EngineString*);
using UrlChangedHandler = void(__cdecl*)(View*, void*, FrameHandle, EngineString*);
using NavigationHandler = bool(__cdecl*)(View*, void*, int, EngineString*);
using CreateViewHandler = View*(__cdecl*)(View*, void*, int, EngineString*, const WindowFeatures*);
using LoadingFinishHandler = void(__cdecl*)(View*, void*, EngineString*, int, EngineString*);
using ConsoleHandler = void(__cdecl*)(View*, void*, int, EngineString*, EngineString*, unsigned, EngineString*);
using AlertHandler = void(__cdecl*)(View*, void*, EngineString*);
using ConfirmHandler = bool(__cdecl*)(View*, void*, EngineString*);
using PromptHandler = bool(__cdecl*)(View*, void*, EngineString*, EngineString*, EngineString*);
using DownloadHandler = bool(__cdecl*)(View*, void*, const char*);
using LoadUrlBeginHandler = bool(__cdecl*)(View*, void*, const char*, NetJob);
using LoadUrlEndHandler = void(__cdecl*)(View*, void*, const char*, NetJob, void*, int);

// Storage type for any handler; cast back to its exact type before the call.
using AnyHandler = void(__cdecl*)();

}  // namespace devengine
