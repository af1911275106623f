// The error raised by the picture pipeline: a file that cannot be decoded,
// encoded or written, or a size the pipeline cannot make. The text names the
// file and the reason, ready to be shown to the user.
#pragma once

#include <stdexcept>

namespace zarvenna {

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zarvenna
