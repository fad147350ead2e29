#pragma once
// A view's notification handlers: registration, calls into the host, and their record lines.
#include <array>
#include <optional>
#include <string>

#include "abi.h"
#include "call_record.h"

namespace devengine {

// The registrations, in the order of the registration exports.
enum class Event {
  PaintUpdated,
  DocumentReady2,
  TitleChanged,
  UrlChanged2,
  Navigation,
  CreateView,
  LoadingFinish,
  Console,
  AlertBox,
  ConfirmBox,
  PromptBox,
  Download,
  LoadUrlBegin,
  LoadUrlEnd,
  Count
};

// The registration export's name, used in record lines ("wkeOnTitleChanged").
const char* RegistrationName(Event event);

// Raises notifications of one view. Every raise except paint appends a "notify" line after
// the handler returns. A handler may re-enter the engine and even destroy the view: callers
// keep the view alive and check it afterwards; nothing here touches the view after a call.
// Raises that expect an answer return nullopt when no handler is registered.
class Notifications {
 public:
  // view is the handle passed to handlers; record outlives every view.
  Notifications(View& view, CallRecord& record);

  // Stores a handler (null unregisters) with the parameter passed back on each call.
  void Register(Event event, AnyHandler handler, void* param);

  // The page's pixels changed; not recorded, the host gets many of these.
  void PaintUpdated(HDC dc, int width, int height);
  // A paint notification with any rectangle, and the registration's parameter or null;
  // recorded once the handler returned.
  void PaintRect(HDC dc, int x, int y, int width, int height, bool nullParam);
  // The main frame's document is ready.
  void DocumentReady();
  // The page title changed.
  void TitleChanged(const std::string& title);
  // The main frame's address changed.
  void UrlChanged(const std::string& url);
  // Asks whether a navigation may proceed.
  std::optional<bool> Navigation(int type, const std::string& url);
  // Asks for a view to show a page meant for a new window.
  std::optional<View*> CreateView(int type, const std::string& url, const WindowFeatures& features);
  // A load ended: result 0 succeeded, 1 failed, 2 cancelled.
  void LoadingFinish(const std::string& url, int result, const std::string& reason);
  // A console message of the page.
  void Console(int level, const std::string& message, const std::string& source, unsigned line,
               const std::string& stack);
  // A script alert.
  void Alert(const std::string& message);
  // A script alert of `count` times the character `c`, made only as the engine's UTF-16, for
  // texts too large to be held twice.
  void RepeatedAlert(std::size_t count, wchar_t c);
  // A console message of `count` times `c`, made only as UTF-16 like RepeatedAlert.
  void RepeatedConsole(std::size_t count, wchar_t c);
  // A script prompt whose default value is `count` times `c`, made only as UTF-16; records
  // the answer's length in UTF-16 units.
  void RepeatedPrompt(std::size_t count, wchar_t c);
  // A script confirmation; the answer is OK.
  std::optional<bool> Confirm(const std::string& message);
  // A script prompt; on return answer holds what the handler wrote into the result string.
  // With nullResult the handler gets a null result string.
  std::optional<bool> Prompt(const std::string& message, const std::string& defaultValue, std::string& answer,
                             bool nullResult = false);
  // A download; the answer false means refused.
  std::optional<bool> Download(const std::string& url);
  // A request is about to start; false lets it go ahead unchanged.
  std::optional<bool> LoadUrlBegin(const std::string& url);
  // A request finished with these bytes.
  void LoadUrlEnd(const std::string& url, const std::string& data);

 private:
  struct Slot {
    AnyHandler handler = nullptr;
    void* param = nullptr;
  };

  // The slot, copied: a handler may re-register while it runs.
  Slot Get(Event event) const { return m_slots[static_cast<int>(event)]; }

  RecordLine Line(Event event) const;

  View& m_view;
  CallRecord& m_record;
  std::array<Slot, static_cast<int>(Event::Count)> m_slots{};
};

}  // namespace devengine
