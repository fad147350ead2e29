/*
 * Stores one handler and param per Event in m_slots and calls them back with the view first and
 * the registered param second, or null from PaintRect. Each notifier returns at once when its slot
 * holds no handler. Otherwise it converts UTF-8 text to wide EngineString locals where the handler
 * takes them and calls the handler. Then, in all but PaintUpdated, it appends a line to the call
 * record with what the handler answered. Notifiers that ask the host something return
 * std::optional, which is empty when no handler is registered.
 */
#include "notifications.h"

#include <iterator>

#include "engine_string.h"
#include "text.h"

namespace devengine {
namespace {

// The only frame there is; hosts compare it, never dereference it.
FrameHandle MainFrame() { return reinterpret_cast<FrameHandle>(1); }

// Request handles point here; the engine offers no call that would use them.
int g_netJob = 0;

template <typename Handler>
Handler As(AnyHandler handler) {
  return reinterpret_cast<Handler>(handler);
}

EngineString Wrap(const std::string& utf8) { return EngineString{Utf8ToWide(utf8)}; }

}  // namespace

const char* RegistrationName(Event event) {
  static constexpr const char* kNames[] = {
      "wkeOnPaintUpdated", "wkeOnDocumentReady2", "wkeOnTitleChanged", "wkeOnURLChanged2", "wkeOnNavigation",
      "wkeOnCreateView",   "wkeOnLoadingFinish",  "wkeOnConsole",      "wkeOnAlertBox",    "wkeOnConfirmBox",
      "wkeOnPromptBox",    "wkeOnDownload",       "wkeOnLoadUrlBegin", "wkeOnLoadUrlEnd"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(Event::Count));
  // Names are indexed by Event value, so their order must follow the enum; the assertion checks
  // only the count.
  return kNames[static_cast<int>(event)];
}

Notifications::Notifications(View& view, CallRecord& record) : m_view(view), m_record(record) {}

void Notifications::Register(Event event, AnyHandler handler, void* param) {
  // A later registration replaces the earlier one. A null handler turns the event off, since every
  // notifier returns early on null.
  m_slots[static_cast<int>(event)] = Slot{handler, param};
}

// Every record line starts with "notify" followed by the event's export name.
RecordLine Notifications::Line(Event event) const { return RecordLine("notify").Word(RegistrationName(event)); }

void Notifications::PaintUpdated(HDC dc, int width, int height) {
  const Slot slot = Get(Event::PaintUpdated);
  if (slot.handler == nullptr) return;
  // Always reports the whole area from 0,0 and, unlike PaintRect, writes nothing to the record.
  As<PaintUpdatedHandler>(slot.handler)(&m_view, slot.param, dc, 0, 0, width, height);
}

void Notifications::PaintRect(HDC dc, int x, int y, int width, int height, bool nullParam) {
  const Slot slot = Get(Event::PaintUpdated);
  if (slot.handler == nullptr) return;
  // nullParam hands the handler null in place of its registered param, and the record notes which
  // one was sent.
  As<PaintUpdatedHandler>(slot.handler)(&m_view, nullParam ? nullptr : slot.param, dc, x, y, width, height);
  m_record.Append(Line(Event::PaintUpdated).Int(x).Int(y).Int(width).Int(height).Bool(nullParam));
}

void Notifications::DocumentReady() {
  const Slot slot = Get(Event::DocumentReady2);
  if (slot.handler == nullptr) return;
  As<DocumentReadyHandler>(slot.handler)(&m_view, slot.param, MainFrame());
  m_record.Append(Line(Event::DocumentReady2).Pointer(MainFrame()));
}

void Notifications::TitleChanged(const std::string& title) {
  const Slot slot = Get(Event::TitleChanged);
  if (slot.handler == nullptr) return;
  // The wide string is a local, so the pointer given to the handler is valid only during the call.
  EngineString text = Wrap(title);
  As<TitleChangedHandler>(slot.handler)(&m_view, slot.param, &text);
  // The record keeps the original UTF-8 text, not the converted copy.
  m_record.Append(Line(Event::TitleChanged).Text(title));
}

void Notifications::UrlChanged(const std::string& url) {
  const Slot slot = Get(Event::UrlChanged2);
  if (slot.handler == nullptr) return;
  EngineString text = Wrap(url);
  As<UrlChangedHandler>(slot.handler)(&m_view, slot.param, MainFrame(), &text);
  m_record.Append(Line(Event::UrlChanged2).Pointer(MainFrame()).Text(url));
}

std::optional<bool> Notifications::Navigation(int type, const std::string& url) {
  const Slot slot = Get(Event::Navigation);
  if (slot.handler == nullptr) return std::nullopt;
  EngineString text = Wrap(url);
  // The handler's answer is returned as is; an empty result means no handler, which is distinct
  // from a refusal.
  const bool proceed = As<NavigationHandler>(slot.handler)(&m_view, slot.param, type, &text);
  m_record.Append(Line(Event::Navigation).Int(type).Text(url).Word("->").Bool(proceed));
  return proceed;
}

std::optional<View*> Notifications::CreateView(int type, const std::string& url, const WindowFeatures& features) {
  const Slot slot = Get(Event::CreateView);
  if (slot.handler == nullptr) return std::nullopt;
  EngineString text = Wrap(url);
  View* answer = As<CreateViewHandler>(slot.handler)(&m_view, slot.param, type, &text, &features);
  // Records only whether the handler returned null, this view or another view, not the address.
  const char* kind = answer == nullptr ? "null" : (answer == &m_view ? "same" : "other");
  m_record.Append(Line(Event::CreateView).Int(type).Text(url).Pointer(&features).Word("->").Word(kind));
  return answer;
}

void Notifications::LoadingFinish(const std::string& url, int result, const std::string& reason) {
  const Slot slot = Get(Event::LoadingFinish);
  if (slot.handler == nullptr) return;
  EngineString urlText = Wrap(url);
  EngineString reasonText = Wrap(reason);
  As<LoadingFinishHandler>(slot.handler)(&m_view, slot.param, &urlText, result, &reasonText);
  m_record.Append(Line(Event::LoadingFinish).Text(url).Int(result).Text(reason));
}

void Notifications::Console(int level, const std::string& message, const std::string& source, unsigned line,
                            const std::string& stack) {
  const Slot slot = Get(Event::Console);
  if (slot.handler == nullptr) return;
  EngineString messageText = Wrap(message);
  EngineString sourceText = Wrap(source);
  EngineString stackText = Wrap(stack);
  As<ConsoleHandler>(slot.handler)(&m_view, slot.param, level, &messageText, &sourceText, line, &stackText);
  m_record.Append(Line(Event::Console).Int(level).Text(message).Text(source).Unsigned(line).Text(stack));
}

void Notifications::Alert(const std::string& message) {
  const Slot slot = Get(Event::AlertBox);
  if (slot.handler == nullptr) return;
  EngineString text = Wrap(message);
  As<AlertHandler>(slot.handler)(&m_view, slot.param, &text);
  m_record.Append(Line(Event::AlertBox).Text(message));
}

void Notifications::RepeatedAlert(std::size_t count, wchar_t c) {
  const Slot slot = Get(Event::AlertBox);
  if (slot.handler == nullptr) return;
  // Builds count copies of c: count 3 with L'x' gives "xxx". The record keeps only the count, not
  // the text.
  EngineString text{std::wstring(count, c)};
  As<AlertHandler>(slot.handler)(&m_view, slot.param, &text);
  m_record.Append(Line(Event::AlertBox).Word("repeated").Unsigned(static_cast<unsigned>(count)));
}

void Notifications::RepeatedConsole(std::size_t count, wchar_t c) {
  const Slot slot = Get(Event::Console);
  if (slot.handler == nullptr) return;
  EngineString messageText{std::wstring(count, c)};
  EngineString sourceText = Wrap("page.js");
  EngineString stackText = Wrap("");
  // Level and line are fixed at 1, the source is "page.js" and the stack is empty.
  As<ConsoleHandler>(slot.handler)(&m_view, slot.param, 1, &messageText, &sourceText, 1, &stackText);
  m_record.Append(Line(Event::Console).Word("repeated").Unsigned(static_cast<unsigned>(count)));
}

void Notifications::RepeatedPrompt(std::size_t count, wchar_t c) {
  const Slot slot = Get(Event::PromptBox);
  if (slot.handler == nullptr) return;
  EngineString messageText = Wrap("long default");
  EngineString defaultText{std::wstring(count, c)};
  EngineString result;
  // The handler's answer text is not converted; only its length in wide characters is recorded.
  const bool accepted = As<PromptHandler>(slot.handler)(&m_view, slot.param, &messageText, &defaultText, &result);
  m_record.Append(Line(Event::PromptBox)
                      .Word("repeated")
                      .Unsigned(static_cast<unsigned>(count))
                      .Word("->")
                      .Bool(accepted)
                      .Unsigned(static_cast<unsigned>(result.text.size())));
}

std::optional<bool> Notifications::Confirm(const std::string& message) {
  const Slot slot = Get(Event::ConfirmBox);
  if (slot.handler == nullptr) return std::nullopt;
  EngineString text = Wrap(message);
  const bool ok = As<ConfirmHandler>(slot.handler)(&m_view, slot.param, &text);
  m_record.Append(Line(Event::ConfirmBox).Text(message).Word("->").Bool(ok));
  return ok;
}

std::optional<bool> Notifications::Prompt(const std::string& message, const std::string& defaultValue,
                                          std::string& answer, bool nullResult) {
  const Slot slot = Get(Event::PromptBox);
  if (slot.handler == nullptr) return std::nullopt;
  EngineString messageText = Wrap(message);
  EngineString defaultText = Wrap(defaultValue);
  EngineString result;
  const bool accepted =
      As<PromptHandler>(slot.handler)(&m_view, slot.param, &messageText, &defaultText, nullResult ? nullptr : &result);
  // answer is overwritten whether or not the prompt was accepted.
  answer = WideToUtf8(result.text);
  m_record.Append(
      Line(Event::PromptBox).Text(message).Text(defaultValue).Text("").Word("->").Bool(accepted).Text(answer));
  return accepted;
}

std::optional<bool> Notifications::Download(const std::string& url) {
  const Slot slot = Get(Event::Download);
  if (slot.handler == nullptr) return std::nullopt;
  // Download and the LoadUrl notifiers pass the URL as UTF-8 bytes, not as an EngineString.
  const bool accepted = As<DownloadHandler>(slot.handler)(&m_view, slot.param, url.c_str());
  m_record.Append(Line(Event::Download).Text(url).Word("->").Bool(accepted));
  return accepted;
}

std::optional<bool> Notifications::LoadUrlBegin(const std::string& url) {
  const Slot slot = Get(Event::LoadUrlBegin);
  if (slot.handler == nullptr) return std::nullopt;
  // Every request gets the address of g_netJob as its job handle, so all requests share one
  // handle.
  const bool handled = As<LoadUrlBeginHandler>(slot.handler)(&m_view, slot.param, url.c_str(), &g_netJob);
  m_record.Append(Line(Event::LoadUrlBegin).Text(url).Pointer(&g_netJob).Word("->").Bool(handled));
  return handled;
}

void Notifications::LoadUrlEnd(const std::string& url, const std::string& data) {
  const Slot slot = Get(Event::LoadUrlEnd);
  if (slot.handler == nullptr) return;
  std::string bytes = data;  // the handler gets a writable buffer of its own
  As<LoadUrlEndHandler>(slot.handler)(&m_view, slot.param, url.c_str(), &g_netJob, bytes.data(),
                                      static_cast<int>(bytes.size()));
  // The record holds the buffer's address and size, not its bytes, which the handler may have
  // changed.
  m_record.Append(Line(Event::LoadUrlEnd)
                      .Text(url)
                      .Pointer(&g_netJob)
                      .Pointer(bytes.data())
                      .Int(static_cast<long long>(bytes.size())));
}

}  // namespace devengine
