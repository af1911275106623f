// The error raised by the picture pipeline: a file that cannot be decoded,
// encoded or written, or a size the pipeline cannot make. The text names the
// file and the reason, ready to be shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace zarvenna {

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Source image file %s is not found": a picture's source that is not there.
inline std::string SourceNotFoundText(const std::string& path) {
  return "Source image file " + path + " is not found";
}

}  // namespace zarvenna
