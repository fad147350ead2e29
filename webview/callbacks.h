#pragma once
// The functions the engine calls back: painting and the thirteen page notifications.
#include "webview/engine_api.h"

namespace webview {

// Invalidates the changed rectangle, cut to the client area, of the host window passed as
// `param` (nothing when it is null); safe on any thread.
void __cdecl OnPaintUpdated(engine::View view, void* param, HDC hdc, int x, int y, int cx, int cy) noexcept;

// Registers the notification callbacks in their table order, each with parameter 0.
void RegisterCallbacks(engine::View view);

}  // namespace webview
