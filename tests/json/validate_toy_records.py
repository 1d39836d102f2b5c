#!/usr/bin/env python3
"""Validates the JSON records of one of the records layer's toy tools against
the schema the same layer derives for it: the schema is a valid draft 2020-12
schema, every record it prints validates, and each record changed in a way
the schema forbids (a member it does not declare, a value of another type, a
required member left out, an unknown subcommand) is refused, as is every
record the program prints after "refuse " (one no parse could give: a number
past its range, a value outside the possible ones).

    validate_toy_records.py TOY_RECORD_DOCUMENTS_PROGRAM
"""
import copy
import json
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("python3-jsonschema is not installed (scripts/test installs it)")


def run(program, *args):
    return subprocess.run([program, *args], check=True, capture_output=True, text=True).stdout


def changed(document):
    """Copies of `document` that the schema must refuse, with what was changed."""
    record_name, record = next(iter(document["command"].items()))
    extra = copy.deepcopy(document)
    extra["unexpected"] = 1
    yield "a member at the root it does not declare", extra
    typed = copy.deepcopy(document)
    typed["verbose"] = "yes"
    yield "a text for a flag", typed
    inner = copy.deepcopy(document)
    inner["command"][record_name]["unexpected"] = 1
    yield "a member of the record it does not declare", inner
    if record:
        missing = copy.deepcopy(document)
        del missing["command"][record_name][next(iter(record))]
        yield "the record's first member left out", missing
    renamed = copy.deepcopy(document)
    renamed["command"] = {"Nope": record}
    yield "an unknown subcommand", renamed


def main():
    program = sys.argv[1]
    schema = json.loads(run(program, "schema"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    documents = []
    refused = []
    for line in run(program).splitlines():
        if line.startswith("refuse "):
            refused.append(json.loads(line[len("refuse "):]))
        else:
            documents.append(json.loads(line))
    failures = []
    for bad in refused:
        if validator.is_valid(bad):
            failures.append(f"{json.dumps(bad)}: accepted, though no parse gives it")
    for document in documents:
        failures += [f"{json.dumps(document)}: {error.message}" for error in validator.iter_errors(document)]
        for what, bad in changed(document):
            if validator.is_valid(bad):
                failures.append(f"{json.dumps(document)} with {what}: accepted")
    for failure in failures:
        print(failure)
    print(f"{len(documents)} records, {len(refused)} records to refuse, {len(failures)} failures")
    return 1 if failures or not documents else 0


if __name__ == "__main__":
    sys.exit(main())
