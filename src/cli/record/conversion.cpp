#include "cli/record/conversion.hpp"

#include <span>
#include <string>

#include "cli/error/catalogue.hpp"

namespace cli::record::detail {

Status missing_field(std::string_view id) {
  const std::string name(id);
  return Unexpected(errors::missing_required_arguments(std::span(&name, 1)));
}

Status missing_subcommand() { return Unexpected(errors::missing_subcommand()); }

Status unknown_subcommand(std::string_view name) { return Unexpected(errors::unknown_subcommand(name)); }

}  // namespace cli::record::detail
