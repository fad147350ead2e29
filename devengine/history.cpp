/*
 * Stores addresses in a vector with a current index; Back and Forward move the index without
 * changing the entries.
 */
#include "history.h"

namespace devengine {

void History::Push(const std::string& address) {
  // Drops newer entries: with a,b,c at index 0, pushing d leaves a,d at index 1.
  if (!m_entries.empty()) m_entries.resize(m_index + 1);
  m_entries.push_back(address);
  m_index = m_entries.size() - 1;
}

bool History::Back() {
  if (m_entries.empty() || m_index == 0) return false;
  --m_index;
  return true;
}

bool History::Forward() {
  if (m_entries.empty() || m_index + 1 >= m_entries.size()) return false;
  ++m_index;
  return true;
}

const std::string* History::Current() const { return m_entries.empty() ? nullptr : &m_entries[m_index]; }

}  // namespace devengine
