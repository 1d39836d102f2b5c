// Fuzz target: the text form of arbitrary command records.
//
// The first byte picks the Commands variant (and, for Live, a later byte the
// live variant); the rest fills every field through the records' own field
// lists: texts from byte runs (invalid UTF-8, NUL and controls included),
// numbers from bytes, booleans, optionals present or not, lists of any
// length. Both modes must keep their layout and carry every text intact.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "record_walk.hpp"
#include "text_checks.hpp"
#include "utf8.hpp"
#include "vorn/model/text_form.hpp"

namespace {

constexpr std::size_t max_text_bytes = 64;
constexpr std::size_t max_list_items = 8;

// Hands out field values of every kind a record holds, drawn from the input.
class ValueSource {
 public:
  explicit ValueSource(FuzzedDataProvider& input) : input_(input) {}

  template <class T>
  T make() {
    if constexpr (std::is_same_v<T, std::string>) {
      return input_.ConsumeRandomLengthString(max_text_bytes);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
      return std::filesystem::path(make<std::string>());
    } else if constexpr (std::is_same_v<T, bool>) {
      return input_.ConsumeBool();
    } else if constexpr (std::is_integral_v<T>) {
      return input_.ConsumeIntegral<T>();
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      std::vector<std::string> items(input_.ConsumeIntegralInRange<std::size_t>(0, max_list_items));
      for (auto& item : items) item = make<std::string>();
      return items;
    } else if constexpr (vorn::Group<T>) {
      return T{vorn_fuzz::make_variant<typename T::Variant>(input_.ConsumeIntegral<std::uint8_t>(), *this)};
    } else {
      static_assert(std::is_same_v<T, std::optional<typename T::value_type>>, "a field kind this source cannot make");
      if (!input_.ConsumeBool()) return std::nullopt;
      return make<typename T::value_type>();
    }
  }

 private:
  FuzzedDataProvider& input_;
};

[[noreturn]] void broken(const std::string& property, const std::string& text) {
  std::fprintf(stderr, "\nvorn fuzz_text_form: property broken: %s\ntext: %s\n", property.c_str(), text.c_str());
  std::abort();
}

template <class Variant>
bool has_fields(const Variant& value) {
  return std::visit(
      [](const auto& record) { return std::tuple_size_v<decltype(std::decay_t<decltype(record)>::fields())> > 0; },
      value);
}

// How the plain text must begin: `Name` alone for a record without fields,
// `Name { ` otherwise, followed by `field: Inner` where the record leads to
// a group.
template <vorn::Group G>
std::string expected_opening(const G& group) {
  return std::visit(
      [](const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        std::string opening(Record::info.variant);
        if constexpr (std::tuple_size_v < decltype(Record::fields()) >> 0) {
          opening += " { ";
          if constexpr (vorn::GroupEntry<Record>) {
            const auto& field = std::get<0>(vorn::fields_of<Record>);
            opening += field.id;
            opening += ": ";
            opening += expected_opening(record.*field.member);
          }
        }
        return opening;
      },
      group.value);
}

void check_plain(const vorn::Commands& command, const std::vector<std::string>& texts) {
  const std::string plain = vorn::debug_text(command);
  if (std::string problem = vorn_fuzz::layout_problem(plain, false); !problem.empty()) broken(problem, plain);
  const std::string opening = expected_opening(command);
  if (!plain.starts_with(opening)) broken("does not start with '" + opening + "'", plain);
  if (has_fields(command.value) ? !plain.ends_with(" }") : plain != opening) broken("wrong ending", plain);
  if (!vorn_fuzz::is_strict_utf8(plain)) broken("plain text is not UTF-8", plain);
  if (vorn_fuzz::quoted_texts(plain) != texts) broken("the quoted texts are not the record's texts", plain);
}

void check_pretty(const vorn::Commands& command, const std::vector<std::string>& texts) {
  const std::string pretty = vorn::debug_text(command, true);
  if (std::string problem = vorn_fuzz::layout_problem(pretty, true); !problem.empty()) broken(problem, pretty);
  std::string first_line(vorn_fuzz::variant_name(command));
  if (has_fields(command.value)) first_line += " {";
  if (pretty.substr(0, pretty.find('\n')) != first_line) broken("first line is not '" + first_line + "'", pretty);
  if (!vorn_fuzz::is_strict_utf8(pretty)) broken("pretty text is not UTF-8", pretty);
  if (vorn_fuzz::quoted_texts(pretty) != texts) broken("the quoted texts are not the record's texts", pretty);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  FuzzedDataProvider input(data + 1, size - 1);
  ValueSource source(input);
  const vorn::Commands command{vorn_fuzz::make_variant<vorn::Commands::Variant>(data[0], source)};
  const std::vector<std::string> texts = vorn_fuzz::texts_of(command);
  check_plain(command, texts);
  check_pretty(command, texts);
  return 0;
}
