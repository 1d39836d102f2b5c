#!/usr/bin/env python3
"""Draws tool calls from every tool's parameter schema, valid and near-valid,
and checks that python3-jsonschema's verdict on a call's arguments equals the
parser's (call_verdicts: the call read as VORN_CALL=json reads it, then the
parse) on every one; that a refusal has a documented kind; and that a
refusal for a parameter's value names that parameter.

    check_call_agreement.py CALL_VERDICTS_PROGRAM [GRAMMAR]

GRAMMAR, handed to the program, names a test grammar of its own in place of
vorn's (call_verdicts fleet: globals two levels above a tool).

Numbers are read exactly (an exponent or a fraction as a Decimal), as JSON
Schema means them: Python's float would round 18446744073709551615.0 to 2**64.
The calls are drawn from a fixed seed, so every run checks the same ones.
"""
import decimal
import json
import random
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("python3-jsonschema is not installed (scripts/test installs it)")

KINDS = {"unknown_subcommand", "unknown_argument", "invalid_value", "invalid_utf8", "missing_required_argument",
         "missing_subcommand", "argument_conflict", "unexpected_value", "invalid_call"}


class Raw:
    """A number literal written as it stands ("1e3", "-0", "5.0")."""

    def __init__(self, text):
        self.text = text


def dump(value):
    """JSON text of `value`, Raw literals as written, strings ASCII-escaped
    (so a lone surrogate is written "\\ud800" and NUL "\\u0000")."""
    if isinstance(value, Raw):
        return value.text
    if isinstance(value, dict):
        return "{" + ",".join(json.dumps(k) + ":" + dump(v) for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ",".join(dump(v) for v in value) + "]"
    return json.dumps(value)


def exact(text):
    """A document with every number exact: integers as int, others as Decimal."""
    return json.loads(text, parse_float=decimal.Decimal)


def is_integer(checker, instance):
    if isinstance(instance, bool):
        return False
    if isinstance(instance, int):
        return True
    return isinstance(instance, decimal.Decimal) and instance.is_finite() and instance == instance.to_integral_value()


Validator = jsonschema.validators.extend(
    jsonschema.Draft202012Validator,
    type_checker=jsonschema.Draft202012Validator.TYPE_CHECKER.redefine("integer", is_integer))

NUMBERS = ["0", "5", "5.0", "-0", "-0.0", "0e99999", "1e3", "1E3", "1e+3", "1000e-3", "10e-1", "1.5", "-1", "-1e2",
           "1e-1", "1e19", "1e20", "1e400", "1e-400", "18446744073709551615", "18446744073709551615.0",
           "18446744073709551616", "1844674407370955161.5e1", "4294967295", "4294967295.0", "4294967296",
           "42949672950e-1", "0.5e1"]
STRINGS = ["", "x", "-x", "--", "=", " a b ", "\n", "\u00e9\U0001F600", "\u0000", "a\u0000b", "\ud800", "x\udc00",
           "\udbff\udfff", "\ud83d\ude00"]
OTHERS = [None, True, False, [], {}, [None], [1], ["x"], ["", "y"], ["\u0000"], ["-a", "\ud800"], {"a": 1}]


def awkward_values():
    return [Raw(n) for n in NUMBERS] + STRINGS + OTHERS


def type_of(parameter):
    declared = parameter["type"]
    return declared[0] if isinstance(declared, list) else declared


def valid_value(parameter, rng):
    kind = type_of(parameter)
    if "enum" in parameter:
        return rng.choice(parameter["enum"])
    if kind == "boolean":
        return rng.choice([True, False])
    if kind == "integer":
        negative = [parameter["minimum"], -3] if parameter["minimum"] < 0 else []
        return rng.choice([0, 1, 5, 500, Raw("5.0"), Raw("1e3"), parameter["maximum"]] + negative)
    if kind == "number":
        return rng.choice([0, 7, -2.5, Raw("-1e2")])
    items = parameter.get("items", {})
    if kind == "array" and ("enum" in items or items.get("type") != "string"):
        return [valid_value(items, rng) for _ in range(rng.randint(0, 3))]
    text = rng.choice(["x", "-x", "bob", "a b", "=", "\u00e9"])
    return rng.sample([text, "y", "--", "-z"], rng.randint(0, 3)) if kind == "array" else text


def draw_valid(properties, required, rng):
    arguments = {}
    for name, parameter in properties.items():
        if name in required or rng.random() < 0.5:
            arguments[name] = valid_value(parameter, rng)
    return arguments


def near_misses(name):
    """Member names a caller might write for `name`, and ones that name nothing."""
    return {name.replace("_", "-"), name.upper(), name + "s"} - {name}


def envelope(tool, arguments, rng):
    """A call as some framework writes it: "tool" or "name", the arguments as
    an object or as a string holding one, and sometimes an "id" beside."""
    text = dump(arguments)
    call = {rng.choice(["tool", "name"]): tool}
    if rng.random() < 0.3:
        call["id"] = rng.randint(1, 99)
    call["arguments"] = text if rng.random() < 0.3 else Raw(text)
    if isinstance(call["arguments"], str):
        return "{" + ",".join(json.dumps(k) + ":" + (json.dumps(v)) for k, v in call.items()) + "}"
    return dump(call)


def draw(tools):
    """(tool, arguments text, call text, the parameter a mutation is about or None)."""
    rng = random.Random(2026)
    cases = []
    for tool in tools:
        schema = tool["parameters"]
        properties, required = schema["properties"], set(schema["required"])
        for _ in range(20):
            arguments = draw_valid(properties, required, rng)
            cases.append((tool, arguments, None))
        for name in properties:
            for value in awkward_values():
                arguments = draw_valid(properties, required, rng)
                arguments[name] = value
                cases.append((tool, arguments, name))
            base = draw_valid(properties, required, rng)
            base.pop(name, None)
            cases.append((tool, base, None))  # left out, required or not
            for member in near_misses(name):
                arguments = draw_valid(properties, required, rng)
                arguments[member] = valid_value(properties[name], rng)
                cases.append((tool, arguments, member))
    return [(tool, dump(arguments), envelope(tool["name"], arguments, rng), about)
            for tool, arguments, about in cases]


def conflicting(tool, name):
    """The parameters that the tool's schema says may not be given with `name`."""
    others = set()
    for rule in tool["parameters"].get("allOf", []):
        pair = rule.get("not", {}).get("required", [])
        if name in pair and len(pair) == 2:
            others |= set(pair) - {name}
    return others


def main():
    program = sys.argv[1:]
    tools = json.loads(subprocess.run(program + ["--tools"], check=True, capture_output=True, text=True).stdout)
    tools = tools["tools"]
    cases = draw(tools)
    calls = "".join(call + "\n" for _, _, call, _ in cases)
    verdicts = subprocess.run(program, input=calls.encode(), check=True, capture_output=True).stdout
    verdicts = verdicts.decode().splitlines()
    assert len(verdicts) == len(cases), f"{len(verdicts)} verdicts for {len(cases)} calls"
    failures = []
    accepted = 0
    for (tool, arguments, call, about), verdict in zip(cases, verdicts):
        schema_accepts = Validator(tool["parameters"]).is_valid(exact(arguments))
        parser_accepts = verdict == "accept"
        accepted += schema_accepts
        if schema_accepts != parser_accepts:
            failures.append(f"schema {'accepts' if schema_accepts else 'refuses'}, parser {verdict}: {call}")
            continue
        if parser_accepts:
            continue
        error = json.loads(verdict.split(" ", 1)[1])
        if error["kind"] not in KINDS:
            failures.append(f"undocumented kind {error['kind']}: {call}")
        if error["kind"] == "invalid_call":
            failures.append(f"a call refused as no call at all: {call}: {error['message']}")
        # A mutation alone at fault: the schema accepts the arguments without
        # it. A conflict is as much the other parameter's: either may be named.
        if about is not None:
            rest = exact(arguments)
            rest.pop(about)
            named = {about} | (conflicting(tool, about) if error["kind"] == "argument_conflict" else set())
            if Validator(tool["parameters"]).is_valid(rest) and error["parameter"] not in named:
                failures.append(f"names parameter {error['parameter']}, not {about}: {call}")
    for failure in failures[:30]:
        print(failure)
    print(f"{len(tools)} tools, {len(cases)} calls drawn, {accepted} accepted, {len(cases) - accepted} refused, "
          f"{len(cases) - len(failures)} agree, {len(failures)} failures")
    return 1 if failures or not cases else 0


if __name__ == "__main__":
    sys.exit(main())
