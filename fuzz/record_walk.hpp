#pragma once
// Generic walks over the vorn command records, driven by each record's
// `fields()`: reading every field value in text-form order, and filling
// every field from a source of values. A record added to a variant is
// covered without being named here.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "vorn/model/command_records.hpp"

namespace vorn_fuzz {

// What a reader is shown of one field: its record, id and declared default.
struct FieldView {
  std::string_view record;
  std::string_view id;
  std::optional<std::string_view> default_value;
  char short_name = '\0';
};

template <vorn::Group G, class Reader>
void read_group(const G& group, Reader& reader);

// Calls `reader(view, value)` for every field of `record` in declaration
// order, descending into a group field's record in its place.
template <class Record, class Reader>
void read_record(const Record& record, Reader& reader) {
  auto one = [&](const auto& field) {
    const auto& value = record.*field.member;
    if constexpr (vorn::Group<std::decay_t<decltype(value)>>) {
      read_group(value, reader);
    } else {
      reader(FieldView{Record::info.variant, field.id, field.default_value, field.short_name}, value);
    }
  };
  std::apply([&](const auto&... field) { (one(field), ...); }, Record::fields());
}

template <vorn::Group G, class Reader>
void read_group(const G& group, Reader& reader) {
  std::visit([&](const auto& record) { read_record(record, reader); }, group.value);
}

// Every text a record holds, in the order its text form prints them: texts,
// present optional texts, list items and paths (as bytes).
inline std::vector<std::string> texts_of(const vorn::Commands& commands) {
  std::vector<std::string> texts;
  auto reader = [&](const FieldView&, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>) {
      texts.push_back(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      if (value) texts.push_back(*value);
    } else if constexpr (std::is_same_v<T, std::optional<std::filesystem::path>>) {
      if (value) texts.push_back(value->native());
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      texts.insert(texts.end(), value.begin(), value.end());
    }
  };
  read_group(commands, reader);
  return texts;
}

// The variant name of the record a group holds.
template <vorn::Group G>
std::string_view variant_name(const G& group) {
  return std::visit([](const auto& record) { return std::decay_t<decltype(record)>::info.variant; }, group.value);
}

// Builds alternative `index % alternatives` of a record variant, each field
// filled by `source.make<T>()` (which receives a group field too).
template <class Variant, class Source>
Variant make_variant(std::size_t index, Source& source) {
  constexpr std::size_t count = std::variant_size_v<Variant>;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    Variant result;
    auto build = [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
      if (index % count != N) return false;
      using Record = std::variant_alternative_t<N, Variant>;
      Record record{};
      std::apply(
          [&](const auto&... field) {
            ((record.*field.member = source.template make<std::decay_t<decltype(record.*field.member)>>()), ...);
          },
          Record::fields());
      result = std::move(record);
      return true;
    };
    static_cast<void>((build(std::integral_constant<std::size_t, I>{}) || ...));
    return result;
  }
  (std::make_index_sequence<count>{});
}

}  // namespace vorn_fuzz
