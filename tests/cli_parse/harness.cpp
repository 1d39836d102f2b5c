#include "harness.hpp"

#include <gtest/gtest.h>

#include <string>

#include "command_line.hpp"
#include "registry.hpp"

namespace cli_parse {
namespace {

class RegisteredCase : public testing::Test {
 public:
  explicit RegisteredCase(const Case& body) : body_(body) {}
  void TestBody() override { body_.run(); }

 private:
  // Only a reference is kept, so the case must outlive the test, which RUN_ALL_TESTS creates after
  // register_cases has returned.
  const Case& body_;
};

}  // namespace

void register_cases(std::span<const std::string_view> name_words) {
  for (const CaseDescriptor& descriptor : registry()) {
    if (!is_selected(descriptor.name, name_words)) continue;
    const Case& body = *descriptor.body;
    testing::RegisterTest(suite_name, std::string(descriptor.name).c_str(), nullptr, nullptr, body.label.file,
                          body.label.line, [&body]() -> testing::Test* { return new RegisteredCase(body); });
  }
}

}  // namespace cli_parse
