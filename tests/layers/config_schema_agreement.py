#!/usr/bin/env python3
"""The config file's JSON Schema (TOOL_DESCRIBE=config-schema), checked by an
independent validator (python3-jsonschema), and the engine agree on every
file: random JSON config files for fetch, valid and near-valid (a key
misspelt, a value of the wrong type or out of range), each accepted by both or
refused by both. What lies between arguments (--resume needs --output) and a
tool's own types (--bind's address) are the parse's alone: they are left out.

    config_schema_agreement.py FETCH_PROGRAM WORK_DIR [ROUNDS]
"""
import copy
import json
import os
import random
import subprocess
import sys

import jsonschema

program, work = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 300
os.makedirs(work, exist_ok=True)
base_env = {k: v for k, v in os.environ.items() if not k.startswith("FETCH_")}
base_env["XDG_CONFIG_HOME"] = os.path.join(work, "no-config-home")

schema = json.loads(subprocess.run([program], env={**base_env, "FETCH_DESCRIBE": "config-schema"},
                                   capture_output=True, check=True, text=True).stdout)
validator = jsonschema.Draft202012Validator(schema)

rng = random.Random(20270103)
texts = ["a", "Accept: text/html", "é", "", "x y", "\"q\"", "\\"]


def valid_document():
    doc = {}
    if rng.random() < 0.5:
        doc["verbose"] = rng.randrange(0, 5)
    if rng.random() < 0.5:
        doc["color"] = rng.random() < 0.5
    get = {}
    if rng.random() < 0.6:
        get["retries"] = rng.randrange(0, 11)
    if rng.random() < 0.5:
        get["timeout"] = rng.choice([rng.randrange(0, 100), round(rng.uniform(0, 100), 3)])
    if rng.random() < 0.4:
        get["method"] = rng.choice(["GET", "HEAD", "POST", "PUT", "DELETE"])
    if rng.random() < 0.5:
        get["header"] = [rng.choice(texts) for _ in range(rng.randrange(0, 3))]
    if get or rng.random() < 0.2:
        doc["get"] = get
    serve = {}
    if rng.random() < 0.5:
        serve["port"] = rng.randrange(1, 65536)
    if rng.random() < 0.3:
        serve["offset"] = rng.randrange(-1000, 1000)
    if serve:
        doc["serve"] = serve
    return doc


def near_valid(doc):
    doc = copy.deepcopy(doc)
    table = doc.setdefault("get", {}) if rng.random() < 0.7 else doc
    kind = rng.randrange(6)
    if kind == 0:
        table[rng.choice(["retry", "timeot", "verbos", "headers", "getx"])] = 1
    elif kind == 1:
        table["retries" if table is not doc else "verbose"] = rng.choice(["3", 1.5, True, [1], None])
    elif kind == 2:
        doc.setdefault("get", {})["retries"] = rng.choice([11, -1, 1000])
    elif kind == 3:
        doc.setdefault("serve", {})["port"] = rng.choice([0, 65536, 70000])
    elif kind == 4:
        doc.setdefault("get", {})["method"] = rng.choice(["get", "PATCH", ""])
    else:
        doc["color"] = rng.choice(["yes", 1, None])
    return doc


agreed = {True: 0, False: 0}
path = os.path.join(work, "config.json")
for i in range(rounds):
    doc = valid_document()
    if i % 2 == 1:
        doc = near_valid(doc)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False)
    schema_says = validator.is_valid(doc)
    run = subprocess.run([program, "get", "https://a"], env={**base_env, "FETCH_CONFIG": path},
                         capture_output=True, text=True)
    engine_says = run.returncode == 0
    if schema_says != engine_says:
        print(f"disagreement on {json.dumps(doc)}: schema {schema_says}, engine {engine_says} "
              f"(exit {run.returncode}: {run.stderr.strip()})")
        sys.exit(1)
    agreed[schema_says] += 1
print(f"schema and engine agree on {rounds} files: {agreed[True]} accepted, {agreed[False]} refused")
