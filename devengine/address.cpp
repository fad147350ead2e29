/*
 * Turns what the host asks to load, and the links of a page, into Windows paths or file URLs. Each
 * address is trimmed, sorted into drive or UNC path, scheme or neither, and every file form is
 * normalised by Split and Join, which resolve "." and ".." and rebuild the path with backslashes.
 * ResolveLink applies a relative href to the document's folder and turns the result back into a
 * URL with FileUrlFromPath; PercentDecode undoes escapes.
 */
#include "address.h"

#include <vector>

#include "text.h"

namespace devengine {
namespace {

constexpr char kNoNetwork[] = "the development engine has no network";
constexpr char kOnlyFiles[] = "the development engine opens only local files";
constexpr char kNotAbsolute[] = "not an absolute file path or file:/// address";

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDrivePath(std::string_view text) {
  return text.size() >= 3 && IsAlpha(text[0]) && text[1] == ':' && IsSeparator(text[2]);
}

bool IsUncPath(std::string_view text) { return text.size() > 2 && IsSeparator(text[0]) && IsSeparator(text[1]); }

// The scheme in lower case when the text starts with one; a drive letter is not a scheme.
std::optional<std::string> SchemeOf(std::string_view text) {
  const auto colon = text.find(':');
  // A scheme needs at least two characters before the colon, so a drive such as "C:\x" or "C:x" is
  // never taken as a scheme.
  if (colon == std::string_view::npos || colon < 2 || !IsAlpha(text[0])) return std::nullopt;
  for (char c : text.substr(0, colon)) {
    if (!IsAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
  }
  return ToLowerAscii(text.substr(0, colon));
}

std::string_view CutAt(std::string_view text, std::string_view stops) {
  return text.substr(0, text.find_first_of(stops));
}

// A path split into its root ("C:" or "\\server\share") and its folder and file names.
struct SplitPath {
  std::string root;
  std::vector<std::string> names;
};

// Adds names from text, applying "." and ".."; ".." never climbs above the root.
void AppendNames(SplitPath& path, std::string_view text, bool decode) {
  std::size_t start = 0;
  // The loop runs while start equals the size, so the last segment is read; empty names from
  // doubled or trailing separators are then dropped. "a\b\..\c" gives [a, c].
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    std::string name(text.substr(start, end - start));
    if (decode) name = PercentDecode(name);
    if (name == "..") {
      // A ".." with no names left is ignored: "C:\..\x" becomes C:\x.
      if (!path.names.empty()) path.names.pop_back();
    } else if (!name.empty() && name != ".") {
      path.names.push_back(std::move(name));
    }
    start = end + 1;
  }
}

// Splits an absolute Windows path (drive or UNC); nullopt for anything else.
std::optional<SplitPath> Split(std::string_view path) {
  SplitPath split;
  if (IsDrivePath(path)) {
    split.root = std::string(path.substr(0, 2));
    AppendNames(split, path.substr(3), false);
    return split;
  }
  if (IsUncPath(path)) {
    SplitPath server;
    AppendNames(server, path.substr(2), false);
    // The first two names are the server and the share, so "\\server" alone is refused.
    if (server.names.size() < 2) return std::nullopt;
    split.root = "\\\\" + server.names[0] + "\\" + server.names[1];
    split.names.assign(server.names.begin() + 2, server.names.end());
    return split;
  }
  return std::nullopt;
}

std::string Join(const SplitPath& path) {
  std::string out = path.root;
  for (const auto& name : path.names) out += "\\" + name;
  // A bare root keeps a trailing backslash: "C:" becomes "C:\".
  if (path.names.empty()) out += "\\";
  return out;
}

Target FileTarget(std::string path) {
  Target target;
  target.kind = AddressKind::File;
  target.path = std::move(path);
  return target;
}

Target Failure(AddressKind kind, std::string reason) {
  Target target;
  target.kind = kind;
  target.reason = std::move(reason);
  return target;
}

// file:///C:/dir/x.htm, file://localhost/C:/x.htm, file:///C|/x.htm, file://server/share/x.htm
Target InterpretFileUrl(std::string_view rest) {
  rest = CutAt(rest, "?#");
  std::string text;
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (!host.empty() && ToLowerAscii(host) != "localhost") {
      text = "\\\\" + PercentDecode(host) + PercentDecode(rest);
    }
  }
  if (text.empty()) {
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    text = PercentDecode(rest);
    // The old "C|" drive spelling: "C|/x.htm" becomes "C:/x.htm".
    if (text.size() >= 2 && IsAlpha(text[0]) && text[1] == '|') text[1] = ':';
  }
  auto split = Split(text);
  if (!split) return Failure(AddressKind::Unsupported, "not a local file address");
  return FileTarget(Join(*split));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the percent sign, so a "%4" at the end stays literal.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%20" gives 2 * 16 + 0 = 32, a space.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

Target InterpretAddress(std::string_view address) {
  address = Trim(address);
  if (IsDrivePath(address) || IsUncPath(address)) {
    auto split = Split(address);
    if (!split) return Failure(AddressKind::Unsupported, kNotAbsolute);
    return FileTarget(Join(*split));
  }
  const auto scheme = SchemeOf(address);
  if (!scheme) return Failure(AddressKind::Unsupported, kNotAbsolute);
  // The scheme is already lowercased, so "FILE:" also matches; substr(5) skips those five
  // characters.
  if (*scheme == "file") return InterpretFileUrl(address.substr(5));
  if (*scheme == "http" || *scheme == "https") return Failure(AddressKind::Network, kNoNetwork);
  // The whole address is compared, so "about:blank#x" is refused as not a file.
  if (ToLowerAscii(address) == "about:blank") {
    Target blank;
    blank.kind = AddressKind::Blank;
    return blank;
  }
  return Failure(AddressKind::Unsupported, kOnlyFiles);
}

std::optional<std::string> ResolveLink(std::string_view documentPath, std::string_view href) {
  href = Trim(href);
  if (href.empty() || href.front() == '#') return std::nullopt;
  // An absolute href is returned as written, a drive path included, not converted to a URL.
  if (IsDrivePath(href) || IsUncPath(href) || SchemeOf(href)) return std::string(href);
  auto base = Split(documentPath);
  if (!base) return std::nullopt;
  if (!base->names.empty()) base->names.pop_back();  // the document's own file name
  href = CutAt(href, "#");
  const std::string_view path = CutAt(href, "?");
  if (path.empty()) {
    // "?query" alone names the document itself; the query has no meaning for a file.
    return FileUrlFromPath(documentPath);
  }
  if (IsSeparator(path.front())) base->names.clear();
  // The href's names are percent-decoded, so "my%20page.htm" names the file "my page.htm".
  AppendNames(*base, path, true);
  return FileUrlFromPath(Join(*base));
}

std::string FileUrlFromPath(std::string_view windowsPath) {
  std::string url = IsUncPath(windowsPath) ? "file:" : "file:///";
  for (char c : windowsPath) {
    switch (c) {
      case '\\':
        url += '/';
        break;
      // "%" is escaped so that a later PercentDecode gives the path back; non-ASCII bytes pass
      // through unchanged.
      case '%':
        url += "%25";
        break;
      case ' ':
        url += "%20";
        break;
      case '#':
        url += "%23";
        break;
      case '?':
        url += "%3F";
        break;
      default:
        url += c;
    }
  }
  return url;
}

}  // namespace devengine
