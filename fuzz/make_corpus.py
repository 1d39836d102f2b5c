#!/usr/bin/env python3
"""Writes the starting corpora of the fuzz targets into fuzz/corpus/.

fuzz_parse seeds are argument vectors joined by NUL bytes: every vector of
the named parse cases (read from tests/cli_parse/cases_*.hpp) and the vectors
below, which reach corners those cases leave alone. fuzz_text_form seeds pick
each record variant once, with texts that need escapes. fuzz_complete seeds
are the command lines of the shell completion tests (tests/completions/
prompt_lines.txt), the word under the cursor last.

Run it again after the parse cases change; it replaces the generated seeds and
keeps the inputs that fuzzing runs merged into the corpus.
"""

import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

# {"vorn", "live", "start", "doyle"} in a case file.
VECTOR = re.compile(r'\{"vorn"(?:,\s*"(?:[^"\\]|\\.)*")*\}')
WORD = re.compile(r'"((?:[^"\\]|\\.)*)"')

OWN_VECTORS = [
    # help chains and displays
    [b"vorn", b"help"],
    [b"vorn", b"help", b"live", b"start"],
    [b"vorn", b"help", b"live", b"help", b"live"],
    [b"vorn", b"live", b"help", b"fork"],
    [b"vorn", b"live", b"start", b"--help"],
    [b"vorn", b"-V"],
    [b"vorn", b"--version=1"],
    [b"vorn", b"live"],
    # the end of options
    [b"vorn", b"--"],
    [b"vorn", b"live", b"amend-signoff", b"x", b"--", b"--", b"-m"],
    [b"vorn", b"send", b"--", b"-target", b"--from"],
    # bad numbers
    [b"vorn", b"live", b"start", b"x", b"--period", b"-5"],
    [b"vorn", b"live", b"start", b"x", b"--period=18446744073709551616"],
    [b"vorn", b"_psyche-wrapper", b"s", b"+007", b"4294967296", b"n"],
    [b"vorn", b"poll", b"x", b"--timeout=", b"--pulse-interval", b"1e3"],
    # trailing lists
    [b"vorn", b"new-alarm", b"a", b"b", b"c", b"--message-file", b"f"],
    [b"vorn", b"new-alarm", b"a", b"b", b"--message-file=f", b"c", b"--", b"d"],
    [b"vorn", b"live", b"amend-signoff", b"x", b"a", b"--help"],
    # short options, conflicts, repeats
    [b"vorn", b"live", b"signoff", b"x", b"-mdone", b"p"],
    [b"vorn", b"live", b"signoff", b"x", b"-m=", b"-m"],
    [b"vorn", b"list", b"--all", b"--offline"],
    [b"vorn", b"doctor", b"--fix", b"--fix=yes"],
    # bytes and names that are not what they seem
    [b"vorn", b"setup", b"\xff\xfe", b"\xc3\xa9"],
    [b"/usr/bin/vorn", b"deliver", b"t", b"-\xc3\xa9"],
    [b"vorn", b"setpu", b""],
    [b"vorn", b"--bogus"],
]

TEXTS = b'say "hi"\\\t\n\x00\xff\xc3\xa9\xcc\x81\xe2\x80\x8b'


def case_vectors():
    for source in sorted((ROOT / "tests" / "cli_parse").glob("cases_*.hpp")):
        for match in VECTOR.finditer(source.read_text()):
            words = WORD.findall(match.group(0))
            yield [w.encode().decode("unicode_escape").encode("latin-1") for w in words]


def completion_lines():
    """Each line of the shell tests up to its '|', split at blanks: the last
    word (empty after a blank) is the one under the cursor."""
    for line in (ROOT / "tests" / "completions" / "prompt_lines.txt").read_text().splitlines():
        if line.startswith("#") or "|" not in line:
            continue
        yield [w.encode() for w in line[: line.index("|")].split(" ")]


GENERATED_PREFIXES = ("case-", "own-", "variant-", "live-", "shell-")


def write(directory, name, data):
    directory.mkdir(parents=True, exist_ok=True)
    (directory / name).write_bytes(data)


def main():
    parse_dir = CORPUS / "fuzz_parse"
    text_dir = CORPUS / "fuzz_text_form"
    complete_dir = CORPUS / "fuzz_complete"
    for directory in (parse_dir, text_dir, complete_dir):
        if directory.exists():
            # Only the generated seeds: the inputs that fuzzing runs merged
            # in (named by their hash) are kept.
            for old in directory.iterdir():
                if old.name.startswith(GENERATED_PREFIXES):
                    old.unlink()

    seen = set()
    for origin, vectors in (("case", case_vectors()), ("own", OWN_VECTORS)):
        for vector in vectors:
            data = b"\x00".join(vector)
            if data in seen:
                continue
            seen.add(data)
            write(parse_dir, f"{origin}-{len(seen):03d}", data)

    # First byte: the Commands variant (29 of them; 15 is Live). A live
    # record's variant is read from the last byte.
    for variant in range(29):
        write(text_dir, f"variant-{variant:02d}", bytes([variant]) + TEXTS * 3)
    for live_variant in range(15):
        write(text_dir, f"live-{live_variant:02d}", bytes([15]) + TEXTS * 3 + bytes([live_variant]))

    for n, words in enumerate(completion_lines()):
        write(complete_dir, f"shell-{n:03d}", b"\x00".join(words))


if __name__ == "__main__":
    main()
