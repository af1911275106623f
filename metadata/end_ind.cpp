/*
 * Turns a two-byte order mark into a ByteOrder and runs of bytes into unsigned integers in either
 * order. The 16- and 32-bit reads check their bounds and throw MetadataError, while SliceClamped
 * shortens its result instead of throwing.
 */
#include "metadata/end_ind.h"

namespace zarvenna {
namespace {

bool Fits(std::string_view data, std::size_t pos, std::size_t width) {
  // Tests pos against the size first so that size - pos cannot wrap: with size 10 and pos 9, a
  // width of 2 fails because only 1 byte is left.
  return pos <= data.size() && data.size() - pos >= width;
}

}  // namespace

std::optional<ByteOrder> ByteOrderOfMark(std::string_view mark) {
  if (mark == "II") return ByteOrder::kLittleEndian;
  if (mark == "MM") return ByteOrder::kBigEndian;
  return std::nullopt;
}

std::uint32_t IntegerFromBytes(std::string_view bytes, ByteOrder order) {
  std::uint32_t value = 0;
  if (order == ByteOrder::kBigEndian) {
    // Big-endian shifts in every byte, so beyond four bytes only the last four survive, while
    // little-endian stops after the first four; bytes 0x12 0x34 give 0x1234 big-endian and 0x3412
    // little-endian.
    for (unsigned char byte : bytes) value = (value << 8) | byte;
  } else {
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
  }
  return value;
}

std::uint16_t ReadU16(std::string_view data, std::size_t pos, ByteOrder order) {
  if (!Fits(data, pos, 2)) throw MetadataError("read past the end of the data");
  return static_cast<std::uint16_t>(IntegerFromBytes(data.substr(pos, 2), order));
}

std::uint32_t ReadU32(std::string_view data, std::size_t pos, ByteOrder order) {
  if (!Fits(data, pos, 4)) throw MetadataError("read past the end of the data");
  return IntegerFromBytes(data.substr(pos, 4), order);
}

std::string_view SliceClamped(std::string_view data, std::uint64_t pos, std::uint64_t count) {
  if (pos >= data.size()) return {};
  const std::uint64_t available = data.size() - pos;
  return data.substr(static_cast<std::size_t>(pos),
                     static_cast<std::size_t>(count < available ? count : available));
}

}  // namespace zarvenna
