"""What both schema checks start from: a schema, checked as a draft 2020-12
schema itself, and the JSON documents a program prints, one a line.

    schema, validator, entries = schema_documents.load(sys.argv)
"""
import json
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("python3-jsonschema is not installed (scripts/test installs it)")


def load(argv):
    """argv[1:-1] is the command that prints the documents (the program, after
    the emulator that runs it in a cross build), argv[-1] the schema file."""
    *command, schema_file = argv[1:]
    with open(schema_file, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    lines = subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()
    return schema, jsonschema.Draft202012Validator(schema), [json.loads(line) for line in lines]
