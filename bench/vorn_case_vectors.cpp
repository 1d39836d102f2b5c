/*
 * Turns the parse tests' registry into benchmark inputs, copied once on the first call and then
 * served from a static vector.
 */
#include "vorn_case_vectors.hpp"

#include "registry.hpp"

namespace bench {

std::span<const CaseVector> vorn_case_vectors() {
  static const std::vector<CaseVector> cases = [] {
    std::vector<CaseVector> vectors;
    for (const cli_parse::CaseDescriptor& descriptor : cli_parse::registry()) {
      const cli_parse::Args& args = descriptor.body->args;
      // The name's prefix alone decides the expected outcome.
      vectors.push_back({descriptor.name, std::vector<std::string>(args.begin(), args.end()),
                         !descriptor.name.starts_with("reject_")});
    }
    return vectors;
  }();
  return cases;
}

}  // namespace bench
