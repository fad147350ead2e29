#pragma once
// A control of a window: created from its definition entry, addressed by name, raising the
// events that the definition binds to handlers.
#include <windows.h>

#include <map>
#include <string>
#include <variant>

#include "platform/definition.h"

namespace platform {

// A handler bound by the definition: takes nothing, returns nothing.
using Handler = void (*)();

// The value of a control's own property (numbers 8 and up).
using PropValue = std::variant<int, bool, std::string>;

class Control {
 public:
  virtual ~Control() = default;
  // Creates the control hidden, as child `id` of `parent`; false when the system refused.
  virtual bool Create(HWND parent, int id, const Entry& entry) = 0;
  // The control's window; it is destroyed with its parent window.
  virtual HWND Hwnd() const = 0;
  // Whether the control is ever shown; timers have no visible presence.
  virtual bool HasPresence() const { return true; }
  // A WM_COMMAND notification code that the control sent to its parent.
  virtual void OnCommand(int /*code*/) {}
  // Own properties by number; false when the control has no such (readable/writable) property.
  virtual bool ReadOwn(int /*number*/, PropValue& /*value*/) const { return false; }
  virtual bool WriteOwn(int /*number*/, const PropValue& /*value*/) { return false; }

  const std::string& Name() const { return m_name; }
  int Id() const { return m_id; }
  void Bind(const std::string& name, int id, std::map<std::string, Handler> handlers) {
    m_name = name;
    m_id = id;
    m_handlers = std::move(handlers);
  }

 protected:
  // Runs the handler bound to `event`, if any.
  void Raise(const std::string& event) const {
    auto it = m_handlers.find(event);
    if (it != m_handlers.end() && it->second) it->second();
  }

 private:
  std::string m_name;
  int m_id = 0;
  std::map<std::string, Handler> m_handlers;
};

}  // namespace platform
