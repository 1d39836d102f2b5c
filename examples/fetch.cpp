// fetch: a toy downloader. The fourth example: after crate, it adds records,
// the other way to declare a tool: one struct per subcommand, a std::variant
// for the choice of subcommand, and the parse fills them (no string id is read
// back by hand); the record is also its JSON form. It parses its command line
// and prints what it would do, one line of the values it read.
//
//   fetch [-v...] [--color | --no-color] <COMMAND>    both global: also after the subcommand
//     get [OPTIONS] <URL>...     -r N (0 to 10), -t SECONDS, -X METHOD, -H LINE..., --tag TAG[,TAG]...,
//                                -o FILE, --resume (needs --output)
//     serve [OPTIONS]            -p PORT (1 to 65535), --bind ADDR (IPv4), --offset N (may be negative)
//     download                   the old name of get: still read, with a warning
//   a config file (FETCH_CONFIG, or ~/.config/fetch/config.toml) may set every option and flag
//
// cli::run_tool serves everything around the tool's own work: completion
// (FETCH_COMPLETE=bash fetch), the JSON modes (FETCH_DESCRIBE=json or tools,
// FETCH_OUTPUT=json for the record as JSON, FETCH_CALL=json for a tool call
// on standard input), an MCP server (FETCH_MCP=stdio), help, the version,
// errors and their exit status.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/cli.hpp"

namespace {

using cli::record::field;
using cli::record::subcommand;

// The tool's own value type, with its own parse function: `--bind 10.0.0.1`
// is read into one, never handed over as text.
struct Ipv4 {
  std::array<std::uint8_t, 4> octets{};
};

// What follows "invalid value 'x' for '--bind <ADDR>': " when a word is refused.
cli::Unexpected<std::string> not_an_address() {
  return cli::Unexpected(std::string("expected an IPv4 address such as 10.0.0.1"));
}

// Four decimal numbers from 0 to 255 joined by dots, without leading zeros.
cli::Result<Ipv4, std::string> parse_ipv4(std::string_view word) {
  Ipv4 address;
  const char* at = word.data();
  const char* const end = word.data() + word.size();
  for (std::size_t i = 0; i < address.octets.size(); ++i) {
    if (i > 0 && (at == end || *at++ != '.')) return not_an_address();
    unsigned octet = 0;
    const auto [next, status] = std::from_chars(at, end, octet);
    const bool leading_zero = next - at > 1 && *at == '0';
    if (status != std::errc() || next - at > 3 || leading_zero || octet > 255) return not_an_address();
    address.octets[i] = static_cast<std::uint8_t>(octet);
    at = next;
  }
  if (at != end) return not_an_address();
  return address;
}

std::string dotted(const Ipv4& address) {
  std::string text;
  for (const std::uint8_t octet : address.octets) {
    if (!text.empty()) text += '.';
    text += std::to_string(octet);
  }
  return text;
}

}  // namespace

// The row of the records layer's type table for Ipv4: its parse function, and
// how the JSON record and its schema show it.
// [fetch-value-form]
template <>
struct cli::record::ValueForm<Ipv4> {
  static constexpr bool bytes = false;
  static cli::Result<Ipv4, std::string> parse(std::string_view word) { return parse_ipv4(word); }
  static void write(cli::JsonWriter& out, std::string_view id, const Ipv4& value) { out.key(id).string(dotted(value)); }
  static void schema(cli::JsonWriter& out, bool nullable, const cli::Arg& /*arg*/) {
    cli::record::schema_type(out, "string", nullable);
    out.key("pattern").string(
        R"(^((25[0-5]|2[0-4][0-9]|1[0-9]{2}|[1-9]?[0-9])\.){3}(25[0-5]|2[0-4][0-9]|1[0-9]{2}|[1-9]?[0-9])$)");
  }
};
// [fetch-value-form]

namespace {

constexpr cli::Choice methods[] = {
    {"GET", "Download the body"}, {"HEAD", "Only the headers"}, {"POST", ""}, {"PUT", ""}, {"DELETE", ""}};
// [fetch-deprecation]
// `fetch download` was the old name of `fetch get`: still read, with a warning.
constexpr std::string_view get_aliases[] = {"download"};
constexpr cli::Deprecation get_deprecations[] = {cli::Deprecation::alias("download", "use 'fetch get'")};
// [fetch-deprecation]

// [fetch-get]
struct Get {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Get">(
      {.about = "Download one or more URLs", .aliases = get_aliases, .deprecations = get_deprecations});
  std::vector<std::string> url;
  std::int32_t retries = 3;
  double timeout = 30;
  std::string method = "GET";
  std::vector<std::string> header;
  std::vector<std::string> tag;
  std::optional<std::filesystem::path> output;
  bool resume = false;
  static constexpr auto fields() {
    return std::tuple{
        field<"url">(&Get::url).with_list().with_required().with_help("What to download"),
        field<"retries">(&Get::retries)
            .named()
            .with_short('r')
            .with_value_name("N")
            .with_range(0, 10)
            .with_default("3")
            .with_env("FETCH_RETRIES")
            .with_help("Attempts after the first"),
        field<"timeout">(&Get::timeout)
            .named()
            .with_short('t')
            .with_value_name("SECONDS")
            .with_default("30")
            .with_help("Give up after this long"),
        field<"method">(&Get::method)
            .named()
            .with_short('X')
            .with_choices(methods)
            .with_default("GET")
            .with_help("The request method"),
        field<"header">(&Get::header).named().with_short('H').with_value_name("LINE").with_help("A header to send"),
        field<"tag">(&Get::tag).named().with_collect(',').with_help("Labels for the download"),
        field<"output">(&Get::output).named().with_short('o').with_value_name("FILE").with_help("Write it there"),
        field<"resume">(&Get::resume).with_needs("output").with_help("Go on from a partial download"),
    };
  }
};
// [fetch-get]

struct Serve {
  static constexpr cli::record::SubcommandInfo info = subcommand<"Serve">({.about = "Serve what was downloaded"});
  std::uint32_t port = 8080;
  std::optional<Ipv4> bind;
  std::optional<std::int64_t> offset;
  static constexpr auto fields() {
    return std::tuple{
        field<"port">(&Serve::port)
            .named()
            .with_short('p')
            .with_range(1, 65535)
            .with_default("8080")
            .with_help("The port to listen on"),
        field<"bind">(&Serve::bind).named().with_value_name("ADDR").with_help("The address to listen on"),
        field<"offset">(&Serve::offset).named().with_value_name("N").with_help("Shift every byte range by N"),
    };
  }
};

// [fetch-config-files]
// Settings fetch reads from a config file, below the command line and the
// environment: the file FETCH_CONFIG names, else config.toml in the user's
// config folder (~/.config/fetch/). Its tables are the subcommands:
//   [get]
//   retries = 5
//   timeout = 2.5
//   header = ["Accept: text/html"]
constexpr cli::ConfigFiles config_files{.env = "FETCH_CONFIG", .user_file = "config.toml"};
// [fetch-config-files]

// [fetch-root]
struct Fetch {
  static constexpr cli::record::RootText tool{.record = "Fetch",
                                              .name = "fetch",
                                              .about = "A toy downloader",
                                              .version = "0.1.0",
                                              .config_files = &config_files};
  std::uint64_t verbose = 0;
  bool color = true;
  std::variant<Get, Serve> command;
  static constexpr auto fields() {
    return std::tuple{
        field<"verbose">(&Fetch::verbose)
            .counter()
            .with_short('v')
            .with_global()
            .with_help("Say more (-vv: more still)"),
        field<"color">(&Fetch::color).with_negation().with_default("true").with_global().with_help("Colour the output"),
        field<"command">(&Fetch::command),
    };
  }
};
// [fetch-root]

// Every word the user typed is shown quoted and escaped, as the engine's own
// messages show them.
std::string words(const std::vector<std::string>& list) {
  std::string out = "[";
  for (const std::string& word : list) {
    if (out.size() > 1) out += ", ";
    out += cli::quoted(word);
  }
  return out + "]";
}

std::string yes_no(bool on) { return on ? "true" : "false"; }

// The shortest text that reads back as the same number: 30, 2.5, 1e-06.
std::string shortest(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string describe(const Get& get) {
  return "get url=" + words(get.url) + " retries=" + std::to_string(get.retries) + " timeout=" + shortest(get.timeout) +
         " method=" + get.method + " header=" + words(get.header) + " tag=" + words(get.tag) +
         " output=" + (get.output ? cli::quoted(get.output->string()) : std::string("none")) +
         " resume=" + yes_no(get.resume);
}

std::string describe(const Serve& serve) {
  return "serve port=" + std::to_string(serve.port) + " bind=" + (serve.bind ? dotted(*serve.bind) : "none") +
         " offset=" + (serve.offset ? std::to_string(*serve.offset) : "none");
}

// The handler: the record, as one line. Nothing is read by a string id.
// [fetch-handler]
int print_record(Fetch& fetch, cli::ToolOutput& output) {
  const std::string command = std::visit([](const auto& record) { return describe(record); }, fetch.command);
  output.print(command + " verbose=" + std::to_string(fetch.verbose) + " color=" + yes_no(fetch.color) + "\n");
  return 0;
}
// [fetch-handler]

constexpr cli::record::SchemaText record_text{
    .id = "https://fetch.invalid/record.schema.json",
    .title = "fetch record",
    .description = "What fetch parsed, as FETCH_OUTPUT=json prints it",
};

}  // namespace

// [fetch-main]
int main(int argc, char** argv) {
  return cli::run_tool<cli::record::Layer<Fetch, record_text>>(print_record, argc, argv);
}
// [fetch-main]
