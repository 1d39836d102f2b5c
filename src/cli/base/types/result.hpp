#pragma once
/// @file
/// A value or an error, shaped like std::expected so that it can become one
/// once every supported toolchain ships `<expected>`.

#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

/// The generic command-line engine: declarations, parsing, errors, output and
/// completion. It knows nothing of any one program.
namespace cli {

/// An error on its way into a Result, as in `return Unexpected(error);`.
template <class E>
class Unexpected {
 public:
  // Taken by reference, not by value: an error handed on is moved once, not
  // once into a parameter and again into the member.
  /// Wraps a copy of `error`.
  explicit Unexpected(const E& error) : error_(error) {}
  /// Wraps `error`, moved into place.
  explicit Unexpected(E&& error) : error_(std::move(error)) {}
  /// The wrapped error.
  E& error() & { return error_; }
  /// The wrapped error, moved out.
  E&& error() && { return std::move(error_); }

 private:
  E error_;
};

/// `Unexpected(error)` wraps the type of `error`.
template <class E>
Unexpected(E) -> Unexpected<E>;

/// A value of type T, or an error of type E.
///
/// Reading the side that is not there (value() of an error, error() of a
/// value) aborts: it is a programming error, not an input error.
template <class T, class E>
class Result {
 public:
  /// A success holding `value`.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  /// A failure holding the error.
  Result(Unexpected<E> error)  // NOLINT(google-explicit-constructor)
      : state_(std::in_place_index<1>, std::move(error).error()) {}
  /// The failure of `failed`, a result of another type that must hold an
  /// error (aborts on a success), handed on with one move of the error
  /// rather than the two of Unexpected(std::move(failed).error()).
  template <class U>
  requires(!std::is_same_v<U, T>) explicit Result(Result<U, E>&& failed)
      : state_(std::in_place_index<1>, std::move(failed).error()) {}

  /// Whether this holds a value.
  [[nodiscard]] bool has_value() const noexcept { return state_.index() == 0; }
  /// Whether this holds a value.
  explicit operator bool() const noexcept { return has_value(); }

  /// The value; aborts on an error.
  T& value() & { return checked_value(); }
  /// The value; aborts on an error.
  const T& value() const& { return const_cast<Result*>(this)->checked_value(); }
  /// The value, moved out; aborts on an error.
  T&& value() && { return std::move(checked_value()); }

  /// The error; aborts on a value.
  E& error() & { return checked_error(); }
  /// The error; aborts on a value.
  const E& error() const& { return const_cast<Result*>(this)->checked_error(); }
  /// The error, moved out; aborts on a value.
  E&& error() && { return std::move(checked_error()); }

  /// The value, as value() gives it.
  T& operator*() & { return value(); }
  /// The value, as value() gives it.
  const T& operator*() const& { return value(); }
  /// The value moved out, as value() gives it.
  T&& operator*() && { return std::move(*this).value(); }
  /// A member of the value; aborts on an error.
  T* operator->() { return &value(); }
  /// A member of the value; aborts on an error.
  const T* operator->() const { return &value(); }

 private:
  // Reading the wrong side is a programming error, not an input error.
  T& checked_value() {
    if (!has_value()) std::abort();
    return std::get<0>(state_);
  }
  E& checked_error() {
    if (has_value()) std::abort();
    return std::get<1>(state_);
  }

  std::variant<T, E> state_;
};

/// Success that carries no value, or an error: `Result<void, Error> r;` is a
/// success, `return Unexpected(error);` a failure.
template <class E>
class Result<void, E> {
 public:
  /// A success. Written out rather than defaulted: `return {};` would
  /// otherwise zero the whole of the error's storage before marking it empty.
  Result() noexcept {}  // NOLINT(modernize-use-equals-default)
  /// A failure holding the error.
  Result(Unexpected<E> error) : error_(std::move(error).error()) {}  // NOLINT(google-explicit-constructor)
  /// A failure holding `error`, moved in once rather than through an Unexpected.
  explicit Result(E&& error) : error_(std::move(error)) {}

  /// Whether this is a success.
  [[nodiscard]] bool has_value() const noexcept { return !error_.has_value(); }
  /// Whether this is a success.
  explicit operator bool() const noexcept { return has_value(); }

  /// The error; aborts on a success.
  E& error() & { return checked_error(); }
  /// The error; aborts on a success.
  const E& error() const& { return const_cast<Result*>(this)->checked_error(); }
  /// The error, moved out; aborts on a success.
  E&& error() && { return std::move(checked_error()); }

 private:
  E& checked_error() {
    if (!error_) std::abort();
    return *error_;
  }

  std::optional<E> error_;
};

}  // namespace cli
