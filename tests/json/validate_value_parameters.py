#!/usr/bin/env python3
"""Checks what the tool descriptions of the engine's value-rule test grammar
say of its values: each parameter's schema entry whole, and that a validator
built from it takes the values the parse takes and refuses the ones it
refuses (past a range, not one of the possible values, of the wrong type).
The grammar descriptions' "range" and "choices" members are checked too.

    validate_value_parameters.py VALUE_DOCUMENTS_PROGRAM SCHEMA
"""
import sys

import schema_documents  # first: it says so when jsonschema is missing

import jsonschema

# One type per parameter, never null (a parameter not given is left out); a
# string of a tool's own type without a schema of its own may hold any word
# (no NUL, no lone surrogate), and its description says the tool's parser
# reads it; whole numbers within what every JSON reader holds exactly.
WORD = "^(?:[^\\u0000\\ud800-\\udfff]|[\\ud800-\\udbff][\\udc00-\\udfff])*$"
EXACT = 9007199254740991
EXACT_NOTE = "At most 9007199254740991 (2^53 - 1) in a call, the largest whole number every JSON reader holds exactly."
EXPECTED = {
    "get": {
        "retries": {"description": "Attempts after the first", "type": "integer", "minimum": 0,
                    "maximum": 10, "default": 3},
        "timeout": {"description": "Give up after this long", "type": "number", "minimum": 0.5,
                    "maximum": sys.float_info.max, "default": 30},
        "method": {"description": "The request method", "type": "string",
                   "enum": ["GET", "HEAD", "POST", "PUT", "DELETE"], "default": "GET"},
        "format": {"description": "How to print the answer", "type": "string", "enum": ["json", "text", "csv"]},
        "limit": {"type": "integer", "minimum": 0, "maximum": 4294967295},
    },
    "serve": {
        "mode": {"type": "string", "enum": ["fast", "safe"]},
        "port": {"description": "Port to listen on", "type": "integer", "minimum": 1, "maximum": 65535,
                 "default": 8080},
        "bind": {"description": "Address to listen on. The tool's own parser reads the value: the schema checks only "
                                "that it is a word.", "type": "string", "pattern": WORD},
        "offset": {"description": "Shift every index. " + EXACT_NOTE, "type": "integer", "minimum": -EXACT,
                   "maximum": EXACT},
        "scale": {"type": "number", "minimum": -1, "maximum": 1},
        "id": {"type": "integer", "minimum": 0, "maximum": 1000},
    },
}
# (tool, parameter, value, accepted)
VALUES = [
    ("get", "retries", 0, True), ("get", "retries", 10, True), ("get", "retries", 11, False),
    ("get", "retries", -1, False), ("get", "retries", 2.5, False),
    ("get", "timeout", 0.5, True), ("get", "timeout", 0.49, False), ("get", "timeout", "1", False),
    ("get", "timeout", float("inf"), False),  # how JSON readers read 1e400, which the parse refuses
    ("get", "method", "PUT", True), ("get", "method", "put", False), ("get", "method", None, False),
    ("get", "retries", None, False), ("serve", "offset", EXACT, True), ("serve", "offset", EXACT + 1, False),
    ("serve", "offset", -5, True), ("serve", "scale", -1.5, False), ("serve", "port", 0, False),
]

GRAMMAR = {
    ("net", "level"): {"kind": "i32", "range": {"minimum": -5, "maximum": 5}},
    ("get", "timeout"): {"kind": "f64", "range": {"minimum": 0.5, "maximum": None}},
    ("get", "format"): {"kind": "text", "choices": [{"value": "json", "help": "One JSON document"},
                                                    {"value": "text", "help": "Lines for people"},
                                                    {"value": "csv", "help": ""}]},
    ("serve", "bind"): {"kind": "custom"},
    ("serve", "id"): {"kind": "u64", "range": {"minimum": None, "maximum": 1000}},
}


def main():
    _, validator, entries = schema_documents.load(sys.argv)
    failures = []
    tools = {}
    arguments = {}
    for entry in entries:
        if "tools" in entry:
            tools = {tool["name"]: tool for tool in entry["tools"]["tools"]}
            continue
        failures += [e.message for e in validator.iter_errors(entry["describe"])]
        for argument in entry["describe"]["arguments"]:
            arguments[(entry["describe"]["name"], argument["id"])] = argument
    for tool, parameters in EXPECTED.items():
        for name, expected in parameters.items():
            actual = tools[tool]["parameters"]["properties"][name]
            if actual != expected:
                failures.append(f"{tool} {name}: {actual} != {expected}")
    for tool, name, value, accepted in VALUES:
        schema = tools[tool]["parameters"]["properties"][name]
        if jsonschema.Draft202012Validator(schema).is_valid(value) != accepted:
            failures.append(f"{tool} {name}: {value!r} should be {'accepted' if accepted else 'refused'}")
    for key, members in GRAMMAR.items():
        argument = arguments[key]
        for member, expected in members.items():
            if argument.get(member) != expected:
                failures.append(f"grammar {key}: {member} is {argument.get(member)!r}, not {expected!r}")
        # Where nothing is declared, nothing is written.
        for member in ("range", "choices"):
            if member not in members and member in argument:
                failures.append(f"grammar {key}: {member} written though not declared")
    for failure in failures:
        print(failure)
    print(f"{len(EXPECTED['get']) + len(EXPECTED['serve'])} parameters, {len(VALUES)} values, "
          f"{len(failures)} failures")
    return 1 if failures or not tools else 0


if __name__ == "__main__":
    sys.exit(main())
