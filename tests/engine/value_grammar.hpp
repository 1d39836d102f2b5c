#pragma once
// A small grammar of the engine tests that uses every value rule: signed and
// floating-point kinds, ranges, possible values with and without help lines,
// a custom value type, and negative numbers as values.

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/base/types/result.hpp"
#include "cli/declare/arg.hpp"
#include "cli/declare/command.hpp"

namespace net {

// The custom type: an IPv4 address, parsed by the tool's own function.
struct Ipv4 {
  std::array<std::uint8_t, 4> octets{};
  bool operator==(const Ipv4&) const = default;
};

inline cli::Result<Ipv4, std::string> parse_ipv4(std::string_view word) {
  Ipv4 address;
  std::size_t at = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at >= word.size() || word[at] != '.') break;
      ++at;
    }
    unsigned octet = 0;
    const char* begin = word.data() + at;
    const auto [end, status] = std::from_chars(begin, word.data() + word.size(), octet);
    if (status != std::errc() || end == begin || end - begin > 3 || octet > 255) {
      return cli::Unexpected(std::string("expected an IPv4 address such as 10.0.0.1"));
    }
    address.octets[i] = static_cast<std::uint8_t>(octet);
    at = static_cast<std::size_t>(end - word.data());
    if (i == 3 && at == word.size()) return address;
  }
  return cli::Unexpected(std::string("expected an IPv4 address such as 10.0.0.1"));
}

inline constexpr cli::Choice methods[] = {{"GET", ""}, {"HEAD", ""}, {"POST", ""}, {"PUT", ""}, {"DELETE", ""}};
inline constexpr cli::Choice formats[] = {{"json", "One JSON document"}, {"text", "Lines for people"}, {"csv", ""}};

// net [-l|--level N (i32, -5 to 5)] <COMMAND>
//   get <URL> [-r|--retries N (i32, 0 to 10, default 3)] [-t|--timeout SECONDS (f64, at least 0.5, default 30)]
//       [-X|--method METHOD (GET|HEAD|POST|PUT|DELETE, default GET)] [--format FORMAT (json|text|csv, with help)]
//       [-m|--message TEXT] [--limit N (u32)]
//   serve [MODE (fast|safe)] [-p|--port PORT (u32, 1 to 65535, default 8080)] [--bind ADDR (Ipv4)]
//         [--offset N (i64)] [--scale F (f64, -1 to 1)] [--id N (u64, at most 1000)]
inline cli::Command grammar() {
  using cli::Arg;
  using cli::ValueKind;
  cli::Command root("net");
  root.with_about("A toy downloader for value tests").with_subcommand_required();
  root.add_arg(
      Arg::option("level", "N").with_short('l').with_kind(ValueKind::I32).with_range(-5, 5).with_help("Log level"));

  cli::Command& get = root.add_subcommand("get");
  get.with_about("Fetch a URL");
  get.add_arg(Arg::positional("url", "URL").with_required().with_help("What to fetch"));
  // [value-range]
  get.add_arg(Arg::option("retries", "N")
                  .with_short('r')
                  .with_kind(ValueKind::I32)
                  .with_range(0, 10)
                  .with_default("3")
                  .with_help("Attempts after the first"));
  // [value-range]
  get.add_arg(Arg::option("timeout", "SECONDS")
                  .with_short('t')
                  .with_kind(ValueKind::F64)
                  .with_min(0.5)
                  .with_default("30")
                  .with_help("Give up after this long"));
  get.add_arg(Arg::option("method", "METHOD")
                  .with_short('X')
                  .with_choices(methods)
                  .with_default("GET")
                  .with_help("The request method"));
  get.add_arg(Arg::option("format", "FORMAT").with_choices(formats).with_help("How to print the answer"));
  get.add_arg(Arg::option("message", "TEXT").with_short('m'));
  get.add_arg(Arg::option("limit", "N").with_kind(ValueKind::U32));

  static constexpr cli::Choice modes[] = {{"fast", ""}, {"safe", ""}};
  cli::Command& serve = root.add_subcommand("serve");
  serve.with_about("Serve files");
  serve.add_arg(Arg::positional("mode", "MODE").with_choices(modes));
  serve.add_arg(Arg::option("port", "PORT")
                    .with_short('p')
                    .with_kind(ValueKind::U32)
                    .with_range(1, 65535)
                    .with_default("8080")
                    .with_help("Port to listen on"));
  // [value-custom]
  serve.add_arg(Arg::option("bind", "ADDR").with_parser<parse_ipv4>().with_help("Address to listen on"));
  // [value-custom]
  serve.add_arg(Arg::option("offset", "N").with_kind(ValueKind::I64).with_help("Shift every index"));
  serve.add_arg(Arg::option("scale", "F").with_kind(ValueKind::F64).with_range(-1, 1));
  serve.add_arg(Arg::option("id", "N").with_kind(ValueKind::U64).with_max(1000));
  return root;
}

}  // namespace net
