#include "pictures/jpeg_error_manager.h"

#include <type_traits>

#include <jerror.h>

namespace zarvenna {

JpegErrorManager::JpegErrorManager(j_common_ptr common) {
  jpeg_std_error(&base_);
  base_.error_exit = &JpegErrorManager::OnError;
  base_.emit_message = &JpegErrorManager::OnMessage;
  common->err = &base_;
}

void JpegErrorManager::Fail(j_common_ptr common) {
  (*common->err->format_message)(common, message_);
  std::longjmp(jump_, 1);
}

void JpegErrorManager::OnError(j_common_ptr common) {
  static_assert(std::is_standard_layout_v<JpegErrorManager>,
                "libjpeg's pointer to base_ must convert back to its owner");
  reinterpret_cast<JpegErrorManager*>(common->err)->Fail(common);
}

void JpegErrorManager::OnMessage(j_common_ptr common, int level) {
  if (level >= 0) return;  // trace output
  const int code = common->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
    reinterpret_cast<JpegErrorManager*>(common->err)->Fail(common);
  }
  // Other warnings (stray bytes between markers and the like) are common in
  // camera files and do not spoil the picture; they are counted by libjpeg and
  // otherwise ignored, as nobody would read them on standard error.
  common->err->num_warnings++;
}

}  // namespace zarvenna
