// Any bytes, parsed as an APP13 section, then edited through the name calls.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "metadata/iptc_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zarvenna::TIPTCdata iptc;
  iptc.ParseIptc(bytes);
  for (int i = 0; i < iptc.Count(); ++i) {
    const zarvenna::TTagEntry& entry = iptc.Entry(i);
    iptc.SetIptcByName("Keywords", entry.value);
  }
  iptc.DeleteIptc("Keywords");
  return 0;
}
