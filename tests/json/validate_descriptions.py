#!/usr/bin/env python3
"""Validates every grammar description against describe.schema.json, and
checks that every tool's parameters are a valid JSON Schema (draft 2020-12)
that accepts the tool's defaults.

    validate_descriptions.py DESCRIBE_DOCUMENTS_PROGRAM SCHEMA
"""
import sys

import schema_documents  # first: it says so when jsonschema is missing

import jsonschema


def type_of(parameter):
    """A parameter's JSON type: one, never an array of types."""
    return parameter["type"]


def type_unions(schema, path="parameters"):
    """Where the schema has a "type" that is an array or null: the tool
    schemas write one type per schema and leave a parameter not given out."""
    found = []
    if isinstance(schema, dict):
        if isinstance(schema.get("type"), list) or schema.get("type") == "null":
            found.append(path)
        for key, value in schema.items():
            found += type_unions(value, f"{path}.{key}")
    elif isinstance(schema, list):
        for i, value in enumerate(schema):
            found += type_unions(value, f"{path}[{i}]")
    return found


def main():
    schema, validator, entries = schema_documents.load(sys.argv)
    failures = []
    descriptions = tools = 0
    for entry in entries:
        if "describe" in entry:
            descriptions += 1
            path = " ".join(entry["describe"]["path"])
            failures += [f"{path}: {e.message}" for e in validator.iter_errors(entry["describe"])]
            continue
        for tool in entry["tools"]["tools"]:
            tools += 1
            parameters = tool["parameters"]
            try:
                jsonschema.Draft202012Validator.check_schema(parameters)
            except jsonschema.SchemaError as error:
                failures.append(f"tool {tool['name']}: {error.message}")
                continue
            failures += [f"tool {tool['name']}: a type union or null at {place}" for place in type_unions(parameters)]
            defaults = {name: p["default"] for name, p in parameters["properties"].items() if "default" in p}
            # A filler value for each required parameter, of its type.
            fillers = {"string": "x", "integer": 1, "boolean": True, "array": ["x"]}
            for name in parameters["required"]:
                defaults.setdefault(name, fillers[type_of(parameters["properties"][name])])
            # Two conflicting arguments both given: the schema must refuse it.
            for rule in parameters.get("allOf", []):
                if "not" not in rule:
                    continue  # a positional's order, which the agreement test checks
                if "allOf" not in rule["not"]:
                    continue  # a parameter no call can give
                both = dict(defaults)
                names = [part["required"][0] for part in rule["not"]["allOf"]]
                for name in names:
                    p = parameters["properties"][name]
                    both[name] = True if type_of(p) == "boolean" else fillers[type_of(p)]
                if jsonschema.Draft202012Validator(parameters).is_valid(both):
                    failures.append(f"tool {tool['name']}: accepts conflicting {names}")
            # Each default a value of its parameter (the rules between parameters aside).
            alone = {key: value for key, value in parameters.items() if key != "allOf"}
            failures += [f"tool {tool['name']} defaults: {e.message}"
                         for e in jsonschema.Draft202012Validator(alone).iter_errors(defaults)]
    for failure in failures:
        print(failure)
    print(f"{descriptions} descriptions, {tools} tools, {len(failures)} failures")
    return 1 if failures or descriptions == 0 or tools == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
