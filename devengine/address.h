#pragma once
// How the engine reads the addresses it is asked to load and the links of its pages.
#include <optional>
#include <string>
#include <string_view>

namespace devengine {

// What an address leads to; the engine only ever opens local files.
enum class AddressKind { File, Blank, Network, Unsupported };

// An interpreted address: a Windows path for files, a failure reason otherwise.
struct Target {
  AddressKind kind = AddressKind::Unsupported;
  std::string path;    // UTF-8 Windows path with backslashes, for AddressKind::File
  std::string reason;  // why it cannot be loaded, for Network and Unsupported
};

// Interprets what the host passed to a load: a plain absolute path, a file:// URL, about:blank.
Target InterpretAddress(std::string_view address);

// Resolves an href of the document at documentPath; nullopt when it names no other document.
// Absolute hrefs come back unchanged; relative ones as file:/// URLs.
std::optional<std::string> ResolveLink(std::string_view documentPath, std::string_view href);

// Builds the file:// URL of a Windows path, escaping only what would change its meaning.
std::string FileUrlFromPath(std::string_view windowsPath);

// Decodes %HH escapes; malformed escapes stay as they are.
std::string PercentDecode(std::string_view text);

}  // namespace devengine
