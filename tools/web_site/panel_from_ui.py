# SPDX-License-Identifier: GPL-3.0-or-later
"""The console's main window from its Qt Designer form (.ui) as HTML: the menu bar as HTML menus,
the central widget as one SVG in design pixels (scaled by the browser to the window), labels as
SVG text, buttons, boxes and fields as HTML controls inside it. Element ids are the form's object
names; captions and hints come from the catalogue where the desktop takes them from it."""
import html
import xml.etree.ElementTree as ET

import qt_style
from catalogue_ini import plain_caption

# Fonts with Arial's metrics where Arial itself is missing (Debian's fonts-liberation).
FONT_FALLBACKS = '"Liberation Sans", Helvetica, sans-serif'
XHTML = "http://www.w3.org/1999/xhtml"


def esc(text):
    return html.escape(text, quote=True)


def _text(element):
    if element is None:
        return ""
    node = element.find("string")
    return node.text or "" if node is not None else ""


class Widget:
    def __init__(self, node):
        self.node = node
        self.cls = node.get("class")
        self.name = node.get("name")
        self.props = {p.get("name"): p for p in node.findall("property")}
        rect = self.props.get("geometry")
        rect = rect.find("rect") if rect is not None else None
        self.x, self.y, self.w, self.h = (int(rect.find(k).text) for k in ("x", "y", "width", "height")) \
            if rect is not None else (0, 0, 0, 0)
        self.children = [Widget(child) for child in node.findall("widget")]

    def string(self, prop):
        return _text(self.props.get(prop))

    def flag(self, prop, default):
        node = self.props.get(prop)
        if node is None or node.find("bool") is None:
            return default
        return node.find("bool").text == "true"

    def number(self, prop, default):
        node = self.props.get(prop)
        return int(node.find("number").text) if node is not None and node.find("number") is not None \
            else default

    def enum(self, prop):
        node = self.props.get(prop)
        for tag in ("enum", "set"):
            if node is not None and node.find(tag) is not None:
                return node.find(tag).text
        return ""

    @property
    def kind(self):
        return self.string("kind")


class PanelWriter:
    """Writes one language's panel. texts: catalogue number -> text; form_texts: objectName ->
    (caption number, hint number); keys: objectName -> key name of the keyboard table."""

    def __init__(self, ui_path, texts, form_texts, keys):
        root = ET.parse(ui_path).getroot()
        self.window = Widget(root.find("widget"))
        self.central = next(c for c in self.window.children if c.name == "centralwidget")
        self.menubar = self.window.node.find("widget[@class='QMenuBar']")
        self.actions = {a.get("name"): a for a in self.window.node.findall("action")}
        self.rules = qt_style.parse(self.central.string("styleSheet"))
        self.texts = texts
        self.form_texts = form_texts
        self.keys = keys
        self.css = []
        self.ids = []

    # --- texts ---------------------------------------------------------------------------
    def caption(self, name, designed):
        number = self.form_texts.get(name, (0, 0))[0]
        return self.texts[number] if number else designed

    def hint(self, name, designed):
        number = self.form_texts.get(name, (0, 0))[1]
        return self.texts[number] if number else designed

    def title(self):
        return self.texts[402]

    # --- style ---------------------------------------------------------------------------
    def style(self, w, disabled=False):
        return qt_style.resolve(self.rules, w.cls, w.name, {"kind": w.kind}, disabled)

    def font_css(self, s):
        weight = s.get("font-weight", "normal")
        return f"font-size:{s.get('font-size', '13px')};font-weight:{weight}"

    def add_css(self, selector, declarations):
        self.css.append(f"{selector}{{{declarations}}}")

    # --- elements ------------------------------------------------------------------------
    def hidden(self, w):
        return "" if w.flag("visible", True) else ' display="none"'

    def tooltip(self, w):
        hint = self.hint(w.name, w.string("toolTip"))
        return f"<title>{esc(hint)}</title>" if hint else ""

    def key_attr(self, w):
        key = self.keys.get(w.name)
        return f' aria-keyshortcuts="{esc(key)}"' if key else ""

    def foreign(self, w, inner):
        return (f'<foreignObject x="{w.x}" y="{w.y}" width="{w.w}" height="{w.h}"{self.hidden(w)}>'
                f'<div xmlns="{XHTML}" class="fo">{inner}</div></foreignObject>')

    def frame(self, w, out):
        s = self.style(w)
        out.append(f'<g id="{w.name}" class="frame" transform="translate({w.x},{w.y})"{self.hidden(w)}>')
        background = s.get("background-color")
        if background:
            out.append(f'<rect width="{w.w}" height="{w.h}" fill="{background}"/>')
        if w.kind == "shape":
            out.append(f'<rect class="shape" x="0.5" y="0.5" width="{w.w - 1}" height="{w.h - 1}"/>')
        colours = s.get("border-color", "").split()
        if len(colours) == 4 and s.get("border-style") == "solid":
            top, right, bottom, left = colours
            out.append(f'<path d="M0.5 {w.h}V0.5H{w.w}" stroke="{top}" fill="none"/>'
                       if top == left else
                       f'<path d="M0 0.5H{w.w}" stroke="{top}"/><path d="M0.5 0V{w.h}" stroke="{left}"/>')
            out.append(f'<path d="M{w.w - 0.5} 0V{w.h - 0.5}H0" stroke="{right}" fill="none"/>'
                       if right == bottom else
                       f'<path d="M{w.w - 0.5} 0V{w.h}" stroke="{right}"/>'
                       f'<path d="M0 {w.h - 0.5}H{w.w}" stroke="{bottom}"/>')
        for child in w.children:
            self.widget(child, out)
        out.append("</g>")

    def group(self, w, out):
        out.append(f'<g id="{w.name}" transform="translate({w.x},{w.y})"{self.hidden(w)}>')
        for child in w.children:
            self.widget(child, out)
        out.append("</g>")

    def label(self, w, out):
        s = self.style(w)
        align = w.enum("alignment")
        if "AlignRight" in align:
            x, anchor = w.x + w.w, "end"
        elif "AlignHCenter" in align or align == "Qt::AlignCenter":
            x, anchor = w.x + w.w / 2, "middle"
        else:
            x, anchor = w.x, "start"
        self.add_css(f"#{w.name}", f"fill:{s.get('color', '#000000')};{self.font_css(s)}")
        text = self.caption(w.name, w.string("text"))
        out.append(f'<text id="{w.name}" class="{w.kind or "label"}" x="{x:g}" y="{w.y + w.h / 2:g}" '
                   f'text-anchor="{anchor}" dominant-baseline="central"{self.hidden(w)}>'
                   f"{self.tooltip(w)}{esc(text)}</text>")

    def line_edit(self, w, out):
        if w.kind == "lamp":
            out.append(f'<rect id="{w.name}" class="lamp" x="{w.x + 0.5}" y="{w.y + 0.5}" '
                       f'width="{w.w - 1}" height="{w.h - 1}" role="img"{self.hidden(w)}/>')
            return
        s = self.style(w)
        off = self.style(w, disabled=True)
        self.add_css(f"#{w.name}", f"color:{s.get('color')};background-color:{s.get('background-color')};"
                     f"{self.font_css(s)}")
        self.add_css(f"#{w.name}:disabled",
                     f"color:{off.get('color')};background-color:{off.get('background-color')}")
        align = "right" if "AlignRight" in w.enum("alignment") else "left"
        label = self.hint(w.name, w.string("toolTip")) or self.row_caption(w)
        out.append(self.foreign(w, f'<input id="{w.name}" class="step {align}" type="text" '
                                   f'inputmode="numeric" value="{esc(w.string("text"))}" '
                                   f'aria-label="{esc(label or w.name)}"/>'))

    def check_box(self, w, out):
        s = self.style(w)
        off = self.style(w, disabled=True)
        self.add_css(f"#{w.name}-box", f"color:{s.get('color')};{self.font_css(s)}")
        self.add_css(f"#{w.name}-box:has(input:disabled)", f"color:{off.get('color')}")
        checked = " checked" if w.flag("checked", False) else ""
        hint = self.hint(w.name, w.string("toolTip"))
        title = f' title="{esc(hint)}"' if hint else ""
        out.append(self.foreign(w, f'<label id="{w.name}-box" class="check"{title}><input id="{w.name}" '
                                   f'type="checkbox"{checked}/>'
                                   f'<span>{esc(self.caption(w.name, w.string("text")))}</span></label>'))

    def push_button(self, w, out):
        s = self.style(w)
        self.add_css(f"#{w.name}", f"color:{s.get('color')};{self.font_css(s)}")
        disabled = "" if w.flag("enabled", True) else " disabled"
        hint = self.hint(w.name, w.string("toolTip"))
        title = f' title="{esc(hint)}"' if hint else ""
        out.append(self.foreign(w, f'<button id="{w.name}" class="push" type="button"{title}{disabled}'
                                   f'{self.key_attr(w)}>{esc(self.caption(w.name, w.string("text")))}'
                                   "</button>"))

    def tool_button(self, w, out):
        up = "UpArrow" in w.enum("arrowType")
        repeat = ""
        if w.flag("autoRepeat", False):
            repeat = f' data-repeat="{w.number("autoRepeatDelay", 300)},{w.number("autoRepeatInterval", 100)}"'
        arrow = "M2 11L9 4L16 11Z" if up else "M2 5L9 12L16 5Z"
        out.append(self.foreign(w, f'<button id="{w.name}" class="arrow" type="button" tabindex="-1"'
                                   f'{repeat}{self.key_attr(w)} aria-label="{esc(self.control_name(w.name))}">'
                                   f'<svg viewBox="0 0 18 16" aria-hidden="true"><path d="{arrow}"/></svg>'
                                   "</button>"))

    def bi_switch(self, w, out, parent_caption):
        disabled = "" if w.flag("enabled", True) else " disabled"
        key = self.keys.get(w.name, "")
        out.append(self.foreign(w, f'<button id="{w.name}" class="biswitch" type="button" tabindex="-1" '
                                   f'aria-pressed="false"{disabled}{self.key_attr(w)} '
                                   f'aria-label="{esc(parent_caption)} {esc(key)}"></button>'))

    def memo(self, w, out, parent_caption_id):
        s = self.style(w)
        self.add_css(f"#{w.name}", f"color:{s.get('color')};background-color:{s.get('background-color')};"
                     f"{self.font_css(s)}")
        labelled = f' aria-labelledby="{parent_caption_id}"' if parent_caption_id else ""
        out.append(self.foreign(w, f'<textarea id="{w.name}" class="memo" readonly{labelled}></textarea>'))

    def widget(self, w, out, parent=None):
        self.ids.append(w.name)
        if w.cls == "QFrame":
            self.frame(w, out)
        elif w.cls == "QWidget":
            self.group(w, out)
        elif w.cls == "QLabel":
            self.label(w, out)
        elif w.cls == "QLineEdit":
            self.line_edit(w, out)
        elif w.cls == "QCheckBox":
            self.check_box(w, out)
        elif w.cls == "QPushButton":
            self.push_button(w, out)
        elif w.cls == "QToolButton":
            self.tool_button(w, out)
        elif w.cls == "TBiSwitch":
            self.bi_switch(w, out, self.row_caption(w))
        elif w.cls == "QPlainTextEdit":
            heading = self.first_caption(self.parent_of(w))
            self.memo(w, out, heading.name if heading else "")
        else:
            raise ValueError(f"form widget of class {w.cls} ({w.name}) has no web form")

    # --- names of switches and message boxes ---------------------------------------------
    def parent_of(self, target, node=None):
        node = node or self.central
        for child in node.children:
            if child is target:
                return node
            found = self.parent_of(target, child)
            if found:
                return found
        return None

    def first_caption(self, w):
        return next((c for c in w.children if c.cls == "QLabel" and c.kind in ("caption", "heading")), None)

    def absolute(self, w):
        """A widget's top left corner in the central widget."""
        x, y = w.x, w.y
        parent = self.parent_of(w)
        while parent is not None and parent is not self.central:
            x, y = x + parent.x, y + parent.y
            parent = self.parent_of(parent)
        return x, y

    def arrow_caption(self, w):
        """The caption on the row of an arrow pair, left of it anywhere in the window."""
        group = self.parent_of(w)
        x, y = self.absolute(group)
        centre = y + group.h / 2
        best = None
        for label in self.labels():
            lx, ly = self.absolute(label)
            if label.kind == "caption" and lx < x and abs(ly + label.h / 2 - centre) <= 6:
                if best is None or lx > best[0]:
                    best = (lx, label)
        return self.caption(best[1].name, best[1].string("text")).strip() if best else ""

    def labels(self, node=None):
        node = node or self.central
        for child in node.children:
            if child.cls == "QLabel":
                yield child
            yield from self.labels(child)

    def row_caption(self, w):
        """The caption on a switch's row to its right, else the first caption of its frame."""
        parent = self.parent_of(w)
        row = [c for c in parent.children if c.cls == "QLabel" and c.kind == "caption"
               and abs((c.y + c.h / 2) - (w.y + w.h / 2)) <= 6 and c.x > w.x]
        label = min(row, key=lambda c: c.x) if row else self.first_caption(parent)
        return self.caption(label.name, label.string("text")).strip() if label else ""

    def find(self, name, node=None):
        node = node or self.central
        for child in node.children:
            if child.name == name:
                return child
            found = self.find(name, child)
            if found:
                return found
        return None

    def control_name(self, name):
        """What the key help calls a control: a switch by its row's caption, an arrow by its
        direction and the caption of its frame's panel row, a button by its caption."""
        w = self.find(name)
        if w.cls == "TBiSwitch":
            return self.row_caption(w)
        if w.cls == "QToolButton":
            return ("▲ " if "UpArrow" in w.enum("arrowType") else "▼ ") + self.arrow_caption(w)
        return plain_caption(self.caption(w.name, w.string("text")))

    # --- the whole window ----------------------------------------------------------------
    def svg(self):
        c = self.central
        s = self.style(c)
        family = self.style(Widget(ET.fromstring('<widget class="QWidget" name=""/>'))).get("font-family", "")
        family = f"{family}, {FONT_FALLBACKS}" if family else FONT_FALLBACKS
        out = [f'<svg id="{c.name}" class="panel" viewBox="0 0 {c.w} {c.h}" '
               f'preserveAspectRatio="xMidYMid meet" role="group" aria-label="{esc(self.title())}" '
               f'font-family="{esc(family)}">',
               f'<rect width="{c.w}" height="{c.h}" fill="{s.get("background-color", "#0000ff")}"/>']
        for child in c.children:
            self.widget(child, out)
        out.append("</svg>")
        self.add_css("#centralwidget-area", f"background-color:{s.get('background-color', '#0000ff')}")
        return "\n".join(out)

    def action_button(self, name, role="menuitem", checked=None):
        action = self.actions[name]
        props = {p.get("name"): p for p in action.findall("property")}
        text = plain_caption(self.caption(name, _text(props.get("text"))))
        hint = self.hint(name, _text(props.get("toolTip")))
        enabled = props.get("enabled")
        disabled = " disabled" if enabled is not None and enabled.find("bool").text == "false" else ""
        title = f' title="{esc(hint)}"' if hint else ""
        state = ""
        if props.get("checkable") is not None:
            role = "menuitemradio"
            on = props.get("checked") is not None and props["checked"].find("bool").text == "true"
            state = f' aria-checked="{"true" if on else "false"}"'
        return (f'<button id="{name}" type="button" role="{role}"{state}{title}{disabled}>'
                f"{esc(text)}</button>")

    def menubar_html(self, added=None, hidden=()):
        """added: objectName of a menu bar entry -> HTML of the entries to put before it; hidden:
        the menus the window hides in code."""
        out = []
        menus = {m.get("name"): m for m in self.menubar.findall("widget[@class='QMenu']")}
        for entry in self.menubar.findall("addaction"):
            name = entry.get("name")
            out.extend((added or {}).get(name, []))
            if name in menus:
                menu = menus[name]
                title = plain_caption(self.caption(name, _text(menu.find("property[@name='title']"))))
                items = "".join(self.action_button(a.get("name")) for a in menu.findall("addaction"))
                shown = " hidden" if name in hidden else ""
                out.append(f'<div class="menu"{shown}><button id="{name}" type="button" role="menuitem" '
                           f'aria-haspopup="menu" aria-expanded="false">{esc(title.strip())}</button>'
                           f'<div class="popup" role="menu" aria-labelledby="{name}" hidden>{items}</div></div>')
            else:
                out.append(self.action_button(name))
        return "\n".join(out)
