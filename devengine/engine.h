#pragma once
// The engine as a whole: its views, its control window, its call record.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "call_record.h"
#include "control_window.h"
#include "script_results.h"
#include "view.h"

namespace devengine {

// One per process, created on the first export call and never destroyed: the host never
// shuts the engine down, and tearing windows down while the DLL detaches is unsafe.
// GUI thread only.
class Engine {
 public:
  // The process's engine, created on first use.
  static Engine& Instance();

  // Where every export and notification is recorded.
  CallRecord& Record() { return m_record; }
  // The texts behind the script values handed out.
  ScriptResults& Scripts() { return m_scripts; }

  // "v<N>" for a view handle ever given out, "v0" for null, a pointer for anything else.
  std::string ViewToken(const void* handle) const;

  // Creates the control window on the first call; later calls change nothing.
  void Initialize();

  // A new view, or null before Initialize (loads need the control window).
  View* CreateView();

  // Forgets the view; pending posted loads and repaints for it then find nothing.
  void DestroyView(const void* handle);

  // The live view behind a handle, held so that it outlives a handler that destroys it.
  std::shared_ptr<View> Find(const void* handle) const;
  // The live view with this creation number; posted messages carry numbers, not pointers.
  std::shared_ptr<View> FindById(int id) const;
  // The most recently created live view; control commands act on it.
  std::shared_ptr<View> Newest() const;

  // Posts a load request for a view; false (and an "error" line) when that failed.
  bool PostLoad(int viewId);
  // Posts a repaint request for a view; false (and an "error" line) when that failed.
  bool PostRepaint(int viewId);

  // Appends error "<what>" <GetLastError()> to the record: failures are shown, not hidden.
  void ReportError(std::string_view what);

 private:
  // Only Instance() creates the engine.
  Engine() = default;

  CallRecord m_record;
  ScriptResults m_scripts;
  std::unique_ptr<ControlWindow> m_control;
  std::vector<std::shared_ptr<View>> m_views;  // live views in creation order
  std::map<const void*, int> m_ids;            // every handle given out, for the record
  int m_lastId = 0;
};

}  // namespace devengine
