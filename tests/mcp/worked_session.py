#!/usr/bin/env python3
"""The worked MCP session (worked_session.txt), replayed against a real
`VORN_MCP=stdio vorn`: every line marked "→" is sent, and vorn's answers must
be the lines marked "←" that follow it, byte for byte but for one shortening:
a `tools/list` answer shows only the tools the transcript names, the others as
"..." (`"tools":[...,{"name":"live_signoff",...},...]`).

    worked_session.py PATH/TO/vorn [--update]

With --update the transcript's answers are rewritten from the session (its
"→" lines stay as they are), for a change that is meant.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TRANSCRIPT = os.path.join(HERE, "worked_session.txt")
SENT, ANSWERED = "→ ", "← "


def shortened(answer, shown):
    """`answer` (one line) with its tools array cut to the tools named in `shown`."""
    message = json.loads(answer)
    tools = message.get("result", {}).get("tools")
    if not isinstance(tools, list) or not shown:
        return answer
    start = answer.index('"tools":[') + len('"tools":[')
    decoder = json.JSONDecoder()
    kept, at = [], start
    while answer[at] != "]":
        tool, end = decoder.raw_decode(answer, at)
        if tool["name"] in shown:
            kept.append(answer[at:end])
        at = end + 1 if answer[end] == "," else end
    return answer[:start] + ",".join(["..."] + kept + ["..."]) + answer[at:]


def named_tools(lines):
    """The names of the tools a transcript's tools/list answers show."""
    names = set()
    for line in lines:
        if line.startswith(ANSWERED) and '"tools":[...,' in line:
            names |= {part.split('"', 1)[0] for part in line.split('{"name":"')[1:]}
    return names


def main():
    vorn, update = sys.argv[1], "--update" in sys.argv[2:]
    with open(TRANSCRIPT, encoding="utf-8") as file:
        lines = file.read().splitlines()
    sent = [line[len(SENT):] for line in lines if line.startswith(SENT)]
    shown = named_tools(lines)
    # One request at a time, as a client waits for each answer: which answer follows which line is then known.
    session = subprocess.Popen([vorn], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env={"PATH": os.environ.get("PATH", ""), "VORN_MCP": "stdio"}, text=True,
                               encoding="utf-8")
    produced = []
    for request in sent:
        produced.append(SENT + request)
        session.stdin.write(request + "\n")
        session.stdin.flush()
        if "id" in json.loads(request):  # a notification gets no answer
            produced.append(ANSWERED + shortened(session.stdout.readline().rstrip("\n"), shown))
    session.stdin.close()
    rest = session.stdout.read()
    status = session.wait()
    if rest or status != 0:
        print(f"vorn ended with status {status} and wrote more: {rest!r}")
        return 1
    if update:
        with open(TRANSCRIPT, "w", encoding="utf-8") as file:
            file.write("\n".join(produced) + "\n")
        return 0
    if produced != lines:
        for want, got in zip(lines, produced):
            if want != got:
                print(f"transcript: {want}\nsession:    {got}")
                break
        print(f"{TRANSCRIPT} differs from the session: rerun with --update and review the diff")
        return 1
    print(f"{len(sent)} lines sent, {len(produced) - len(sent)} answers as the transcript has them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
