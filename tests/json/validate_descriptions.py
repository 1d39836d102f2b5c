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
    """A parameter's JSON type; an optional one's is [TYPE, "null"]."""
    declared = parameter["type"]
    return declared[0] if isinstance(declared, list) else declared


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
            defaults = {name: p["default"] for name, p in parameters["properties"].items() if "default" in p}
            # A filler value for each required parameter, of its type.
            fillers = {"string": "x", "integer": 1, "boolean": True, "array": ["x"]}
            for name in parameters["required"]:
                defaults.setdefault(name, fillers[type_of(parameters["properties"][name])])
            # Two conflicting arguments both given: the schema must refuse it.
            for rule in parameters.get("allOf", []):
                if "not" not in rule:
                    continue  # a positional's order, which the agreement test checks
                both = dict(defaults)
                for name in rule["not"]["required"]:
                    p = parameters["properties"][name]
                    both[name] = True if type_of(p) == "boolean" else fillers[type_of(p)]
                if jsonschema.Draft202012Validator(parameters).is_valid(both):
                    failures.append(f"tool {tool['name']}: accepts conflicting {rule['not']['required']}")
            failures += [f"tool {tool['name']} defaults: {e.message}"
                         for e in jsonschema.Draft202012Validator(parameters).iter_errors(defaults)]
    for failure in failures:
        print(failure)
    print(f"{descriptions} descriptions, {tools} tools, {len(failures)} failures")
    return 1 if failures or descriptions == 0 or tools == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
