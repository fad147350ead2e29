// The notification registrations: each stores one handler of one view.
#include "export_support.h"

using namespace devengine;

namespace {

// Records "<name> <view> <1 if a handler> <param>" and stores the handler on a live view.
template <typename Handler>
void Register(Event event, View* view, Handler handler, void* param) {
  // Records the call first, whatever the view, so a registration on a view that Live does not
  // yield is still logged but stores nothing. The handler is logged only as 1 or 0, never as its
  // address, and the name comes from RegistrationName, which lists these exports in Event order.
  Record(CallLine(RegistrationName(event), view).Bool(handler != nullptr).Pointer(param));
  if (const auto live = Live(view)) {
    // The typed handler is cast to AnyHandler for storage, and Notifications casts it back to its
    // event's type before calling, so each export must pass the handler type that matches its
    // Event.
    live->Notify().Register(event, reinterpret_cast<AnyHandler>(handler), param);
  }
}

}  // namespace

// Each export below only picks its Event. Passing a null handler stores null, which makes that
// event's notifier skip the call.
void __cdecl wkeOnPaintUpdated(View* view, PaintUpdatedHandler handler, void* param) noexcept {
  Register(Event::PaintUpdated, view, handler, param);
}

void __cdecl wkeOnDocumentReady2(View* view, DocumentReadyHandler handler, void* param) noexcept {
  Register(Event::DocumentReady2, view, handler, param);
}

void __cdecl wkeOnTitleChanged(View* view, TitleChangedHandler handler, void* param) noexcept {
  Register(Event::TitleChanged, view, handler, param);
}

void __cdecl wkeOnURLChanged2(View* view, UrlChangedHandler handler, void* param) noexcept {
  Register(Event::UrlChanged2, view, handler, param);
}

void __cdecl wkeOnNavigation(View* view, NavigationHandler handler, void* param) noexcept {
  Register(Event::Navigation, view, handler, param);
}

void __cdecl wkeOnCreateView(View* view, CreateViewHandler handler, void* param) noexcept {
  Register(Event::CreateView, view, handler, param);
}

void __cdecl wkeOnLoadingFinish(View* view, LoadingFinishHandler handler, void* param) noexcept {
  Register(Event::LoadingFinish, view, handler, param);
}

void __cdecl wkeOnConsole(View* view, ConsoleHandler handler, void* param) noexcept {
  Register(Event::Console, view, handler, param);
}

void __cdecl wkeOnAlertBox(View* view, AlertHandler handler, void* param) noexcept {
  Register(Event::AlertBox, view, handler, param);
}

void __cdecl wkeOnConfirmBox(View* view, ConfirmHandler handler, void* param) noexcept {
  Register(Event::ConfirmBox, view, handler, param);
}

void __cdecl wkeOnPromptBox(View* view, PromptHandler handler, void* param) noexcept {
  Register(Event::PromptBox, view, handler, param);
}

void __cdecl wkeOnDownload(View* view, DownloadHandler handler, void* param) noexcept {
  Register(Event::Download, view, handler, param);
}

void __cdecl wkeOnLoadUrlBegin(View* view, LoadUrlBeginHandler handler, void* param) noexcept {
  Register(Event::LoadUrlBegin, view, handler, param);
}

void __cdecl wkeOnLoadUrlEnd(View* view, LoadUrlEndHandler handler, void* param) noexcept {
  Register(Event::LoadUrlEnd, view, handler, param);
}
