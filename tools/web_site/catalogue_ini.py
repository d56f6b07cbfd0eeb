# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a message catalogue (ZAV.ini: Windows-1250, "Snnnn=text" in [General]) as the program does."""
import re

_KEY = re.compile(r"S(\d{4,})$", re.IGNORECASE)


def _unquote(value):
    if len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0]:
        return value[1:-1]
    return value


def read_catalogue(path):
    """Number -> text of the [General] section; blanks trimmed and one pair of quotes removed."""
    with open(path, encoding="cp1250", newline="") as f:
        content = f.read()
    texts = {}
    section = None
    for raw in content.split("\n"):
        line = raw.strip(" \t\r\v\f")
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            close = line.rfind("]")
            if close >= 0:
                section = line[1:close].strip()
            continue
        if section is None or section.lower() != "general" or "=" not in line:
            continue
        key, value = line.split("=", 1)
        match = _KEY.match(key.strip(" \t\r\v\f"))
        if match:
            texts.setdefault(int(match.group(1)), _unquote(value.strip(" \t\r\v\f")))
    return texts


def plain_caption(text):
    """A menu or button caption without its accelerator marks: "&Vége" -> "Vége", "&&" -> "&"."""
    return re.sub(r"&(.)", r"\1", text)
