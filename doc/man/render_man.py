#!/usr/bin/env python3
"""Writes a manual page (roff) or a shell completion from its source, with the READMEs' tables.

    render_man.py SOURCE OUTPUT ROOT VERSION

A source is roff, with @VERSION@ for the version and lines of directives:

    @include FILE                    another source (relative to SOURCE's folder)
    @table FILE HEADER [TAG [BODY...]]
        the Markdown table of FILE (relative to ROOT) whose header row starts with the cell
        HEADER (or the cells "A|B|..."), as a list: each row's column TAG (default 0) as the tag, and the BODY columns
        (default: the others) as its text, each but a lone one after its header; rows whose tag
        is empty are left out
    @words NAME FILE HEADER          the shell line NAME="..." with the options (--name, or
                                     --name= for one that takes a value) named in the first
                                     column of that table, for a shell completion

So a table is written once, in the README that a reader of the code sees, and the manual page
is made from it at build time: the two cannot tell different stories.
"""

import re
import shlex
import sys
from pathlib import Path


def fail(message):
    sys.exit(f"render_man.py: {message}")


def inline(text):
    """Markdown text of a cell or paragraph as roff text."""
    text = text.replace("\\|", "|").replace("\\", "\\e")
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"`([^`]*)`", lambda m: "\\fB" + m.group(1).replace("-", "\\-") + "\\fR", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", text)
    text = re.sub(r"(?<![\w*])\*([^*]+)\*(?![\w*])", r"\\fI\1\\fR", text)
    return text


def lines_of(text):
    """Roff lines: none may start with a control character."""
    return ["\\&" + line if line[:1] in (".", "'") else line for line in text.split("\n")]


def cells(row):
    return [cell.strip() for cell in re.split(r"(?<!\\)\|", row.strip())[1:-1]]


def table_rows(path, header):
    """The header's cells and the rows of the table, as Markdown text."""
    rows = None
    wanted = header.split("|")
    for line in path.read_text().splitlines():
        if rows is None:
            if line.startswith("|") and cells(line)[: len(wanted)] == wanted:
                rows = [cells(line)]
        elif line.startswith("|"):
            if not re.fullmatch(r"\|[\s:|-]*\|", line.strip()):
                rows.append(cells(line))
        else:
            break
    if not rows or len(rows) < 2:
        fail(f"{path}: no table with the header {header!r}")
    for row in rows[1:]:
        if len(row) != len(rows[0]):
            fail(f"{path}: a row of the table {header!r} has {len(row)} cells instead of {len(rows[0])}: {row}")
    return rows[0], rows[1:]


def table(path, header, tag, body):
    names, rows = table_rows(path, header)
    body = body or [i for i in range(len(names)) if i != tag]
    out = []
    for row in rows:
        if not row[tag]:
            continue
        out += [".TP", inline(row[tag])]
        texts = [(names[i], row[i]) for i in body if row[i]]
        for number, (name, value) in enumerate(texts):
            if number:
                out.append(".br")
            out += lines_of(inline(value) if len(body) == 1 else f"{inline(name)}: {inline(value)}")
    return out


def option_words(path, header):
    """The options of a table's first column; all the names of a row take a value when one does."""
    words = []
    for row in table_rows(path, header)[1]:
        forms = re.findall(r"`(--[a-z0-9-]+)(=?)", row[0])
        takes_value = any(equals for _, equals in forms)
        for name, _ in forms:
            word = name + ("=" if takes_value else "")
            if word not in words:
                words.append(word)
    return words


def render(source, root, version):
    out = []
    for line in source.read_text().splitlines():
        if not line.startswith("@"):
            out.append(line.replace("@VERSION@", version))
            continue
        words = shlex.split(line)
        if words[0] == "@include" and len(words) == 2:
            out += render(source.parent / words[1], root, version)
        elif words[0] == "@table" and len(words) >= 3:
            numbers = [int(word) for word in words[3:]]
            out += table(root / words[1], words[2], numbers[0] if numbers else 0, numbers[1:])
        elif words[0] == "@words" and len(words) == 4:
            out.append(f'{words[1]}="{" ".join(option_words(root / words[2], words[3]))}"')
        else:
            fail(f"{source}: cannot read the directive {line!r}")
    return out


def main():
    if len(sys.argv) != 5:
        fail("usage: render_man.py SOURCE OUTPUT ROOT VERSION")
    source, output, root, version = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
    output.write_text("\n".join(render(source, root, version)) + "\n")


main()
