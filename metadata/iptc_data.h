// The IPTC records of a JPEG's APP13 section.
#pragma once

namespace zarvenna {

class TIPTCdata {
 public:
  TIPTCdata() = default;
};

}  // namespace zarvenna
