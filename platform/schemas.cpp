/*
 * Builds the settings tables of the window, button and timer kinds. Each table names its kind,
 * lists the settings it accepts with the type of value each takes, and lists the events the kind
 * can raise. Every call builds and returns a new table.
 */
#include "platform/schemas.h"

namespace platform {

// The window accepts twenty-four settings, among them its frame, icon, help and focus behaviour,
// and its one event is "created".
KindSchema WindowSchema() {
  return {
      "window",
      {{"title", SettingType::Text},          {"border", SettingType::Integer},     {"background", SettingType::Colour},
       {"picture", SettingType::Text},        {"placement", SettingType::Integer},  {"sound", SettingType::Text},
       {"soundrepeat", SettingType::Integer}, {"controlbox", SettingType::Boolean}, {"maxbutton", SettingType::Boolean},
       {"minbutton", SettingType::Boolean},   {"startpos", SettingType::Integer},   {"movable", SettingType::Boolean},
       {"icon", SettingType::Text},           {"enterfocus", SettingType::Boolean}, {"escclose", SettingType::Boolean},
       {"f1help", SettingType::Boolean},      {"helpfile", SettingType::Text},      {"helptopic", SettingType::Integer},
       {"taskbar", SettingType::Boolean},     {"dragany", SettingType::Boolean},    {"shape", SettingType::Integer},
       {"topmost", SettingType::Boolean},     {"keepactive", SettingType::Boolean}, {"classname", SettingType::Text}},
      {"created"}};
}

// The button's picture, font and caption are text; its type and both alignments are integers.
KindSchema ButtonSchema() {
  return {"button",
          {{"type", SettingType::Integer},
           {"halign", SettingType::Integer},
           {"valign", SettingType::Integer},
           {"picture", SettingType::Text},
           {"font", SettingType::Text},
           {"caption", SettingType::Text}},
          {"clicked"}};
}

// The timer takes only an interval and raises "tick".
KindSchema TimerSchema() { return {"timer", {{"interval", SettingType::Integer}}, {"tick"}}; }

}  // namespace platform
