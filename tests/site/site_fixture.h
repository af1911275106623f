// Small albums made by the tests themselves: an album file with its pictures
// (real JPEG files of the sizes asked for) and template folders.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "document/talbum.h"
#include "document/tini.h"

namespace zarvenna::testing {

struct FixturePicture {
  std::string file_name;
  int width = 60;
  int height = 40;
};

// Creates folder/name/name.palb with [Album] Title and Name, the pictures in
// "images" and "thumbnails" and the picture list. Returns the album file path.
std::string MakeAlbum(const std::string& folder, const std::string& name,
                      const std::vector<FixturePicture>& pictures);

// A JPEG of a colour gradient, like a small photograph.
std::string PhotoJpeg(int width, int height);

// n landscape pictures named p1.jpg ... pN.jpg.
std::vector<FixturePicture> LandscapePictures(int n);

// The shipped templates (the source tree's templates/ folder).
std::string ShippedTemplatesDir();

// A folder holding the given template files (name -> content); returns it.
std::string WriteTemplates(const std::string& folder, const std::map<std::string, std::string>& files);

// Generates the album's whole site from the shipped templates, with `group`'s
// album links (may be null), and returns its pages: the index page, the
// thumbnail frame, then every picture page. Empty when a step fails.
std::vector<std::string> GenerateShippedSite(TAlbum& album, const TINI* group);

// The lines of a generated file, without their CR LF ends.
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace zarvenna::testing
