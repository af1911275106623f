#include "metadata/end_ind.h"

namespace zarvenna {
namespace {

bool Fits(std::string_view data, std::size_t pos, std::size_t width) {
  return pos <= data.size() && data.size() - pos >= width;
}

std::uint32_t Combine(std::string_view bytes, bool motorola) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t at = motorola ? i : bytes.size() - 1 - i;
    value = (value << 8) | static_cast<unsigned char>(bytes[at]);
  }
  return value;
}

}  // namespace

std::uint16_t ReadU16(std::string_view data, std::size_t pos, bool motorola) {
  if (!Fits(data, pos, 2)) throw MetadataError("read past the end of the data");
  return static_cast<std::uint16_t>(Combine(data.substr(pos, 2), motorola));
}

std::uint32_t ReadU32(std::string_view data, std::size_t pos, bool motorola) {
  if (!Fits(data, pos, 4)) throw MetadataError("read past the end of the data");
  return Combine(data.substr(pos, 4), motorola);
}

std::string_view SliceClamped(std::string_view data, std::uint64_t pos, std::uint64_t count) {
  if (pos >= data.size()) return {};
  const std::uint64_t available = data.size() - pos;
  return data.substr(static_cast<std::size_t>(pos),
                     static_cast<std::size_t>(count < available ? count : available));
}

}  // namespace zarvenna
