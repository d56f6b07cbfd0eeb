# SPDX-License-Identifier: GPL-3.0-or-later
"""The console's information windows as one HTML document per language: the description
("Leírás") and the plant pages from the same text sources as the RTF files
(tools/descriptions/texts), the pictures and labels where the dialogs' forms put them, and the
about box. Which picture, catalogue text and description each dialog shows is read from the
desktop's own dialog code (console/info), so both show the same."""
import html
import os
import re
import sys
import xml.etree.ElementTree as ET

from catalogue_ini import plain_caption

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "descriptions"))
import make_rtf  # noqa: E402  (the description sources' markup)

PICTURE_FOLDER = "pictures"


def esc(text):
    return html.escape(text, quote=True)


# --- descriptions ----------------------------------------------------------------------------
def inline_html(text):
    out = []
    pos = 0
    for m in make_rtf.INLINE.finditer(text):
        out.append(esc(text[pos:m.start()]))
        if m.group(1) is not None:
            out.append(f"<b>{esc(m.group(1))}</b>")
        elif m.group(2) is not None:
            out.append(f"<u>{esc(m.group(2))}</u>")
        else:
            out.append(f"<i>{esc(m.group(3))}</i>")
        pos = m.end()
    out.append(esc(text[pos:]))
    return "".join(out)


def description_html(source):
    """A description source as HTML: the same blocks the RTF files are made of."""
    out = []
    in_list = False
    for block in make_rtf.blocks(source):
        item = block.startswith("- ")
        if in_list and not item:
            out.append("</ul>")
            in_list = False
        if block.startswith("## "):
            out.append(f"<h4>{inline_html(block[3:])}</h4>")
        elif block.startswith("# "):
            out.append(f"<h3>{inline_html(block[2:])}</h3>")
        elif item:
            if not in_list:
                out.append("<ul>")
                in_list = True
            out.append(f"<li>{inline_html(block[2:])}</li>")
        else:
            step = re.match(r"^(\d+\.) (.*)$", block)
            out.append(f'<p class="step"><b>{step.group(1)}</b> {inline_html(step.group(2))}</p>'
                       if step else f"<p>{inline_html(block)}</p>")
    if in_list:
        out.append("</ul>")
    return "\n".join(out)


def description_source(root, rtf_name, language):
    """The text source an RTF file of the dialogs is made from (make_rtf.OUTPUTS; the English
    file has "_en" before the extension)."""
    wanted = rtf_name if language == "hu" else rtf_name.replace(".", "_en.", 1)
    for source, output in make_rtf.OUTPUTS.items():
        if output.lower() == wanted.lower():
            with open(os.path.join(root, "tools/descriptions/texts", source), encoding="utf-8") as f:
                return f.read()
    raise ValueError(f"no description source makes {wanted}")


# --- what the desktop's dialog code puts into its forms --------------------------------------
class DialogCode:
    """The facts one dialog's source file (console/info/*.cpp) gives its form."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            source = f.read()
        self.pictures = dict(re.findall(r'ShowPicture\(\*ui_->(\w+), QStringLiteral\("([\w.]+)"\)\)', source))
        self.texts = {name: int(n) for name, n in
                      re.findall(r"ui_->(\w+)->set(?:Text|Title)\(CatalogueString\((\d+)\)\)", source)}
        title = re.search(r"setWindowTitle\(CatalogueString\((\d+)\)\)", source)
        self.title = int(title.group(1)) if title else 0
        files = re.search(r"kFiles = \{([^}]*)\}", source)
        self.files = re.findall(r'"([\w.]+)"', files.group(1)) if files else []
        single = re.search(r'LoadDescription\(\*ui_->(\w+), "([\w.]+)"', source)
        self.single_file = (single.group(1), single.group(2)) if single else None
        tabs = re.search(r"kTabTexts = \{([^}]*)\}", source)
        counted = re.search(r"setTabText\(i, CatalogueString\((\d+) \+ i\)\)", source)
        if tabs:
            self.tabs = [int(n) for n in re.findall(r"\d+", tabs.group(1))]
        elif counted:
            self.tabs = [int(counted.group(1)) + i for i in range(len(self.files))]
        else:
            self.tabs = []
        # Buttons whose text is set in a loop over them ("back->setText(CatalogueString(10))").
        loop = re.search(r"for \(QPushButton\* (\w+) : \{([^}]*)\}\) \{\s*\1->setText\(CatalogueString\((\d+)\)\)",
                         source)
        if loop:
            for name in re.findall(r"ui_->(\w+)", loop.group(2)):
                self.texts[name] = int(loop.group(3))


def _rect(node):
    rect = node.find("property[@name='geometry']/rect")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height")) if rect is not None else None


def _bool(node, name, default):
    prop = node.find(f"property[@name='{name}']/bool")
    return default if prop is None else prop.text == "true"


def _string(node, name):
    prop = node.find(f"property[@name='{name}']/string")
    return prop.text or "" if prop is not None else ""


class DialogWriter:
    """One dialog's form as positioned HTML in design pixels; texts from the catalogue where the
    dialog's code sets them, descriptions from their sources."""

    def __init__(self, root, dialog_id, ui, code, texts, language, picture_names):
        self.root = root
        self.id = dialog_id
        self.form = ET.parse(os.path.join(root, "assets/forms", ui)).getroot().find("widget")
        self.code = DialogCode(os.path.join(root, "console/info", code))
        self.texts = texts
        self.language = language
        self.picture_names = picture_names  # a picture file -> its name in the site
        self.page_titles = []
        self.css = []  # positions in design pixels (the pages' CSP allows no style attributes)

    def text(self, name, designed):
        number = self.code.texts.get(name)
        return self.texts[number] if number else designed

    def rich_text(self, name):
        boxes = [f"RichEdit{i + 1}" for i in range(len(self.code.files))]
        if name in boxes:
            rtf = self.code.files[boxes.index(name)]
        elif self.code.single_file and self.code.single_file[0] == name:
            rtf = self.code.single_file[1]
        else:
            return ""
        return description_html(description_source(self.root, rtf, self.language))

    def box(self, node, inner, cls, extra=""):
        x, y, w, h = _rect(node) or (0, 0, 0, 0)
        element_id = f'{self.id}-{node.get("name")}'
        self.css.append(f"#{element_id}{{left:{x}px;top:{y}px;width:{w}px;height:{h}px}}")
        return f'<div class="{cls}" id="{element_id}"{extra}>{inner}</div>'

    def widget(self, node, alt=""):
        cls, name = node.get("class"), node.get("name")
        children = node.findall("widget")
        if cls == "QLabel" and name in self.code.pictures:
            picture = self.picture_names[self.code.pictures[name]]
            fit = "fill" if _bool(node, "scaledContents", False) else "natural"
            return self.box(node, f'<img src="{PICTURE_FOLDER}/{picture}" alt="{esc(alt)}" class="{fit}">',
                            "picture")
        if cls == "QLabel":
            return self.box(node, esc(self.text(name, _string(node, "text"))), "label")
        if cls == "QTextEdit":
            return self.box(node, self.rich_text(name), "text", ' tabindex="0"')
        if cls == "QPushButton":
            return self.box(node, f'<button type="button" class="close">'
                                  f'{esc(plain_caption(self.text(name, _string(node, "text"))))}</button>', "button")
        if cls == "QGroupBox":
            title = self.text(name, _string(node, "title"))
            inner = f'<span class="legend">{esc(title)}</span>' + "".join(self.widget(c, title) for c in children)
            return self.box(node, inner, "group", f' role="group" aria-label="{esc(title)}"')
        if cls in ("QTabWidget", "QStackedWidget"):
            pages = [c for c in children if c.get("class") == "QWidget"]
            inner = []
            for i, page in enumerate(pages):
                title = self.texts[self.code.tabs[i]] if i < len(self.code.tabs) else \
                    (page.findtext("attribute[@name='title']/string") or _string(page, "windowTitle"))
                self.page_titles.append(title)
                hidden = "" if i == 0 else " hidden"
                inner.append(f'<div class="page" role="tabpanel" id="{self.id}-page{i}" '
                             f'aria-labelledby="{self.id}-tab{i}"{hidden}>'
                             + "".join(self.widget(c, title) for c in page.findall("widget")) + "</div>")
            if cls == "QTabWidget":
                inner.insert(0, self.tab_bar("top"))
            return self.box(node, "".join(inner), "pages")
        if cls == "QTabBar":
            return self.box(node, self.tab_bar("bottom"), "tabbar-box")
        if cls in ("QFrame", "QWidget"):
            return self.box(node, "".join(self.widget(c, alt) for c in children), "frame")
        raise ValueError(f"{self.id}: form widget of class {cls} ({name}) has no web form")

    def tab_bar(self, where):
        tabs = "".join(f'<button type="button" role="tab" id="{self.id}-tab{i}" aria-controls="{self.id}-page{i}" '
                       f'aria-selected="{"true" if i == 0 else "false"}">{esc(title)}</button>'
                       for i, title in enumerate(self.page_titles))
        return f'<div class="tabs {where}" role="tablist">{tabs}</div>'

    def html(self):
        _, _, w, h = _rect(self.form)
        title = self.texts[self.code.title] if self.code.title else _string(self.form, "windowTitle")
        body = [self.widget(c) for c in self.form.findall("widget")]
        self.css.append(f"#{self.id} > .form{{width:{w}px;height:{h}px}}")
        return (f'<section class="info-dialog" id="{self.id}" aria-labelledby="{self.id}-title">'
                f'<h2 class="info-title" id="{self.id}-title">{esc(title)}</h2>'
                f'<div class="form">{"".join(body)}</div></section>')


DIALOGS = [
    # page id, form, dialog code
    ("info-description", "info_description.ui", "description_dlg.cpp"),
    ("info-primary", "info_primary.ui", "primary_dlg.cpp"),
    ("info-steam", "info_szekkor.ui", "szekkor.cpp"),
    ("info-about", "info_about.ui", "about_dlg.cpp"),
]


def picture_names(root):
    """Each picture of the dialogs -> its name in the site: JPEG as it is, BMP as PNG."""
    names = {}
    for name in sorted(os.listdir(os.path.join(root, "assets/pictures"))):
        stem, ext = os.path.splitext(name)
        if ext.lower() in (".jpg", ".jpeg"):
            names[name] = name
        elif ext.lower() == ".bmp":
            names[name] = stem + ".png"
    return names


def info_sections(root, texts, language):
    """(HTML of every information window, the CSS rules placing their parts)."""
    names = picture_names(root)
    sections, css = [], []
    for dialog_id, ui, code in DIALOGS:
        writer = DialogWriter(root, dialog_id, ui, code, texts, language, names)
        sections.append(writer.html())
        css += writer.css
    return "\n".join(sections), "\n".join(css) + "\n"


def readout_links(root):
    """Panel control -> the information page a click on it opens ("info-primary:2"), from the
    desktop's table (console/ui/readout_links.*)."""
    with open(os.path.join(root, "console/ui/readout_links.h"), encoding="utf-8") as f:
        pages = {name: (dialog, int(page)) for name, dialog, page in
                 re.findall(r"constexpr InfoPage (\w+)\{InfoDialog::(\w+), (\d+)\};", f.read())}
    with open(os.path.join(root, "console/ui/readout_links.cpp"), encoding="utf-8") as f:
        links = re.findall(r'\{"(\w+)", (\w+)\}', f.read())
    if not pages or not links:
        raise ValueError("console/ui/readout_links.*: no link read")
    dialog_ids = {"Primary": "info-primary", "SteamCycle": "info-steam"}
    return {control: f"{dialog_ids[pages[page][0]]}:{pages[page][1]}" for control, page in links}
