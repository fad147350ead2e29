/*
 * Builds the text of the fatal-error box in fixed buffers that the caller owns. FixedText appends
 * up to its room and cuts at a UTF-8 character boundary. The three builders chain appends onto it,
 * so a location line built first into one buffer can be passed as a view into BuildFatalText.
 */
#include "platform/fatal_text.h"

#include <cstring>

namespace platform {

FixedText::FixedText(char* buffer, size_t room) : m_buffer(buffer), m_room(room) { m_buffer[0] = '\0'; }

FixedText& FixedText::Append(std::string_view text) {
  if (m_cut) return *this;
  size_t n = text.size();
  // m_size never goes past m_room - 1, so one byte always stays free for the terminating zero;
  // with room 1, any non-empty append cuts at once.
  const size_t free = m_room - 1 - m_size;
  if (n > free) {
    m_cut = true;
    n = free;
    // Back up over continuation bytes so that a cut character goes whole.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(m_buffer + m_size, text.data(), n);
  m_size += n;
  m_buffer[m_size] = '\0';
  return *this;
}

FixedText& FixedText::AppendNumber(long long value) {
  // Digits are written from the end backwards. The 20 digits of the largest unsigned magnitude
  // plus a sign fit in 24 bytes.
  char digits[24];
  size_t at = sizeof(digits);
  // In unsigned arithmetic, so that the most negative value has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--at] = '-';
  return Append(std::string_view(digits + at, sizeof(digits) - at));
}

void BuildFatalText(FixedText& out, std::optional<long> code, std::string_view message, std::string_view location) {
  out.Append("运行时出错!");
  if (code) out.Append("\r\n\r\n错误代码：").AppendNumber(*code);
  if (!message.empty()) out.Append("\r\n\r\n错误信息：").Append(message);
  out.Append("\r\n\r\n").Append(location);
}

void BuildFatalLocation(FixedText& out, std::string_view file, int line, std::string_view where) {
  out.Append("位置：").Append(file).Append(":").AppendNumber(line);
  if (!where.empty()) out.Append(" (").Append(where).Append(")");
}

void BuildAllocationFailureMessage(FixedText& out, size_t bytes) {
  out.Append("分配 ").AppendNumber(static_cast<long long>(bytes)).Append(" 字节内存失败!");
}

}  // namespace platform
