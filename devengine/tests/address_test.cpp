/*
 * Checks InterpretAddress, ResolveLink and PercentDecode against tables of inputs and expected
 * results. The tables cover which addresses count as file, blank, network or unsupported, how
 * paths and file URLs normalise, and how links resolve against a document's folder into file URLs.
 * A round-trip test feeds resolved links back through InterpretAddress to show that percent
 * escapes lead back to the original file name.
 */
#include "address.h"

#include <gtest/gtest.h>

namespace devengine {
namespace {

struct AddressCase {
  const char* address;
  AddressKind kind;
  const char* path;
};

TEST(InterpretAddress, ReadsPathsAndUrls) {
  // Slashes become backslashes, surrounding whitespace is trimmed, and . and .. collapse, with ..
  // stopping at the drive root. File URLs are percent-decoded with query and fragment dropped. A
  // file URL without a drive letter is unsupported, and so is a relative path.
  const AddressCase cases[] = {
      {"C:\\dir\\FRONTPAGE.HTM", AddressKind::File, "C:\\dir\\FRONTPAGE.HTM"},
      {"Z:/work/pages/a.htm", AddressKind::File, "Z:\\work\\pages\\a.htm"},
      {"  C:\\x.htm \r\n", AddressKind::File, "C:\\x.htm"},
      {"C:\\a\\..\\b\\.\\c.htm", AddressKind::File, "C:\\b\\c.htm"},
      {"C:\\..\\..\\x.htm", AddressKind::File, "C:\\x.htm"},
      {"\\\\server\\share\\a.htm", AddressKind::File, "\\\\server\\share\\a.htm"},
      {"file:///C:/My%20Dir/x.htm", AddressKind::File, "C:\\My Dir\\x.htm"},
      {"FILE:///c:/dir/x.htm?q=1#top", AddressKind::File, "c:\\dir\\x.htm"},
      {"file://localhost/C:/x.htm", AddressKind::File, "C:\\x.htm"},
      {"file:///C|/x.htm", AddressKind::File, "C:\\x.htm"},
      {"file://server/share/a.htm", AddressKind::File, "\\\\server\\share\\a.htm"},
      {"file:///C:/caf%C3%A9/a%23b.htm", AddressKind::File, "C:\\caf\xC3\xA9\\a#b.htm"},
      {"file:///dir/a.htm", AddressKind::Unsupported, ""},
      {"about:blank", AddressKind::Blank, ""},
      {"http://example.com/", AddressKind::Network, ""},
      {"HTTPS://example.com/a.htm", AddressKind::Network, ""},
      {"mailto:someone@example.com", AddressKind::Unsupported, ""},
      {"pages\\a.htm", AddressKind::Unsupported, ""},
      {"", AddressKind::Unsupported, ""},
  };
  for (const auto& c : cases) {
    const Target target = InterpretAddress(c.address);
    EXPECT_EQ(target.kind, c.kind) << c.address;
    EXPECT_EQ(target.path, c.path) << c.address;
    // Only File and Blank addresses come without a reason; every other kind must explain itself.
    EXPECT_EQ(target.reason.empty(), c.kind == AddressKind::File || c.kind == AddressKind::Blank) << c.address;
  }
}

TEST(InterpretAddress, NetworkReasonSaysThereIsNoNetwork) {
  EXPECT_NE(InterpretAddress("http://x/").reason.find("no network"), std::string::npos);
}

struct LinkCase {
  const char* href;
  const char* resolved;  // null: nothing to load
};

TEST(ResolveLink, ResolvesAgainstTheDocumentFolder) {
  const char* document = "C:\\site\\pages\\index.htm";
  // Relative hrefs resolve against C:\site\pages: a leading slash goes to the drive root, surplus
  // .. stops at C:, and query and fragment are dropped. "?page=2" gives the document itself. %25
  // stays escaped while UTF-8 escapes are decoded. Absolute URLs and paths pass through unchanged,
  // and a pure fragment or an empty href yields nothing.
  const LinkCase cases[] = {
      {"other.htm", "file:///C:/site/pages/other.htm"},
      {"./sub/x.htm#part", "file:///C:/site/pages/sub/x.htm"},
      {"../img/a b.htm", "file:///C:/site/img/a%20b.htm"},
      {"..\\up.htm", "file:///C:/site/up.htm"},
      {"x.htm?a=1&b=2#c", "file:///C:/site/pages/x.htm"},
      {"/root.htm", "file:///C:/root.htm"},
      {"../../../../x.htm", "file:///C:/x.htm"},
      {"caf%C3%A9.htm", "file:///C:/site/pages/caf\xC3\xA9.htm"},
      {"100%25.htm", "file:///C:/site/pages/100%25.htm"},
      {"?page=2", "file:///C:/site/pages/index.htm"},
      {"http://example.com/a", "http://example.com/a"},
      {"D:\\other\\y.htm", "D:\\other\\y.htm"},
      {"file:///E:/z.htm", "file:///E:/z.htm"},
      {"#top", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto resolved = ResolveLink(document, c.href);
    if (c.resolved == nullptr) {
      EXPECT_FALSE(resolved.has_value()) << c.href;
    } else {
      EXPECT_EQ(resolved.value_or("<none>"), c.resolved) << c.href;
    }
  }
}

TEST(ResolveLink, KeepsTheServerOfNetworkShares) {
  // A UNC document keeps its server as the host of the file URL.
  EXPECT_EQ(ResolveLink("\\\\srv\\share\\d\\i.htm", "../x.htm").value_or(""), "file://srv/share/x.htm");
}

TEST(ResolveLink, ResolvedUrlsLeadBackToTheFile) {
  // Names with characters that mean something in a URL must survive the round trip.
  const char* hrefs[] = {"a%23b.htm", "a%3Fb.htm", "50%25 off.htm", "sp ace/x.htm"};
  const char* paths[] = {"C:\\d\\a#b.htm", "C:\\d\\a?b.htm", "C:\\d\\50% off.htm", "C:\\d\\sp ace\\x.htm"};
  for (std::size_t i = 0; i < std::size(hrefs); ++i) {
    const auto url = ResolveLink("C:\\d\\index.htm", hrefs[i]);
    ASSERT_TRUE(url.has_value()) << hrefs[i];
    EXPECT_EQ(InterpretAddress(*url).path, paths[i]) << *url;
  }
}

// A % not followed by two hex digits is kept as written, both %zz and the trailing %4.
TEST(PercentDecode, LeavesMalformedEscapes) { EXPECT_EQ(PercentDecode("a%20b%zz%4"), "a b%zz%4"); }

}  // namespace
}  // namespace devengine
