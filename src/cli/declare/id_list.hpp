#pragma once
/// @file
/// The ids an argument's relation names (conflicts, needs, required unless):
/// several in an array that outlives the command, or one written in place.

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace cli {

/// Argument ids: a view of an array of them, or one id held in place, so that
/// a relation to one argument needs no array of its own
/// (`with_conflicts("bytes")`).
class IdList {
 public:
  /// No ids.
  constexpr IdList() : many_{} {}
  /// The ids in `ids` (an array, std::array, vector or span), which must outlive the list.
  template <class Ids>
  requires std::is_convertible_v<const Ids&, std::span<const std::string_view>>
  constexpr IdList(const Ids& ids) : many_(ids) {}  // NOLINT(google-explicit-constructor)
  /// The one id `id`, a literal.
  template <std::size_t N>
  constexpr IdList(const char (&id)[N]) : one_(id, N - 1), single_(true) {}  // NOLINT(google-explicit-constructor)

  /// The first id.
  [[nodiscard]] constexpr const std::string_view* begin() const { return single_ ? &one_ : many_.data(); }
  /// Past the last id.
  [[nodiscard]] constexpr const std::string_view* end() const { return begin() + size(); }
  /// How many ids it names.
  [[nodiscard]] constexpr std::size_t size() const { return single_ ? 1 : many_.size(); }
  /// Whether it names none.
  [[nodiscard]] constexpr bool empty() const { return size() == 0; }

 private:
  union {
    std::span<const std::string_view> many_;
    std::string_view one_;
  };
  bool single_ = false;
};

}  // namespace cli
