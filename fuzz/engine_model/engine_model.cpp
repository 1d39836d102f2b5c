#include "engine_model/engine_model.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace engine_model {

namespace {

using cli::ErrorKind;

// Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t low = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      low = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    std::uint32_t code = lead & (0xFFU >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) return false;
      code = (code << 6) | (next & 0x3FU);
    }
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The word as a value of `arg`, written canonically, or why it is refused.
std::optional<ErrorKind> value_of(const ArgSpec& arg, std::string_view word, std::string& out) {
  switch (arg.kind) {
    case Kind::Text:
      if (!valid_utf8(word)) return ErrorKind::InvalidUtf8;
      out = word;
      return std::nullopt;
    case Kind::Path:
      if (word.empty()) return ErrorKind::InvalidValue;
      out = word;
      return std::nullopt;
    case Kind::U64:
    case Kind::U32: {
      std::string_view digits = word;
      if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
      if (digits.empty()) return ErrorKind::InvalidValue;
      const std::uint64_t largest =
          arg.kind == Kind::U32 ? std::numeric_limits<std::uint32_t>::max() : std::numeric_limits<std::uint64_t>::max();
      std::uint64_t value = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') return ErrorKind::InvalidValue;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (largest - digit) / 10) return ErrorKind::InvalidValue;
        value = value * 10 + digit;
      }
      out = std::to_string(value);
      return std::nullopt;
    }
    case Kind::Flag: out = "true"; return std::nullopt;
  }
  return std::nullopt;
}

bool looks_like_option(std::string_view word) { return word.size() >= 2 && word.front() == '-'; }

struct Level {
  const CommandSpec* command = nullptr;
  std::vector<std::string> given{};  // ids, in the order given
  std::size_t positionals_filled = 0;
  const ArgSpec* open_list = nullptr;
  bool options_ended = false;
  bool has_words = false;
  std::vector<std::pair<std::string, std::vector<std::string>>> values{};

  [[nodiscard]] bool is_given(const std::string& id) const {
    return std::find(given.begin(), given.end(), id) != given.end();
  }
  [[nodiscard]] const ArgSpec* next_positional() const {
    std::size_t rank = 0;
    for (const ArgSpec& arg : command->args) {
      if (arg.positional() && rank++ == positionals_filled) return &arg;
    }
    return nullptr;
  }
  void append(const std::string& id, std::string value) {
    for (auto& [known, list] : values) {
      if (known == id) {
        list.push_back(std::move(value));
        return;
      }
    }
    values.emplace_back(id, std::vector<std::string>{std::move(value)});
  }
};

using Stop = std::optional<ErrorKind>;

class Reading {
 public:
  Reading(const CommandSpec& root, std::span<const std::string> words) : root_(root), words_(words) {
    levels_.push_back(Level{.command = &root});
  }

  Prediction run() {
    for (at_ = 1; at_ < words_.size(); ++at_) {
      if (Stop stop = read(words_[at_])) return {stop, {}};
    }
    for (std::size_t d = 0; d < levels_.size(); ++d) {
      if (Stop stop = finish(d)) return {stop, {}};
    }
    Prediction out;
    for (Level& level : levels_) {
      LevelValues values{level.command->name, {}};
      for (const ArgSpec& arg : level.command->args) {
        std::vector<std::string> list;
        for (auto& [id, given] : level.values) {
          if (id == arg.id) list = given;
        }
        values.values.emplace_back(arg.id, std::move(list));
      }
      out.levels.push_back(std::move(values));
    }
    return out;
  }

 private:
  Level& level() { return levels_.back(); }
  const CommandSpec& command() { return *level().command; }
  [[nodiscard]] bool version_here() const { return levels_.size() == 1 && root_.version.has_value(); }

  Stop read(const std::string& word) {
    level().has_words = true;
    if (level().open_list != nullptr) return add(*level().open_list, word);
    if (!level().options_ended) {
      if (word == "--") {
        level().options_ended = true;
        return std::nullopt;
      }
      if (word.size() > 2 && word.starts_with("--")) return read_long(std::string_view(word).substr(2));
      if (word.size() >= 2 && word[0] == '-') return read_short(word);
      if (!command().subcommands.empty()) {
        if (const CommandSpec* sub = command().find_subcommand(word)) {
          levels_.push_back(Level{.command = sub});
          return std::nullopt;
        }
        if (word == "help") return read_help_chain();
        if (level().next_positional() == nullptr) return ErrorKind::UnknownSubcommand;
      }
    }
    const ArgSpec* arg = level().next_positional();
    if (arg == nullptr) return ErrorKind::UnexpectedValue;
    if (Stop stop = add(*arg, word)) return stop;
    level().given.push_back(arg->id);
    if (arg->trailing) {
      level().open_list = arg;
    } else {
      ++level().positionals_filled;
    }
    return std::nullopt;
  }

  Stop read_long(std::string_view body) {
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    std::optional<std::string_view> attached;
    if (eq != std::string_view::npos) attached = body.substr(eq + 1);
    if (const ArgSpec* arg = name.empty() ? nullptr : command().find_long(name)) return read_named(*arg, attached);
    const bool help = name == "help";
    if (help || (name == "version" && version_here())) {
      if (attached) return ErrorKind::UnexpectedValue;
      return help ? ErrorKind::DisplayHelp : ErrorKind::DisplayVersion;
    }
    return ErrorKind::UnknownArgument;
  }

  Stop read_short(std::string_view word) {
    for (std::size_t at = 1; at < word.size(); ++at) {
      const ArgSpec* arg = command().find_short(word[at]);
      if (arg == nullptr) {
        if (word[at] == 'h') return ErrorKind::DisplayHelp;
        if (word[at] == 'V' && version_here()) return ErrorKind::DisplayVersion;
        return ErrorKind::UnknownArgument;
      }
      if (arg->kind == Kind::Flag) {
        if (Stop stop = read_named(*arg, std::nullopt)) return stop;
        continue;
      }
      std::string_view rest = word.substr(at + 1);
      std::optional<std::string_view> attached;
      if (rest.starts_with('=')) {
        attached = rest.substr(1);
      } else if (!rest.empty()) {
        attached = rest;
      }
      return read_named(*arg, attached);
    }
    return std::nullopt;
  }

  Stop read_named(const ArgSpec& arg, std::optional<std::string_view> attached) {
    if (level().is_given(arg.id)) return ErrorKind::ArgumentConflict;
    if (arg.kind == Kind::Flag) {
      if (attached) return ErrorKind::UnexpectedValue;
      level().given.push_back(arg.id);
      level().append(arg.id, "true");
      return std::nullopt;
    }
    std::string_view value;
    if (attached) {
      value = *attached;
    } else if (at_ + 1 < words_.size() && !looks_like_option(words_[at_ + 1])) {
      value = words_[++at_];
    } else {
      return ErrorKind::InvalidValue;
    }
    level().given.push_back(arg.id);
    return add(arg, value);
  }

  Stop read_help_chain() {
    const CommandSpec* target = &command();
    for (std::size_t n = at_ + 1; n < words_.size(); ++n) {
      const std::string& word = words_[n];
      if (word == "--help" || word == "-h") return ErrorKind::DisplayHelp;
      const CommandSpec* sub = target->find_subcommand(word);
      if (sub == nullptr && word == "help" && !target->subcommands.empty()) continue;
      if (sub == nullptr) return ErrorKind::UnknownSubcommand;
      target = sub;
    }
    return ErrorKind::DisplayHelp;
  }

  Stop add(const ArgSpec& arg, std::string_view word) {
    std::string value;
    if (Stop stop = value_of(arg, word, value)) return stop;
    level().append(arg.id, std::move(value));
    return std::nullopt;
  }

  Stop finish(std::size_t d) {
    Level& lvl = levels_[d];
    const CommandSpec& cmd = *lvl.command;
    if (cmd.arg_required_else_help && !lvl.has_words) return ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
    for (const ArgSpec& arg : cmd.args) {
      if (!lvl.is_given(arg.id)) continue;
      for (const std::string& other : arg.conflicts) {
        if (lvl.is_given(other)) return ErrorKind::ArgumentConflict;
      }
    }
    for (const GroupSpec& group : cmd.groups) {
      const auto given = std::count_if(group.members.begin(), group.members.end(),
                                       [&](const std::string& id) { return lvl.is_given(id); });
      if (!group.multiple && given > 1) return ErrorKind::ArgumentConflict;
    }
    for (const ArgSpec& arg : cmd.args) {
      if (arg.required && !lvl.is_given(arg.id)) return ErrorKind::MissingRequiredArgument;
    }
    for (const GroupSpec& group : cmd.groups) {
      const bool any = std::any_of(group.members.begin(), group.members.end(),
                                   [&](const std::string& id) { return lvl.is_given(id); });
      if (group.required && !any) return ErrorKind::MissingRequiredArgument;
    }
    if (!cmd.subcommands.empty() && d + 1 == levels_.size() && cmd.subcommand_required) {
      return ErrorKind::MissingSubcommand;
    }
    for (const ArgSpec& arg : cmd.args) {
      if (lvl.is_given(arg.id)) continue;
      if (arg.kind == Kind::Flag) {
        lvl.append(arg.id, "false");
      } else if (arg.default_value) {
        std::string value;
        if (Stop stop = value_of(arg, *arg.default_value, value)) return stop;
        lvl.append(arg.id, std::move(value));
      }
    }
    return std::nullopt;
  }

  const CommandSpec& root_;
  std::span<const std::string> words_;
  std::vector<Level> levels_;
  std::size_t at_ = 0;
};

}  // namespace

Prediction predict(const CommandSpec& root, std::span<const std::string> words) { return Reading(root, words).run(); }

}  // namespace engine_model
