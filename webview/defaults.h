#pragma once
// What the web view answers a page when the program's handlers leave a notification alone:
// one overload per notification, returning the engine's answer.
#include "webview/notification.h"

namespace webview {

class Host;

void Answer(Host& host, const DocumentReadyArgs& args);
void Answer(Host& host, const TitleChangedArgs& args);
void Answer(Host& host, const UrlChangedArgs& args);
bool Answer(Host& host, const NavigationArgs& args);
engine::View Answer(Host& host, const NewWindowArgs& args);
void Answer(Host& host, const LoadFinishedArgs& args);
void Answer(Host& host, const ConsoleArgs& args);
void Answer(Host& host, const AlertArgs& args);
bool Answer(Host& host, const ConfirmArgs& args);
bool Answer(Host& host, const PromptArgs& args);
bool Answer(Host& host, const DownloadArgs& args);
bool Answer(Host& host, const UrlBeginArgs& args);
void Answer(Host& host, const UrlEndArgs& args);

}  // namespace webview
