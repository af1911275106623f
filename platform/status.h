// The outcome of an engine operation that can fail: success, or a kind of
// failure with the text the user is to be shown. Engine operations return it
// (or a Result<T> when they also produce a value); only commands turn it into a
// message box or an exit status. Exceptions never cross a layer: a layer that
// throws inside catches at its edge and returns a Status.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zarvenna {

class [[nodiscard]] Status {
 public:
  enum class Kind {
    kOk,
    kNotFound,   // a file or entry that should be there is not
    kInvalid,    // input that breaks a rule: a bad name, a damaged picture
    kIoError,    // the system refused a read or a write
    kCancelled,  // the user stopped it
  };

  Status() = default;
  static Status Ok() { return Status(); }
  static Status NotFound(std::string message) { return {Kind::kNotFound, std::move(message)}; }
  static Status Invalid(std::string message) { return {Kind::kInvalid, std::move(message)}; }
  static Status IoError(std::string message) { return {Kind::kIoError, std::move(message)}; }
  static Status Cancelled(std::string message = {}) {
    return {Kind::kCancelled, std::move(message)};
  }

  bool ok() const { return kind_ == Kind::kOk; }
  Kind kind() const { return kind_; }
  // The text for the user; empty on success.
  const std::string& message() const { return message_; }

 private:
  Status(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  Kind kind_ = Kind::kOk;
  std::string message_;
};

// A value, or the Status that explains why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status status) : state_(std::move(status)) {}  // NOLINT: implicit by design

  bool ok() const { return std::holds_alternative<T>(state_); }
  // REQUIRES: ok().
  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  // Success when ok().
  Status status() const { return ok() ? Status::Ok() : std::get<Status>(state_); }

 private:
  std::variant<T, Status> state_;
};

}  // namespace zarvenna
