/*
 * Interns result texts. Intern searches the stored texts linearly and returns the index of an
 * equal one, appending the text when none matches. Text turns an index back into a pointer to the
 * stored string.
 */
#include "script_results.h"

namespace devengine {

JsValue ScriptResults::Intern(const std::wstring& text) {
  for (std::size_t i = 0; i < m_texts.size(); ++i) {
    // Equal texts share one value: "a" gives 0, "b" gives 1, and "a" again gives 0.
    if (m_texts[i] == text) return static_cast<JsValue>(i);
  }
  m_texts.push_back(text);
  return static_cast<JsValue>(m_texts.size() - 1);
}

const wchar_t* ScriptResults::Text(JsValue value) const {
  if (value < 0 || static_cast<std::size_t>(value) >= m_texts.size()) return L"undefined";
  return m_texts[static_cast<std::size_t>(value)].c_str();
}

}  // namespace devengine
