#pragma once
// SHA-256 of the engine library, for the heartbeat: the fleet sees which build each kiosk runs.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace supervisor {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest as 64 lower-case hex digits; the object is used up.
  std::string HexDigest();

 private:
  void Block(const unsigned char* block);

  std::array<std::uint32_t, 8> m_state;
  std::array<unsigned char, 64> m_buffer{};
  std::size_t m_buffered = 0;
  std::uint64_t m_length = 0;
};

}  // namespace supervisor
