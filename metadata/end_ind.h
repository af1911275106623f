// Byte-order-aware reads over one buffer: the common base of the container
// reader and the directory walker. Every read is checked against the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvenna {

// Raised inside the metadata layer when data cannot be read as it claims (a read
// outside its buffer, a text a formatter cannot read). It never leaves the layer:
// the readers catch it at their public entry points.
class MetadataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The unsigned value at `pos` of `data`; big-endian when `motorola`.
// Throws MetadataError when the value does not lie wholly inside `data`.
std::uint16_t ReadU16(std::string_view data, std::size_t pos, bool motorola);
std::uint32_t ReadU32(std::string_view data, std::size_t pos, bool motorola);

// Up to `count` bytes of `data` from `pos`: fewer when the data ends first,
// none when `pos` lies outside. Positions and counts may be any 64-bit value.
std::string_view SliceClamped(std::string_view data, std::uint64_t pos, std::uint64_t count);

class tEndInd {
 public:
  bool MotorolaOrder() const { return motorola_; }  // true for "MM", big-endian
  void SetMotorolaOrder(bool motorola) { motorola_ = motorola; }

  const std::string& Buffer() const { return buffer_; }
  void SetBuffer(std::string buffer) { buffer_ = std::move(buffer); }

  std::uint16_t Read16(std::size_t pos) const { return ReadU16(buffer_, pos, motorola_); }
  std::uint32_t Read32(std::size_t pos) const { return ReadU32(buffer_, pos, motorola_); }

 protected:
  bool motorola_ = false;
  std::string buffer_;
};

}  // namespace zarvenna
