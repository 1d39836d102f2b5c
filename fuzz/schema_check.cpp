/*
 * Walks a schema and a value side by side and explains the first difference found. mismatch()
 * takes the keywords in the order they are written and calls itself for subschemas, members and
 * items, while the whole document goes down unchanged so that a $ref can be looked up from any
 * depth. An empty text means a match; any other text ends the walk, except under oneOf and anyOf,
 * which weigh it against their other options.
 */
#include "schema_check.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "cli/serve/mcp/json_text.hpp"

namespace schema_check {
namespace {

using cli::JsonValue;
using Type = JsonValue::Type;

}  // namespace

// The parts one after another, for messages built inside loops.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

long double number_of(const std::string& literal) { return std::strtold(literal.c_str(), nullptr); }

bool type_matches(std::string_view type, const JsonValue& value) {
  switch (value.type) {
    case Type::Null: return type == "null";
    case Type::Boolean: return type == "boolean";
    case Type::String: return type == "string";
    case Type::Array: return type == "array";
    case Type::Object: return type == "object";
    case Type::Number: {
      if (type == "number") return true;
      // Infinity equals its own floor, so without isfinite() a literal that overflows, such as
      // 1e99999, would pass as an integer. 5.0 equals its floor and is one; 1.5 has the floor 1
      // and is not.
      const long double number = number_of(value.text);
      return type == "integer" && std::isfinite(number) && number == std::floor(number);
    }
  }
  return false;
}

namespace {

// Whatever follows the prefix is one name in $defs: `#/$defs/flag` looks up `flag`, and a further
// slash would be part of the name. Any other form of reference gives nullptr, as a missing
// definition does.
const JsonValue* resolve(const JsonValue& document, const std::string& ref) {
  constexpr std::string_view prefix = "#/$defs/";
  if (!std::string_view(ref).starts_with(prefix)) return nullptr;
  const JsonValue* defs = document.find("$defs");
  return defs != nullptr ? defs->find(std::string_view(ref).substr(prefix.size())) : nullptr;
}

}  // namespace

// `where` is the path to the value, grown at each step down, as in `$.args[2].name`. Every failure
// must return some text, since an empty one reads as a match.
std::string mismatch(const JsonValue& document, const JsonValue& schema, const JsonValue& value,
                     const std::string& where) {
  if (schema.type == Type::Boolean) return schema.boolean ? std::string() : where + ": the schema false";
  if (schema.type != Type::Object) return where + ": a schema that is no object";
  for (const cli::JsonMember& keyword : schema.members) {
    const std::string& key = keyword.name;
    const JsonValue& rule = keyword.value;
    if (key == "$ref") {
      const JsonValue* target = resolve(document, rule.text);
      if (target == nullptr) return where + ": $ref " + rule.text + " names no definition";
      // A match does not end the check: keywords beside the $ref still apply.
      if (std::string why = mismatch(document, *target, value, where); !why.empty()) return why;
    } else if (key == "oneOf") {
      // The options are all tried even after one matches, since a second match breaks the rule
      // too.
      std::size_t matching = 0;
      std::string last;
      for (const JsonValue& option : rule.items) {
        std::string why = mismatch(document, option, value, where);
        if (why.empty()) {
          ++matching;
        } else {
          last = std::move(why);
        }
      }
      if (matching != 1) {
        return where + ": " + std::to_string(matching) + " of oneOf's schemas match" +
               (matching == 0 ? " (the last says: " + last + ")" : std::string());
      }
    } else if (key == "anyOf") {
      bool any = false;
      std::string last;
      for (const JsonValue& option : rule.items) {
        std::string why = mismatch(document, option, value, where);
        if (why.empty()) {
          any = true;
          break;
        }
        last = std::move(why);
      }
      if (!any) {
        std::string message = where;
        message.append(": none of anyOf's schemas match (the last says: ").append(last).append(")");
        return message;
      }
    } else if (key == "type") {
      bool any = rule.type == Type::String && type_matches(rule.text, value);
      // The rule may also be a list of names, of which one has to fit; a string rule has no items,
      // so the loop then does nothing.
      for (const JsonValue& one : rule.items) any = any || type_matches(one.text, value);
      if (!any) return where + ": not of the type " + cli::json_text(rule) + ": " + cli::json_text(value);
    } else if (key == "properties") {
      // Keywords for objects pass over other kinds of value; turning those away is left to `type`.
      if (value.type != Type::Object) continue;
      for (const cli::JsonMember& property : rule.members) {
        const JsonValue* held = value.find(property.name);
        // An absent member is accepted here; `required` is what insists on it.
        if (held == nullptr) continue;
        if (std::string why = mismatch(document, property.value, *held, where + "." + property.name); !why.empty()) {
          return why;
        }
      }
    } else if (key == "required") {
      if (value.type != Type::Object) continue;
      for (const JsonValue& name : rule.items) {
        if (value.find(name.text) == nullptr) return where + ": the required member " + name.text + " is missing";
      }
    } else if (key == "additionalProperties") {
      if (value.type != Type::Object || (rule.type == Type::Boolean && rule.boolean)) continue;
      // Only the `properties` of this same schema object count as declared, not those behind a
      // $ref or oneOf. With the rule false, an extra member `x` fails in the nested call, which
      // gives `$: the member x, which the schema does not declare: $.x: the schema false`.
      const JsonValue* properties = schema.find("properties");
      for (const cli::JsonMember& member : value.members) {
        const bool declared = properties != nullptr && properties->find(member.name) != nullptr;
        if (declared) continue;
        if (std::string why = mismatch(document, rule, member.value, where + "." + member.name); !why.empty()) {
          return joined({where, ": the member ", member.name, ", which the schema does not declare: ", why});
        }
      }
    } else if (key == "items") {
      if (value.type != Type::Array) continue;
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (std::string why = mismatch(document, rule, value.items[i], at); !why.empty()) return why;
      }
    } else if (key == "minimum" || key == "maximum") {
      if (value.type != Type::Number) continue;
      const long double number = number_of(value.text);
      const long double bound = number_of(rule.text);
      // Both bounds are inclusive: with a minimum of 0, the value 0 passes and -1 does not.
      if (key == "minimum" ? number < bound : number > bound) {
        return joined({where, ": ", value.text, " is past the ", key, " ", rule.text});
      }
    } else if (key == "pattern") {
      if (value.type == Type::String && value.text.find('\0') != std::string::npos) {
        return where + ": a NUL, which the pattern refuses";
      }
    } else if (key != "description" && key != "title" && key != "$id" && key != "$schema" && key != "$defs") {
      return joined({where, ": the keyword ", key, ", which this validator does not know"});
    }
  }
  return {};
}

}  // namespace schema_check
