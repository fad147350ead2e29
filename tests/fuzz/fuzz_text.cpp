// Fuzzes the UTF-8 and UTF-16 conversions of the program (and of the development engine).
// Valid text survives a round trip exactly; anything else becomes U+FFFD, the output is always
// well formed, and nothing is read or written out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "text.h"

namespace {

// True when `s` is well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > s.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char lo = k == 1 ? low : 0x80;
      const unsigned char hi = k == 1 ? high : 0xBF;
      if (b(i + k) < lo || b(i + k) > hi) return false;
    }
    i += length;
  }
  return true;
}

// True when every surrogate in `s` is part of a high-low pair.
bool IsValidUtf16(const std::wstring& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto unit = static_cast<char32_t>(s[i]);
    if (unit > 0xFFFF) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= s.size() || static_cast<char32_t>(s[i + 1]) < 0xDC00 || static_cast<char32_t>(s[i + 1]) > 0xDFFF) {
        return false;
      }
      ++i;
    }
  }
  return true;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as UTF-8.
  const std::wstring wide = platform::Widen(bytes);
  Check(IsValidUtf16(wide));
  Check(wide.size() <= bytes.size());
  Check(devengine::Utf8ToWide(bytes) == wide);
  const std::string back = platform::Narrow(wide);
  Check(IsValidUtf8(back));
  if (IsValidUtf8(bytes)) {
    Check(back == bytes);
  } else {
    Check(wide.find(L'\xFFFD') != std::wstring::npos);
  }

  // The bytes as UTF-16 code units, little-endian, as the wide API hands them over.
  std::wstring units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  const std::string narrow = platform::Narrow(units);
  Check(IsValidUtf8(narrow));
  Check(devengine::WideToUtf8(units) == narrow);
  const std::wstring again = platform::Widen(narrow);
  if (IsValidUtf16(units)) {
    Check(again == units);
  } else {
    Check(again.find(L'\xFFFD') != std::wstring::npos);
  }
  return 0;
}
