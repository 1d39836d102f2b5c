#!/usr/bin/env python3
"""Draws tool calls from every tool's parameter schema, valid and near-valid,
and checks that python3-jsonschema's verdict on a call's arguments equals the
parser's (call_verdicts: the call read as VORN_CALL=json reads it, then the
parse) on every one; that a refusal has a documented kind; and that a
refusal for a parameter's value names that parameter.

    check_call_agreement.py CALL_VERDICTS_PROGRAM [fleet | shadowed | drawn COUNT]

"fleet" or "shadowed", handed to the program, names a test grammar of its own
in place of vorn's (globals two levels above a tool; globals whose names
nearer arguments also take); "drawn COUNT" checks COUNT grammars
of the engine fuzzer's drawing (call_verdicts drawn SEED, seeds 0 to COUNT - 1)
and prints the figures over all of them.

Each call's arguments are validated as two kinds of reader read them: as
Python's json module does (whole numbers exact, others as doubles) and as
JavaScript does (every number a double); both verdicts must be the parser's.
The parses run with no environment variable set. The calls are drawn from a
fixed seed, so every run checks the same ones.
"""
import json
import random
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("python3-jsonschema is not installed (scripts/test installs it)")

KINDS = {"unknown_subcommand", "unknown_argument", "invalid_value", "invalid_utf8", "missing_required_argument",
         "missing_subcommand", "argument_conflict", "unexpected_value", "invalid_call",
         "display_help_on_missing_argument_or_subcommand"}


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


def as_python(text):
    """The document as Python's json module reads it."""
    return json.loads(text)


def as_javascript(text):
    """The document as JavaScript's JSON.parse reads it: every number a double."""
    return json.loads(text, parse_int=float)


Validator = jsonschema.Draft202012Validator

NUMBERS = ["0", "5", "5.0", "-0", "-0.0", "0e99999", "1e3", "1E3", "1e+3", "1000e-3", "10e-1", "1.5", "-1", "-1e2",
           "1e-1", "1e19", "1e20", "1e400", "1e-400", "18446744073709551615", "18446744073709551615.0",
           "18446744073709551616", "1844674407370955161.5e1", "4294967295", "4294967295.0", "4294967296",
           "42949672950e-1", "0.5e1", "9007199254740991", "9007199254740991.0", "9007199254740992",
           "9007199254740993", "-9007199254740991", "-9007199254740993", "1.0000000000000001", "0.99999999999999999",
           "2147483647", "2147483648", "-2147483648", "-2147483649", "1000", "1001", "2.5", "-2.5", "1e308", "1.8e308",
           "-1e308", "-1.8e308"]
STRINGS = ["", "x", "-x", "--", "=", " a b ", "\n", "\u00e9\U0001F600", "\u0000", "a\u0000b", "\ud800", "x\udc00",
           "\udbff\udfff", "\ud83d\ude00"]
OTHERS = [None, True, False, [], {}, [None], [1], ["x"], ["", "y"], ["\u0000"], ["-a", "\ud800"], {"a": 1}]


def awkward_values():
    return [Raw(n) for n in NUMBERS] + STRINGS + OTHERS


def valid_value(parameter, rng):
    kind = parameter.get("type")
    if "enum" in parameter:
        return rng.choice(parameter["enum"])
    if kind == "boolean":
        return rng.choice([True, False])
    if kind == "integer":
        low, high = parameter["minimum"], parameter["maximum"]
        picks = [low, high, rng.randint(low, high)]
        if low <= 5 <= high:
            picks += [5, Raw("5.0"), Raw("50e-1")]
        if low <= 1000 <= high:
            picks.append(Raw("1e3"))
        return rng.choice(picks)
    if kind == "number":
        low, high = parameter["minimum"], parameter["maximum"]
        picks = [low, high] + [v for v in (0, 7, -2.5, Raw("-1e2")) if low <= float(getattr(v, "text", v)) <= high]
        return rng.choice(picks)
    if kind == "array":
        items = parameter.get("items", {})
        if "enum" in items or items.get("type") != "string":
            return [valid_value(items, rng) for _ in range(rng.randint(0, 3))]
        return rng.sample(["x", "y", "--", "-z", "a b"], rng.randint(0, 3))
    if "pattern" in parameter and "minLength" not in parameter and "\\u0000" not in parameter["pattern"]:
        return rng.choice(["10.0.0.1", "x"])  # a type's own pattern
    return rng.choice(["x", "-x", "bob", "a b", "=", "\u00e9"])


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


def draw(tools, rng, valid_count=20):
    """(tool, arguments text, call text, the parameter a mutation is about or None)."""
    cases = []
    for tool in tools:
        schema = tool["parameters"]
        properties, required = schema["properties"], set(schema["required"])
        for _ in range(valid_count):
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
        pair = [part.get("required", [None])[0] for part in rule.get("not", {}).get("allOf", [])]
        if name in pair and len(pair) == 2:
            others |= set(pair) - {name}
    return others


def check(program, rng, valid_count=20):
    """The failures of one grammar's calls, and its figures (tools, calls, accepted)."""
    tools = json.loads(subprocess.run(program + ["--tools"], check=True, capture_output=True, text=True,
                                      env={}).stdout)["tools"]
    cases = draw(tools, rng, valid_count)
    calls = "".join(call + "\n" for _, _, call, _ in cases)
    verdicts = subprocess.run(program, input=calls.encode(), check=True, capture_output=True, env={}).stdout
    verdicts = verdicts.decode().splitlines()
    assert len(verdicts) == len(cases), f"{len(verdicts)} verdicts for {len(cases)} calls"
    failures = []
    accepted = 0
    for (tool, arguments, call, about), verdict in zip(cases, verdicts):
        validator = Validator(tool["parameters"])
        python_accepts = validator.is_valid(as_python(arguments))
        javascript_accepts = validator.is_valid(as_javascript(arguments))
        parser_accepts = verdict == "accept"
        accepted += parser_accepts
        if python_accepts != parser_accepts or javascript_accepts != parser_accepts:
            failures.append(f"schema {'accepts' if python_accepts else 'refuses'} (as JavaScript reads it: "
                            f"{'accepts' if javascript_accepts else 'refuses'}), parser {verdict}: {call}")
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
            rest = as_python(arguments)
            rest.pop(about)
            named = {about} | (conflicting(tool, about) if error["kind"] == "argument_conflict" else set())
            # What the mutation needs and the call did not give (the
            # positional before it, a parameter it needs) is as much at fault.
            if error["kind"] == "missing_required_argument":
                named |= set(tool["parameters"]["properties"])
            if validator.is_valid(rest) and error["parameter"] not in named:
                failures.append(f"names parameter {error['parameter']}, not {about}: {call}")
    return failures, (len(tools), len(cases), accepted)


def main():
    args = sys.argv[1:]
    rng = random.Random(2026)
    if len(args) == 3 and args[1] == "drawn":
        runs = [([args[0], "drawn", str(seed)], seed) for seed in range(int(args[2]))]
        valid_count = 40
    else:
        runs = [(args, None)]
        valid_count = 20
    failures = []
    shown = []  # the failures, each grammar's description before its first
    tools = calls = accepted = 0
    for program, seed in runs:
        found, (tool_count, call_count, accepted_count) = check(program, rng, valid_count)
        if found and seed is not None:
            grammar = subprocess.run(program + ["--describe"], check=True, capture_output=True).stdout
            shown.append(f"grammar {seed}:\n{grammar.decode(errors='backslashreplace')}")
        failures += found
        shown += found
        tools, calls, accepted = tools + tool_count, calls + call_count, accepted + accepted_count
    for line in shown[:60]:
        print(line)
    grammars = f"{len(runs)} grammars, " if len(runs) > 1 else ""
    disagreements = sum(failure.startswith("schema ") for failure in failures)
    print(f"{grammars}{tools} tools, {calls} calls drawn, {accepted} accepted, {calls - accepted} refused, "
          f"{disagreements} disagreements, {len(failures) - disagreements} other failures")
    return 1 if failures or not calls else 0


if __name__ == "__main__":
    sys.exit(main())
