/*
 * Builds each text from its parts and lays it out: help and usage are first described as data,
 * then fitted to the options.
 */
#include "cli/describe/help/render.hpp"

namespace cli {

std::string render_help(const Command& command, std::string_view command_path, std::size_t depth,
                        const RenderOptions& options) {
  HelpPage page = describe_help(command, command_path, depth);
  // Done on the page's parts, before layout adds line feeds and styles of its own.
  replace_page_controls(page);
  return layout_help(page, options);
}

std::string render_usage(const Command& command, std::string_view command_path, const RenderOptions& options) {
  return layout_usage(usage_of(command, command_path), options);
}

std::string render_version(const Command& root) {
  std::string text(root.name());
  if (const auto version = root.version()) {
    text += ' ';
    text += *version;
  }
  text += '\n';
  return text;
}

}  // namespace cli
