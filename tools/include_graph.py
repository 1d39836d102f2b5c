#!/usr/bin/env python3
"""Prints the include graph between the folders of the engine (src/cli) and
fails on an arrow that points up the stack or on an include loop.

    python3 tools/include_graph.py [--dot | --markdown]

--markdown prints the stack as the README's table of the engine's folders
(and checks nothing).

The stack, lowest first, is STACK below: a folder may include only itself
and folders lower down. Levels are the longest chain of arrows below a
folder; loops are looked for among files too, not only folders.
"""
import pathlib
import re
import sys

# Lowest first, each stage inside the group that reads as its step of the
# pipeline: base (what every stage stands on), declare (the tree a tool
# builds), describe (what a tree and its errors look like to a person), parse
# (reading a command line against a tree), record (a tool's structs as its
# tree), serve (what a tool offers beyond its parse). A new folder is placed
# here, where its includes allow.
STACK = [
    ("base/types", "vocabulary types every stage passes around: the result type, borrowed lists"),
    ("base/platform", "what differs between systems: the command line, paths as text, the console, byte streams"),
    ("base/text", "UTF-8, Unicode tables, escaping, display width, similar names"),
    ("base/json", "the JSON writer and reader"),
    ("declare", "value kinds, arguments, groups, commands, the built-in entries"),
    ("describe/help", "render options, styles, wrapping, argument and program names, usage, help pages"),
    ("describe/error", "error kinds, the error value and its layout, the wording catalogue"),
    ("describe/terminal", "printing for a terminal: styles and width from the environment, checked writes"),
    ("describe/man_page", "the man page, written from a command tree"),
    ("parse/values", "value parsing, matches"),
    ("parse/check", "sanity checks of a declared tree"),
    ("parse/read", "the lexer, the reader, validation, the parse entry"),
    ("parse/config", "config files: found, read (TOML, JSON), checked against the tree, applied below the environment"),
    ("record", "records declared once: a tool's structs as its grammar, conversion, JSON record and schema"),
    ("serve/completion", "the completion engine and the shell scripts"),
    ("serve/json_api", "JSON for programs: errors, the grammar, tool descriptions and calls"),
    ("serve/settings", "every setting of a command line with where its value came from, and as a config file"),
    ("serve/mcp", "the Model Context Protocol server over stdio: sessions, tools/list, tools/call"),
    ("serve/entry", "the one entry that runs a tool: its variables, its modes (completion, calls, descriptions, MCP), errors, out of memory"),
    (".", "the one header a tool includes, which brings every public header"),
]

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src" / "cli"
INCLUDE = re.compile(r'^\s*#\s*include\s+"cli/([^"]+)"', re.MULTILINE)
# Any quoted include: the engine includes nothing of its own but "cli/...".
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(relative):
    """The stage a file belongs to: the longest stage path it lies under."""
    stages = sorted((name for name, _ in STACK if name != "."), key=len, reverse=True)
    for stage in stages:
        if relative.startswith(stage + "/"):
            return stage
    parts = pathlib.PurePosixPath(relative).parts
    return "/".join(parts[:-1]) if len(parts) > 1 else "."


def read_graph():
    files = {}
    foreign = []
    for path in sorted(ROOT.rglob("*")):
        if path.suffix in (".hpp", ".cpp"):
            relative = path.relative_to(ROOT).as_posix()
            text = path.read_text(encoding="utf-8")
            files[relative] = INCLUDE.findall(text)
            foreign += [f"{relative} includes \"{name}\", which is not the engine's (cli/...)"
                        for name in QUOTED.findall(text) if not name.startswith("cli/")]
    return files, foreign


def find_loop(graph):
    """One cycle of `graph` (node -> set of nodes) as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def markdown_table():
    """The stack as a Markdown table: each folder, its job, what it may include."""
    lines = ["| stage | what | may include, besides itself |", "|---|---|---|"]
    for i, (name, job) in enumerate(STACK):
        below = [f"`{b}/`" for b, _ in STACK[:i] if b != "."]
        if name == ".":
            label, may = "`cli.hpp`", "every folder"
        else:
            label = f"`{name}/`"
            may = "nothing" if not below else ", ".join(below) if len(below) <= 2 else f"{below[0]} to {below[-1]}"
        lines.append(f"| {label} | {job} | {may} |")
    return "\n".join(lines)


def main():
    if "--markdown" in sys.argv[1:]:
        print(markdown_table())
        return 0

    rank = {name: i for i, (name, _) in enumerate(STACK)}
    files, foreign = read_graph()
    problems = list(foreign)

    arrows = {}  # (from folder, to folder) -> number of includes
    for source, targets in files.items():
        for target in targets:
            if target not in files:
                problems.append(f"{source} includes cli/{target}, which does not exist")
                continue
            a, b = folder_of(source), folder_of(target)
            if a != b:
                arrows[(a, b)] = arrows.get((a, b), 0) + 1

    for folder in sorted({folder_of(f) for f in files}):
        if folder not in rank:
            problems.append(f"{folder}/ is not in the stack of tools/include_graph.py")

    up = [(a, b) for (a, b) in arrows if a in rank and b in rank and rank[b] > rank[a]]
    for a, b in sorted(up):
        problems.append(f"arrow up: {a}/ includes {b}/ ({arrows[(a, b)]}x)")

    folder_graph = {}
    for a, b in arrows:
        folder_graph.setdefault(a, set()).add(b)
    file_graph = {f: {t for t in targets if t in files} for f, targets in files.items()}
    for kind, graph in (("folders", folder_graph), ("files", file_graph)):
        loop = find_loop(graph)
        if loop:
            problems.append(f"include loop among {kind}: " + " -> ".join(loop))

    level = {}

    def level_of(folder, seen=()):
        if folder in level:
            return level[folder]
        if folder in seen:
            return 0
        below = [level_of(b, seen + (folder,)) + 1 for b in folder_graph.get(folder, ())]
        level[folder] = max(below, default=0)
        return level[folder]

    if "--dot" in sys.argv[1:]:
        print("digraph cli {")
        for (a, b), n in sorted(arrows.items()):
            print(f'  "{a}" -> "{b}" [label={n}];')
        print("}")
        return 1 if problems else 0

    print("stage              level  includes")
    for name, job in STACK:
        if not any(folder_of(f) == name for f in files):
            continue
        below = ", ".join(f"{b} ({arrows[(name, b)]})" for b in sorted(folder_graph.get(name, ()), key=rank.get))
        label = "cli.hpp" if name == "." else name + "/"
        print(f"{label:<18} {level_of(name):>5}  {below or '-'}")
    print(f"{len(files)} files, {len({folder_of(f) for f in files})} folders, "
          f"{sum(arrows.values())} includes across folders, {len(arrows)} arrows between folders, "
          f"{len(up)} pointing up, {max(level.values(), default=0) + 1} levels")
    for problem in problems:
        print("include graph: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
