#pragma once
// The addresses a view has shown, with the one it shows now.
#include <cstddef>
#include <string>
#include <vector>

namespace devengine {

// A browser-style history: a new page drops every entry after the current one.
class History {
 public:
  // Adds an address after the current entry and makes it current.
  void Push(const std::string& address);

  // Steps one entry back; false, with nothing changed, at the first entry or when empty.
  bool Back();

  // Steps one entry forward; false, with nothing changed, at the newest entry.
  bool Forward();

  // The current entry, or null before the first page.
  const std::string* Current() const;

  // Number of entries, for tests and the record.
  std::size_t Size() const { return m_entries.size(); }

 private:
  std::vector<std::string> m_entries;
  std::size_t m_index = 0;  // meaningful only while m_entries is not empty
};

}  // namespace devengine
