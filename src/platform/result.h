#pragma once
// The outcome of an operation that yields a value: the value, or the failed Status that says why
// not. Misuse stops the program with a message rather than reading what is not there: a Result
// made from an ok Status (which would hold neither), and value() or * or -> of a failure.

#include <optional>
#include <utility>

#include "platform/status.h"

namespace korvana::platform {

namespace detail {
// Prints `what` and the failure's message to stderr and aborts.
[[noreturn]] void result_misused(const char* what, const Status& status);
}  // namespace detail

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  // `error` must be a failure.
  Result(Status error) : error_(std::move(error)) {  // NOLINT(google-explicit-constructor)
    if (error_.is_ok()) detail::result_misused("a Result made from an ok Status", error_);
  }

  bool is_ok() const { return value_.has_value(); }
  explicit operator bool() const { return is_ok(); }

  // Only on success.
  T& value() & { return checked(); }
  const T& value() const& { return checked(); }
  T&& value() && { return std::move(checked()); }
  T* operator->() { return &checked(); }
  const T* operator->() const { return &checked(); }
  T& operator*() & { return checked(); }
  const T& operator*() const& { return checked(); }

  // Ok on success, else the failure with its message.
  const Status& status() const { return error_; }
  const std::string& message() const { return error_.message(); }

 private:
  T& checked() {
    if (!value_) detail::result_misused("the value of a failed Result", error_);
    return *value_;
  }
  const T& checked() const {
    if (!value_) detail::result_misused("the value of a failed Result", error_);
    return *value_;
  }

  std::optional<T> value_;
  Status error_;
};

}  // namespace korvana::platform

#define KORVANA_TRY_CONCAT_(a, b) a##b
#define KORVANA_TRY_NAME_(line) KORVANA_TRY_CONCAT_(korvana_try_result_, line)
#define KORVANA_TRY_ASSIGN_(result, target, expression) \
  auto result = (expression);                           \
  if (!result.is_ok()) return result.status();          \
  target = std::move(result).value()

// Declares or assigns `target` from a Result's value, or returns its failure from the enclosing
// function: `KORVANA_TRY_ASSIGN(IniDocument doc, read_json_backup(bytes));`.
#define KORVANA_TRY_ASSIGN(target, expression) \
  KORVANA_TRY_ASSIGN_(KORVANA_TRY_NAME_(__LINE__), target, expression)
