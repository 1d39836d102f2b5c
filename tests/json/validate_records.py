#!/usr/bin/env python3
"""Validates the JSON record of every parse case against record.schema.json:
the whole document against the schema, and the record of the case's own
subcommand against that subcommand's definition.

    validate_records.py RECORD_DOCUMENTS_PROGRAM SCHEMA
"""
import sys

import schema_documents  # first: it says so when jsonschema is missing

import jsonschema


def main():
    schema, whole, entries = schema_documents.load(sys.argv)
    failures = []
    for entry in entries:
        own = {"$schema": schema["$schema"], "$defs": schema["$defs"], "$ref": "#/$defs/" + entry["path"]}
        if entry["path"] not in schema["$defs"]:
            failures.append(f"{entry['case']}: no definition {entry['path']} in the schema")
            continue
        # The record of the subcommand itself, inside the records of the groups that lead to it.
        record = entry["document"]["command"]
        for _ in range(entry["path"].count(".")):
            record = next(iter(record.values()))["command"]
        for name, validator, document in (("schema", whole, entry["document"]),
                                          (entry["path"], jsonschema.Draft202012Validator(own), record)):
            for error in validator.iter_errors(document):
                failures.append(f"{entry['case']} against {name}: {error.message}")
    for failure in failures:
        print(failure)
    print(f"{len(entries)} records, {len(failures)} failures")
    return 1 if failures or not entries else 0


if __name__ == "__main__":
    sys.exit(main())
