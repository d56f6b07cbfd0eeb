# SPDX-License-Identifier: GPL-3.0-or-later
"""The part of Qt style sheets the console's form uses: rules whose selectors end in a compound
of class, #id, [property="value"] and :disabled, resolved per widget by specificity, then order."""
import re

# Classes of the form and the classes they inherit from, as Qt matches type selectors.
BASES = {
    "QWidget": [],
    "QFrame": ["QWidget"],
    "QLabel": ["QFrame", "QWidget"],
    "QAbstractScrollArea": ["QFrame", "QWidget"],
    "QPlainTextEdit": ["QAbstractScrollArea", "QFrame", "QWidget"],
    "QLineEdit": ["QWidget"],
    "QAbstractButton": ["QWidget"],
    "QPushButton": ["QAbstractButton", "QWidget"],
    "QCheckBox": ["QAbstractButton", "QWidget"],
    "QToolButton": ["QAbstractButton", "QWidget"],
    "TBiSwitch": ["QAbstractButton", "QWidget"],
}

_COMPOUND = re.compile(
    r'^(?P<cls>[A-Za-z_]\w*)?(?:#(?P<id>\w+))?(?:\[(?P<prop>\w+)="(?P<value>[^"]*)"\])?'
    r"(?::(?P<pseudo>\w+))?$")


class Rule:
    def __init__(self, compound, declarations, order):
        self.cls = compound.group("cls")
        self.id = compound.group("id")
        self.prop = compound.group("prop")
        self.value = compound.group("value")
        self.pseudo = compound.group("pseudo")
        self.declarations = declarations
        self.order = order
        self.specificity = (100 if self.id else 0) + (10 if self.prop else 0) + \
            (10 if self.pseudo else 0) + (1 if self.cls else 0)

    def matches(self, cls, name, props, disabled):
        if self.cls and self.cls != cls and self.cls not in BASES.get(cls, []):
            return False
        if self.id and self.id != name:
            return False
        if self.prop and props.get(self.prop) != self.value:
            return False
        if self.pseudo == "disabled" and not disabled:
            return False
        if self.pseudo not in (None, "disabled"):
            return False
        return True


def parse(sheet):
    """The rules of a style sheet; ancestors in a selector are taken as always matched (every
    widget of the form lies inside the central widget the sheet is set on)."""
    sheet = re.sub(r"/\*.*?\*/", "", sheet, flags=re.S)
    rules = []
    for order, match in enumerate(re.finditer(r"([^{}]+)\{([^}]*)\}", sheet)):
        declarations = {}
        for declaration in match.group(2).split(";"):
            if ":" in declaration:
                key, value = declaration.split(":", 1)
                declarations[key.strip()] = value.strip()
        for selector in match.group(1).split(","):
            last = selector.split()[-1]
            compound = _COMPOUND.match(last)
            if compound is None:
                raise ValueError(f"style sheet selector not understood: {selector.strip()}")
            rules.append(Rule(compound, declarations, order))
    return rules


def resolve(rules, cls, name, props, disabled=False):
    """The declarations that apply to one widget, later and more specific rules winning."""
    result = {}
    for rule in sorted(rules, key=lambda r: (r.specificity, r.order)):
        if rule.matches(cls, name, props, disabled):
            result.update(rule.declarations)
    return result
