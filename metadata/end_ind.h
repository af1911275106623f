// Byte-order-aware reads over one buffer: the common base of the container
// reader and the directory walker. Every read is checked against the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvenna {

// Raised inside the metadata layer when data cannot be read as it claims (a read
// outside its buffer, a text a formatter cannot read). It never leaves the layer:
// TimgData's loads catch it at their one entry, and the walk catches it where it
// gives up only a damaged part (a sub-directory, a maker note) and goes on.
class MetadataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the numbers of a TIFF structure are written, as its header's first two
// bytes declare: "II" little-endian, "MM" big-endian.
enum class ByteOrder { kLittleEndian, kBigEndian };

// The order that `mark` ("II" or "MM") declares; none for anything else.
std::optional<ByteOrder> ByteOrderOfMark(std::string_view mark);

// The bytes combined into a 32-bit integer, most significant first when
// big-endian; unsigned bytes, no sign extension, only the low 32 bits kept.
std::uint32_t IntegerFromBytes(std::string_view bytes, ByteOrder order);

// The unsigned value at `pos` of `data`.
// Throws MetadataError when the value does not lie wholly inside `data`.
std::uint16_t ReadU16(std::string_view data, std::size_t pos, ByteOrder order);
std::uint32_t ReadU32(std::string_view data, std::size_t pos, ByteOrder order);

// Up to `count` bytes of `data` from `pos`: fewer when the data ends first,
// none when `pos` lies outside. Positions and counts may be any 64-bit value.
std::string_view SliceClamped(std::string_view data, std::uint64_t pos, std::uint64_t count);

class tEndInd {
 public:
  ByteOrder Order() const { return order_; }
  void SetOrder(ByteOrder order) { order_ = order; }

  const std::string& Buffer() const { return buffer_; }
  void SetBuffer(std::string buffer) { buffer_ = std::move(buffer); }

  std::uint16_t Read16(std::size_t pos) const { return ReadU16(buffer_, pos, order_); }
  std::uint32_t Read32(std::size_t pos) const { return ReadU32(buffer_, pos, order_); }

 protected:
  ByteOrder order_ = ByteOrder::kLittleEndian;
  std::string buffer_;
};

}  // namespace zarvenna
