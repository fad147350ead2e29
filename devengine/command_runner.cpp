/*
 * Parses a test's command text and raises the notification it names on the newest live view, then
 * records "done" with the command's word. RunCommand holds that view through a shared_ptr for the
 * whole command, so a handler that destroys the view cannot free it while it is in use. Execute
 * dispatches on the word alone; its field indexes rely on ParseCommand having checked each word's
 * shape. A "thread" command parses its field as a second command and runs it on a new thread while
 * the window thread waits.
 */
#include "command_runner.h"

#include <windows.h>

#include "command.h"
#include "engine.h"
#include "modal_loop.h"

namespace devengine {
namespace {

// Narrows a checked numeric field for the notification parameters that take an int.
int Int(const Command& command, std::size_t index) { return static_cast<int>(command.Number(index)); }

// The page meant for a new window goes to whichever live view the handler answered.
void LoadInAnswer(Engine& engine, std::optional<View*> answer, int type, const std::string& url) {
  // An empty optional or a null pointer means the handler gave no view, so nothing is loaded.
  if (!answer || *answer == nullptr) return;
  // Find accepts only a handle that is still live, so an answer naming a destroyed view loads
  // nothing, and the shared_ptr keeps the target alive during Load.
  if (const auto target = engine.Find(*answer)) target->Load(url, type, true);
}

// Declared ahead because RunThreadCall calls it, and Execute in turn reaches RunThreadCall through
// "thread".
void Execute(Engine& engine, View& view, const Command& command);

// Holds references to the caller's objects; they stay valid only because ExecuteOnOtherThread
// waits for the thread to end.
struct ThreadCall {
  Engine& engine;
  View& view;
  const Command& command;
};

// Thread entry; the parameter is the address of a ThreadCall.
DWORD WINAPI RunThreadCall(void* parameter) {
  const auto* call = static_cast<const ThreadCall*>(parameter);
  Execute(call->engine, call->view, call->command);
  return 0;
}

// Runs the command on a thread of its own and waits for it: the host's callbacks then run on
// a thread that is not its window thread.
void ExecuteOnOtherThread(Engine& engine, View& view, const std::string& text) {
  // The nested text is parsed again; if it is malformed, the line records that inner text, and the
  // outer RunCommand still records "done thread".
  const std::optional<Command> command = ParseCommand(text);
  if (!command) {
    engine.Record().Append(RecordLine("bad").Text(text));
    return;
  }
  ThreadCall call{engine, view, *command};
  // Passes the address of a local variable; the infinite wait below is what lets it outlive the
  // thread.
  const HANDLE thread = CreateThread(nullptr, 0, RunThreadCall, &call, 0, nullptr);
  if (thread == nullptr) {
    // ReportError reads GetLastError itself, so the failure code of CreateThread reaches the
    // record.
    engine.ReportError("CreateThread");
    return;
  }
  // Blocks the window thread until the nested command returns, so no posted message runs
  // meanwhile.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// A word that matches no branch raises nothing.
void Execute(Engine& engine, View& view, const Command& command) {
  Notifications& notify = view.Notify();
  const auto& f = command.fields;
  const std::string& word = command.word;
  if (word == "docready") {
    notify.DocumentReady();
  } else if (word == "title") {
    notify.TitleChanged(f[0]);
  } else if (word == "url") {
    notify.UrlChanged(f[0]);
  } else if (word == "navigate") {
    notify.Navigation(Int(command, 0), f[1]);
  } else if (word == "newview") {
    // A fixed 800 by 600 window with the features given below.
    WindowFeatures features{0, 0, 800, 600, true, true, true, true, true, true, false};
    const int type = Int(command, 0);
    // The same type goes to the handler and to the load of the view it answers with.
    LoadInAnswer(engine, notify.CreateView(type, f[1], features), type, f[1]);
  } else if (word == "loadfinish") {
    notify.LoadingFinish(f[0], Int(command, 1), f[2]);
  } else if (word == "console") {
    // The fourth field is passed as unsigned.
    notify.Console(Int(command, 0), f[1], f[2], static_cast<unsigned>(command.Number(3)), f[4]);
  } else if (word == "alert") {
    notify.Alert(f[0]);
  } else if (word == "confirm") {
    notify.Confirm(f[0]);
  } else if (word == "prompt") {
    // The prompt's answer is received here and not used further.
    std::string answer;
    notify.Prompt(f[0], f[1], answer);
  } else if (word == "download") {
    notify.Download(f[0]);
  } else if (word == "urlbegin") {
    notify.LoadUrlBegin(f[0]);
  } else if (word == "urlend") {
    notify.LoadUrlEnd(f[0], f[1]);
  } else if (word == "load") {
    view.Load(f[0], kOther, true);
  } else if (word == "click") {
    view.Click(Int(command, 0), Int(command, 1));
  } else if (word == "modal") {
    view.ArmModal(f[0]);
  } else if (word == "timermodal") {
    ArmTimerModal();
  } else if (word == "blur") {
    view.ArmBlurAlert(f[0]);
  } else if (word == "alerts") {
    // A page that raises boxes in a loop; it stops only when its view goes.
    for (long long i = 0; i < command.Number(0) && view.IsLive(); ++i) notify.Alert(f[1]);
  } else if (word == "thread") {
    // The nested command runs with the same engine and view as the outer one.
    ExecuteOnOtherThread(engine, view, f[0]);
  } else if (word == "paint") {
    // The fifth field selects the last flag only when it is exactly "null".
    notify.PaintRect(view.Dc(), Int(command, 0), Int(command, 1), Int(command, 2), Int(command, 3), f[4] == "null");
  } else if (word == "nullprompt") {
    std::string answer;
    // The extra true argument is the only difference from "prompt".
    notify.Prompt(f[0], f[1], answer, true);
  } else if (word == "bigalert") {
    // A message of Number(0) copies of 'x'; for example, 5 gives "xxxxx".
    notify.Alert(std::string(static_cast<std::size_t>(command.Number(0)), 'x'));
  } else if (word == "crash") {
    view.ArmFault(Fault::Crash, f[0]);
  } else if (word == "hang") {
    view.ArmFault(Fault::Hang, f[0]);
  } else if (word == "hugealert") {
    // Passes a count and the character U+4E2D to repeat.
    notify.RepeatedAlert(static_cast<std::size_t>(command.Number(0)), L'\u4E2D');
  } else if (word == "hugeconsole") {
    notify.RepeatedConsole(static_cast<std::size_t>(command.Number(0)), L'\u4E2D');
  } else if (word == "hugeprompt") {
    notify.RepeatedPrompt(static_cast<std::size_t>(command.Number(0)), L'\u4E2D');
  }
}

}  // namespace

// A bad line is recorded instead of "done", and the command is not run.
void RunCommand(Engine& engine, std::string_view text) {
  const std::optional<Command> command = ParseCommand(text);
  if (!command) {
    engine.Record().Append(RecordLine("bad").Text(text));
    return;
  }
  // Held for the whole command: a handler may destroy the view meanwhile.
  if (const std::shared_ptr<View> view = engine.Newest()) Execute(engine, *view, *command);
  // Recorded even when there was no live view and nothing was raised.
  engine.Record().Append(RecordLine("done").Word(command->word));
}

}  // namespace devengine
