#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the rich-text description files from the UTF-8 sources in texts/.

Usage: make_rtf.py [OUTPUT_FOLDER]      (default: the assets folder of the project)

Source markup, one block per paragraph (blocks are separated by blank lines, lines of a
block are joined with a blank):
    # Title              centred, large, bold, dark blue
    ## Heading           bold, dark blue
    - item               bulleted paragraph
    1. step              numbered paragraph (the number is kept as written)
    anything else        body text
Inline: **bold**, *italic*, __underlined__.

The output uses a small RTF subset (Windows-1250 code page, one font, one colour) with
every non-ASCII character written as a \\'hh escape. Every written file is read back and
checked: braces balanced, only the known control words, only 7-bit bytes.
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_OUT = HERE.parent.parent / "assets"

# Source name -> output name; the letter case of the outputs is the one the program looks for.
OUTPUTS = {
    "ZAV_0.txt": "ZAV_0.rtf",
    "ZAV_1.txt": "ZAV_1.Rtf",
    "ZAV_2.txt": "ZAV_2.Rtf",
    "ZAV_3.txt": "ZAV_3.Rtf",
    "ZAV_4.txt": "ZAV_4.Rtf",
    "ZAV_5.txt": "ZAV_5.rtf",
    "ZAV_6.txt": "ZAV_6.rtf",
    "ZAV_7.txt": "ZAV_7.rtf",
    "ZAV_8.txt": "ZAV_8.rtf",
}
# The English descriptions: "_en" before the extension of the Hungarian ones.
OUTPUTS.update({name.replace(".txt", "_en.txt"): out.replace(".", "_en.")
                for name, out in list(OUTPUTS.items())})

HEADER = ("{\\rtf1\\ansi\\ansicpg1250\\deff0 {\\fonttbl{\\f0\\fswiss Arial;}}"
          "{\\colortbl;\\red0\\green0\\blue128;}\n")

BODY_SIZE = 20      # half-points
HEADING_SIZE = 24
TITLE_SIZE = 30

ALLOWED_WORDS = {
    "rtf1", "ansi", "ansicpg1250", "deff0", "fonttbl", "f0", "fswiss", "colortbl",
    "red0", "green0", "blue128", "par", "pard", "b", "b0", "i", "i0", "ul", "ulnone",
    "qc", "ql", "qj", "tab", "bullet",
}
ALLOWED_PARAMETRIC = {"fs", "cf", "li", "fi"}


def escape_text(text):
    """Escapes RTF specials and writes every non-ASCII character as \\'hh in Windows-1250."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                byte = ch.encode("cp1250")
            except UnicodeEncodeError:
                raise ValueError(f"character {ch!r} has no Windows-1250 code")
            out.append("\\'%02x" % byte[0])
    return "".join(out)


INLINE = re.compile(r"\*\*(.+?)\*\*|__(.+?)__|\*(.+?)\*")


def inline(text):
    """Converts the inline markup of one paragraph to RTF."""
    out = []
    pos = 0
    for m in INLINE.finditer(text):
        out.append(escape_text(text[pos:m.start()]))
        if m.group(1) is not None:
            out.append("\\b " + escape_text(m.group(1)) + "\\b0 ")
        elif m.group(2) is not None:
            out.append("\\ul " + escape_text(m.group(2)) + "\\ulnone ")
        else:
            out.append("\\i " + escape_text(m.group(3)) + "\\i0 ")
        pos = m.end()
    out.append(escape_text(text[pos:]))
    return "".join(out)


def blocks(source):
    """Splits the source into paragraphs; list items always start a paragraph of their own."""
    current = []
    for raw in source.splitlines():
        line = raw.strip()
        starts_item = line.startswith(("- ", "# ", "## ")) or re.match(r"^\d+\. ", line)
        if not line or (starts_item and current):
            if current:
                yield " ".join(current)
            current = []
        if line:
            current.append(line)
    if current:
        yield " ".join(current)


def paragraph(block):
    if block.startswith("## "):
        return (f"\\pard\\ql\\cf1\\b\\fs{HEADING_SIZE} {inline(block[3:])}"
                f"\\b0\\cf0\\fs{BODY_SIZE}\\par\n")
    if block.startswith("# "):
        return (f"\\pard\\qc\\cf1\\b\\fs{TITLE_SIZE} {inline(block[2:])}"
                f"\\b0\\cf0\\fs{BODY_SIZE}\\par\n\\pard\\par\n")
    if block.startswith("- "):
        return f"\\pard\\ql\\li360\\fi-240\\fs{BODY_SIZE} \\bullet\\tab {inline(block[2:])}\\par\n"
    m = re.match(r"^(\d+\.) (.*)$", block)
    if m:
        return (f"\\pard\\ql\\li400\\fi-400\\fs{BODY_SIZE} \\b {m.group(1)}\\b0\\tab "
                f"{inline(m.group(2))}\\par\n")
    return f"\\pard\\ql\\fs{BODY_SIZE} {inline(block)}\\par\n"


def to_rtf(source):
    parts = [HEADER]
    previous_was_text = False
    for block in blocks(source):
        if block.startswith("## ") and previous_was_text:
            parts.append("\\pard\\par\n")   # blank line before a heading
        parts.append(paragraph(block))
        previous_was_text = not block.startswith("#")
    parts.append("}\n")
    return "".join(parts)


CONTROL = re.compile(r"\\([a-z]+)(-?\d+)? ?|\\'([0-9a-f]{2})|\\([\\{}])|\\(.)", re.S)


def check_rtf(data):
    """Returns a list of problems of one written file; empty when it is well formed."""
    problems = []
    if any(b > 127 for b in data):
        problems.append("raw non-ASCII byte")
    text = data.decode("ascii", errors="replace")
    if not text.startswith(HEADER.rstrip("\n")):
        problems.append("unexpected header")
    depth = 0
    pos = 0
    while pos < len(text):
        ch = text[pos]
        if ch == "\\":
            m = CONTROL.match(text, pos)
            if m.group(5) is not None:
                problems.append(f"unknown control symbol \\{m.group(5)} at {pos}")
            elif m.group(1) is not None:
                word, number = m.group(1), m.group(2)
                known = (word in ALLOWED_WORDS and number is None) or (
                    word in ALLOWED_PARAMETRIC and number is not None) or (
                    word + (number or "") in ALLOWED_WORDS)
                if not known:
                    problems.append(f"control word \\{word}{number or ''} not in the subset")
            pos = m.end()
            continue
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth < 0:
                problems.append(f"unbalanced closing brace at {pos}")
                depth = 0
        pos += 1
    if depth != 0:
        problems.append("unbalanced braces at the end")
    if not text.rstrip().endswith("}"):
        problems.append("file does not end with the closing brace")
    return problems


def main():
    out_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUT
    failures = 0
    for source_name, output_name in OUTPUTS.items():
        source = (HERE / "texts" / source_name).read_text(encoding="utf-8")
        try:
            rtf = to_rtf(source)
        except ValueError as err:
            print(f"{source_name}: {err}", file=sys.stderr)
            failures += 1
            continue
        path = out_dir / output_name
        path.write_bytes(rtf.encode("ascii"))
        problems = check_rtf(path.read_bytes())
        for problem in problems:
            print(f"{output_name}: {problem}", file=sys.stderr)
        failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
