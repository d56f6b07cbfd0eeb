# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window's catalogue captions and hints, read from the desktop's own table
(MainWindowTexts() in console/ui/form_texts.cpp), so both windows take the same numbers."""
import re

_ENTRY = re.compile(r'\{\s*"(\w+)"\s*,\s*(\d+)\s*,\s*(\d+)\s*\}')


def read_form_texts(path):
    """objectName -> (caption number, hint number); 0 where the control keeps its designed text."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    start = source.find("MainWindowTexts()")
    end = source.find("return texts;", start)
    if start < 0 or end < 0:
        raise ValueError(f"{path}: MainWindowTexts() table not found")
    entries = {}
    for name, caption, hint in _ENTRY.findall(source[start:end]):
        entries[name] = (int(caption), int(hint))
    if not entries:
        raise ValueError(f"{path}: MainWindowTexts() lists no control")
    return entries
