#pragma once
/// @file
/// A value of a tool's own C++ type, held without the engine knowing the type:
/// what a custom parse function (Arg::with_parser) gives, read back with
/// Matches::take_one<T>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli/base/types/result.hpp"

namespace cli {

namespace detail {
// One object per type: its address tells the types apart without RTTI.
template <class T>
inline constexpr char type_tag = 0;
}  // namespace detail

/// Identifies a C++ type at run time: equal for equal types, and nothing else.
using TypeTag = const void*;

/// The tag of `T`.
template <class T>
constexpr TypeTag type_tag_of() {
  return &detail::type_tag<std::remove_cvref_t<T>>;
}

/// A value of some copyable type, with the tag of that type. Copies share the
/// value; take<T>() moves it out when no copy shares it.
class CustomValue {
 public:
  /// Holds nothing.
  CustomValue() = default;
  /// Holds `value`.
  template <class T>
  static CustomValue of(T value) {
    CustomValue held;
    held.tag_ = type_tag_of<T>();
    held.value_ = std::make_shared<std::remove_cvref_t<T>>(std::move(value));
    return held;
  }
  /// Whether it holds a value of type `T`.
  template <class T>
  [[nodiscard]] bool holds() const {
    return value_ != nullptr && tag_ == type_tag_of<T>();
  }
  /// The value, which must be of type `T` (holds<T>()).
  template <class T>
  [[nodiscard]] T take() {
    T* value = static_cast<T*>(value_.get());
    if (value_.use_count() == 1) return std::move(*value);
    return *value;
  }
  /// The tag of the held type; null when empty.
  [[nodiscard]] TypeTag tag() const { return tag_; }

 private:
  TypeTag tag_ = nullptr;
  std::shared_ptr<void> value_;
};

/// A custom parse function as an argument holds it: the word, and a value or
/// the reason it is refused (as "expected ..." reads after "invalid value 'x' for '--bind <ADDR>': ").
using CustomParse = Result<CustomValue, std::string> (*)(std::string_view word);

namespace detail {
// Wraps the tool's parse function `F`, which gives its own type, as a CustomParse.
template <auto F>
Result<CustomValue, std::string> erased_parse(std::string_view word) {
  auto parsed = F(word);
  if (!parsed) return Unexpected(std::string(std::move(parsed).error()));
  return CustomValue::of(std::move(*parsed));
}
}  // namespace detail

}  // namespace cli
