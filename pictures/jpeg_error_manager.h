// libjpeg reports a fatal error by calling error_exit, which must not return.
// Its default ends the process; ours jumps back to the guarded step that made
// the call, and that step's caller raises a C++ error carrying libjpeg's text.
//
// The jump crosses only libjpeg's own frames and the guarded lambda, which holds
// nothing with a destructor: every C++ object (files, buffers, the libjpeg
// struct's owner) lives in the caller, outside the jump, and is released by
// its destructor as usual.
//
// Warnings are kept quiet, except the ones that mean the picture's data ended
// or broke off early: libjpeg would fill the rest with grey and carry on, and
// an album would get a picture with a grey band, so those count as errors.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zarvenna {

class JpegErrorManager {
 public:
  // Installs itself as the error manager of `common` (a compress or decompress
  // struct seen through its common fields).
  // REQUIRES: this object outlives every libjpeg call on `common`.
  explicit JpegErrorManager(j_common_ptr common);
  JpegErrorManager(const JpegErrorManager&) = delete;
  JpegErrorManager& operator=(const JpegErrorManager&) = delete;

  // Runs `step`, which makes libjpeg calls. Returns false when libjpeg failed
  // in it; Message() then tells why.
  // REQUIRES: `step` creates no object with a non-trivial destructor, since a
  // failure leaves it without unwinding.
  template <typename Step>
  bool Guard(Step&& step) {
    if (setjmp(jump_) != 0) return false;
    step();
    return true;
  }

  const char* Message() const { return message_; }

 private:
  static void OnError(j_common_ptr common);
  static void OnMessage(j_common_ptr common, int level);
  [[noreturn]] void Fail(j_common_ptr common);

  // First member, so that libjpeg's pointer to it is a pointer to this object.
  jpeg_error_mgr base_;
  std::jmp_buf jump_;
  char message_[JMSG_LENGTH_MAX] = {};
};

}  // namespace zarvenna
