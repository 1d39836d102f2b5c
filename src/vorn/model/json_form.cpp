#include "vorn/model/json_form.hpp"

#include <string>

#include "cli/record/json_record.hpp"

namespace vorn {

std::string json_text(const Cli& cli) { return cli::record::record_json(cli); }

}  // namespace vorn
