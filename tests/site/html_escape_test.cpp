// Text made safe for each place of a page.
#include "site/html_escape.h"

#include <functional>

#include <gtest/gtest.h>

namespace zarvenna {
namespace {

// One row: the place named on failure, the escaping function, the input, and the exact output
// expected.
struct Case {
  const char* place;
  std::function<std::string(std::string_view)> escape;
  std::string input;
  std::string output;
};

// Fixes the fallback so that CssColourOr fits the one-argument row; only six hex digits with no
// '#' pass.
std::string Colour(std::string_view value) { return CssColourOr(value, "74685A"); }

TEST(HtmlEscape, EachPlaceGetsItsOwnEscaping) {
  // EscapeJsStringInAddress percent-encodes EscapeJsString's backslashes and its '%'. For example,
  // "Caf%C3%A9" becomes "Caf%5Cx25C3%5Cx25A9". An address decoded once gives "Caf\x25C3\x25A9",
  // and the script string reads back "Caf%C3%A9". EscapeLinkAddress ignores blanks and control
  // characters when it reads the scheme, turns script and data addresses into "#", and escapes "&"
  // so that an entity-spelled scheme never decodes to one.
  const Case cases[] = {
      {"text", EscapeHtml, "Caf\xC3\xA9 & \"Bar\" 'n' <b>", "Caf\xC3\xA9 &amp; &quot;Bar&quot; &#39;n&#39; &lt;b&gt;"},
      {"text", EscapeHtml, "&amp; stays as typed", "&amp;amp; stays as typed"},
      {"text", EscapeHtml, "~~NAV~~", "&#126;&#126;NAV&#126;&#126;"},
      {"legend", LegendHtml, "a<br>b<BR>c<Br/>d<br />e", "a<br>b<br>c<br>d<br>e"},
      {"legend", LegendHtml, "<b onclick=x()>1 < 2</b><br", "&lt;b onclick=x()&gt;1 &lt; 2&lt;/b&gt;&lt;br"},
      {"legend", LegendHtml, "<brick>", "&lt;brick&gt;"},
      {"url segment", EscapeUrlSegment, "DSC_0001.x-y", "DSC_0001.x-y"},
      {"url segment", EscapeUrlSegment, "a b\"'<>#?%/~\xC3\xA9", "a%20b%22%27%3C%3E%23%3F%25%2F%7E%C3%A9"},
      {"link", EscapeLinkAddress, "http://example.org/?a=1&b=\"2\"", "http://example.org/?a=1&amp;b=%222%22"},
      {"link", EscapeLinkAddress, "../../Trip \"<i>\"/Caf\xC3\xA9 {x|y}^`\\.htm",
       "../../Trip%20%22%3Ci%3E%22/Caf%C3%A9%20%7Bx%7Cy%7D%5E%60%5C.htm"},
      {"link", EscapeLinkAddress, "www.example.org/~ana", "www.example.org/&#126;ana"},
      {"link", EscapeLinkAddress, "../../Trip/index.htm", "../../Trip/index.htm"},
      {"link", EscapeLinkAddress, "HTTPS://example.org", "HTTPS://example.org"},
      {"link", EscapeLinkAddress, "javascript:alert(1)", "#"},
      {"link", EscapeLinkAddress, " JaVa\tScRiPt:alert(1)", "#"},
      {"link", EscapeLinkAddress, "\x01java\nscript:alert(1)", "#"},
      {"link", EscapeLinkAddress, "data:text/html,<script>", "#"},
      {"link", EscapeLinkAddress, "vbscript:x", "#"},
      {"link", EscapeLinkAddress, "&#106;avascript:alert(1)", "&amp;#106;avascript:alert(1)"},
      {"link", EscapeLinkAddress, "a/b:c", "a/b:c"},
      {"script string", EscapeJsString, "p1", "p1"},
      {"script string", EscapeJsString, "x');alert(1);//", "x\\x27\\x29\\x3Balert\\x281\\x29\\x3B\\x2F\\x2F"},
      {"script string", EscapeJsString, "a%27\"\\", "a\\x2527\\x22\\x5C"},
      {"script string", EscapeJsString, "\xC3\xA9</script>", "\xC3\xA9\\x3C\\x2Fscript\\x3E"},
      {"script string in an address", EscapeJsStringInAddress, "p1", "p1"},
      {"script string in an address", EscapeJsStringInAddress, "Caf%C3%A9", "Caf%5Cx25C3%5Cx25A9"},
      {"script string in an address", EscapeJsStringInAddress, "x', 0)\xC3\xA9",
       "x%5Cx27%5Cx2C%5Cx200%5Cx29%C3%A9"},
      {"colour", Colour, "00ff7F", "00ff7F"},
      {"colour", Colour, "", "74685A"},
      {"colour", Colour, "#00FF7F", "74685A"},
      {"colour", Colour, "00FF7", "74685A"},
      {"colour", Colour, "red;}</style><script>", "74685A"},
      {"charset", PlainCharSet, "UTF-8", "UTF-8"},
      {"charset", PlainCharSet, "x-mac_roman.1:2", "x-mac_roman.1:2"},
      {"charset", PlainCharSet, "", "iso-8859-1"},
      {"charset", PlainCharSet, "utf-8\"><script>", "iso-8859-1"},
      {"charset", PlainCharSet, "utf 8", "iso-8859-1"},
  };
  // EXPECT rather than ASSERT, so every failing row is reported, each with its place and input.
  for (const Case& c : cases) EXPECT_EQ(c.escape(c.input), c.output) << c.place << ": " << c.input;
}

}  // namespace
}  // namespace zarvenna
