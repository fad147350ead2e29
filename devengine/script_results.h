#pragma once
// The engine's table of script results: a script value is an index into it.
#include <deque>
#include <string>

#include "abi.h"

namespace devengine {

// Keeps each distinct result text once, so the table stays as small as the set of answers.
// Texts are never removed: pointers handed to the host stay valid for the process's life.
class ScriptResults {
 public:
  // The value standing for this text.
  JsValue Intern(const std::wstring& text);

  // The text of a value; "undefined" for a value this table never gave out.
  const wchar_t* Text(JsValue value) const;

 private:
  std::deque<std::wstring> m_texts;  // a deque: growing it moves no existing text
};

}  // namespace devengine
