// A hostile album through one real generation with the shipped templates:
// every generated page is parsed as a browser would split it into tags,
// attributes, script and text, and none of the hostile values may come out as
// anything but text.
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "document/tini.h"
#include "site/album_site.h"
#include "site/picture_pages.h"
#include "tests/site/hostile_album.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::HostileShownTexts;
using testing::MakeHostileAlbum;
using testing::GenerateShippedSite;
using testing::ReadFile;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::TempDir;

struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, values decoded
};

// A page as tags, the contents of its script and style elements, and its
// text (entities decoded, a line break for each <br>).
struct ParsedPage {
  std::vector<Tag> tags;
  std::vector<std::string> raw_texts;
  std::string text;
};

// The page's bytes, declared iso-8859-1, as UTF-8.
std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::string DecodeEntities(const std::string& text) {
  static const std::regex kEntity("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos|nbsp);");
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), kEntity), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    const std::string name = (*it)[1];
    if (name[0] == '#') {
      const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
      AppendUtf8(out, static_cast<unsigned>(std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10)));
    } else {
      static const std::map<std::string, std::string> kNamed = {
          {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
      out += kNamed.at(name);
    }
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Splits a page the way the HTML tokenizer does for the markup our pages use:
// comments and doctype, start tags with their attributes (a '/' separates
// attributes like a blank), end tags, raw text of script and style, escapable
// text of title, and text.
ParsedPage Parse(const std::string& page) {
  ParsedPage parsed;
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  std::size_t at = 0;
  std::string text;
  const auto flush_text = [&] { parsed.text += DecodeEntities(text); text.clear(); };
  while (at < page.size()) {
    const char c = page[at];
    const char next = at + 1 < page.size() ? page[at + 1] : '\0';
    if (c != '<' || !(std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!')) {
      text += c;
      ++at;
      continue;
    }
    flush_text();
    if (next == '!') {
      const bool comment = page.compare(at, 4, "<!--") == 0;
      at = comment ? page.find("-->", at) + 3 : page.find('>', at) + 1;
      continue;
    }
    if (next == '/') {
      at = page.find('>', at) + 1;
      continue;
    }
    Tag tag;
    std::size_t end = at + 1;
    while (end < page.size() && !is_space(page[end]) && page[end] != '/' && page[end] != '>') ++end;
    tag.name = Lower(page.substr(at + 1, end - at - 1));
    at = end;
    for (;;) {
      while (at < page.size() && (is_space(page[at]) || page[at] == '/')) ++at;
      if (at >= page.size() || page[at] == '>') break;
      std::size_t name_end = at + 1;
      while (name_end < page.size() && !is_space(page[name_end]) && page[name_end] != '/' &&
             page[name_end] != '>' && page[name_end] != '=') {
        ++name_end;
      }
      std::string name = Lower(page.substr(at, name_end - at));
      at = name_end;
      while (at < page.size() && is_space(page[at])) ++at;
      std::string value;
      if (at < page.size() && page[at] == '=') {
        ++at;
        while (at < page.size() && is_space(page[at])) ++at;
        if (page[at] == '"' || page[at] == '\'') {
          const std::size_t close = page.find(page[at], at + 1);
          value = page.substr(at + 1, close - at - 1);
          at = close + 1;
        } else {
          std::size_t value_end = at;
          while (value_end < page.size() && !is_space(page[value_end]) && page[value_end] != '>') ++value_end;
          value = page.substr(at, value_end - at);
          at = value_end;
        }
      }
      tag.attributes.emplace_back(std::move(name), DecodeEntities(value));
    }
    ++at;
    if (tag.name == "br") parsed.text += '\n';
    if (tag.name == "script" || tag.name == "style" || tag.name == "title") {
      const std::size_t close = Lower(page).find("</" + tag.name, at);
      const std::string inside = page.substr(at, close - at);
      if (tag.name == "title") parsed.text += DecodeEntities(inside) + '\n';
      else parsed.raw_texts.push_back(inside);
      at = close;
    }
    parsed.tags.push_back(std::move(tag));
  }
  flush_text();
  return parsed;
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// True when the address's scheme runs script or makes a document of its own,
// read as a browser reads it: blanks and control characters do not count.
bool RunsScript(const std::string& address) {
  std::string plain;
  for (const char c : Lower(PercentDecoded(address))) {
    if (static_cast<unsigned char>(c) > 0x20) plain += c;
  }
  const std::size_t colon = plain.find(':');
  if (colon == std::string::npos || plain.find_first_of("/?#") < colon) return false;
  const std::string scheme = plain.substr(0, colon);
  return scheme.find("script") != std::string::npos || scheme == "data";
}

// What the shipped templates and the generator's own fragments use.
const std::set<std::string> kTags = {"!doctype", "html", "head", "meta", "title", "script", "link",
                                     "style", "body", "div", "iframe", "noscript", "header", "h1", "p",
                                     "nav", "span", "a", "figure", "figcaption", "img", "map", "area",
                                     "aside", "table", "tr", "td", "br"};
const std::set<std::string> kAttributes = {
    "lang", "http-equiv", "content", "name", "src", "data-role", "class", "data-frames", "data-pages",
    "data-ithumb", "data-ipic", "title", "href", "rel", "data-page", "data-legend-width", "data-halign",
    "data-valign", "alt", "usemap", "id", "colspan", "target", "coords", "data-first", "data-iframe"};
// The only script a page may run from an attribute: the navigation bar's.
const std::regex kScriptLink(
    "javascript:(turnPage\\('([A-Za-z0-9._-]|\\\\x[0-9A-F]{2})*',[01]\\)|parent\\.startShow\\(\\)|"
    "parent\\.stopShow\\(\\))");

class HostileSiteTest : public ::testing::Test {
 protected:
  ScopedHome home_;
  TempDir dir_;
  ScriptedUi ui_;
};

TEST_F(HostileSiteTest, HostileValuesReachThePagesAsTextOnly) {
  const auto made = MakeHostileAlbum(dir_.path().string(), "H", "utf-8\"><script>alert(14)</script>");
  TAlbum album(made.album_file);
  ASSERT_EQ(album.Pictures().size(), 3u) << "the camera picture was imported";
  const TINI group(made.group_file);
  const std::vector<std::string> pages = GenerateShippedSite(album, &group);
  ASSERT_EQ(pages.size(), 5u) << "the whole site was generated";
  std::string all_text;
  for (const std::string& path : pages) {
    SCOPED_TRACE(path);
    const std::string page = Latin1ToUtf8(ReadFile(path));
    EXPECT_NE(page.find("charset=iso-8859-1\""), std::string::npos) << "a charset that is not a name falls back";
    EXPECT_EQ(page.find("~~"), std::string::npos) << "a value spelled a token";
    const ParsedPage parsed = Parse(page);
    for (const Tag& tag : parsed.tags) {
      EXPECT_EQ(kTags.count(tag.name), 1u) << "tag " << tag.name;
      for (const auto& [name, value] : tag.attributes) {
        EXPECT_EQ(kAttributes.count(name), 1u) << "attribute " << name << " of " << tag.name;
        if ((name == "href" || name == "src") && RunsScript(value)) {
          EXPECT_TRUE(std::regex_match(PercentDecoded(value), kScriptLink)) << value;
        }
      }
    }
    for (const std::string& raw : parsed.raw_texts) EXPECT_EQ(raw.find("alert"), std::string::npos) << raw;
    all_text += parsed.text;
  }
  for (const auto& shown : HostileShownTexts()) {
    EXPECT_NE(all_text.find(shown.text), std::string::npos) << shown.where << " not shown as typed: " << shown.text;
  }
  for (const char* sheet : {"/Trip \"<i>\".css", "/Trip \"<i>\"Thumb.css"}) {
    const std::string css = ReadFile(album.AlbumDir() + sheet);
    EXPECT_NE(css.find("a:link { color: #FFFF00;"), std::string::npos) << "a colour that is not hex falls back";
    EXPECT_EQ(css.find("alert"), std::string::npos);
  }
}

}  // namespace
}  // namespace zarvenna
