#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the console's static web site: the panel page generated from the main window's form in
Hungarian and English, the runs page, the scripts, the pictures and icons, the web app manifests
and the service worker that keeps the whole site for offline use.

Usage: build_site.py SOURCE_ROOT OUTPUT_FOLDER
"""
import hashlib
import re
import html
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import web_texts as T  # noqa: E402
from catalogue_ini import plain_caption, read_catalogue  # noqa: E402
from form_texts import read_form_texts  # noqa: E402
from panel_from_ui import PanelWriter  # noqa: E402
import site_extras  # noqa: E402

LANGUAGES = [
    # code, catalogue, suffix of the page names
    ("hu", "ZAV.ini", ""),
    ("en", "ZAV_en.ini", ".en"),
]
ICON_SIZES = [48, 128, 256]


def esc(text):
    return html.escape(text, quote=True)


def fill(template, values):
    for key, value in values.items():
        template = template.replace("{{" + key + "}}", value)
    if "{{" in template:
        start = template.index("{{")
        raise ValueError(f"template placeholder left unfilled: {template[start:start + 40]}")
    return template


def write(path, content, mode="w"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode, encoding=None if "b" in mode else "utf-8") as f:
        f.write(content)


def key_help(texts, keys, panel):
    rows = []
    for entry in keys:
        rows.append(f"<tr><th scope=\"row\"><kbd>{esc(entry['key'])}</kbd></th>"
                    f"<td>{esc(panel.control_name(entry['control']))}</td></tr>")
    return "\n".join(rows)


def module_preloads(out, entry):
    """<link rel="modulepreload"> for every module entry imports, directly or not, so the browser
    asks for them all at once instead of one import level after the other."""
    seen = []
    pending = [entry]
    while pending:
        name = pending.pop()
        if not os.path.exists(os.path.join(out, name)):
            continue  # the core, when it has not been built
        source = open(os.path.join(out, name), encoding="utf-8").read()
        for imported in re.findall(r'from "\./([\w.]+\.js)"', source):
            if imported not in seen:
                seen.append(imported)
                pending.append(imported)
    return "\n".join(f'<link rel="modulepreload" href="{name}">' for name in sorted(seen))


def copy_core(root, out):
    """The console core compiled to WebAssembly (atomsim_web.js and .wasm, target atomsim_web of
    the wasm preset) from ATOM_WEB_CORE or build-wasm/bin/. Without it the site is built all the
    same, and the panel page says in the browser's console that its core is missing."""
    folder = os.environ.get("ATOM_WEB_CORE") or os.path.join(root, "build-wasm", "bin")
    names = ["atomsim_web.js", "atomsim_web.wasm"]
    if not all(os.path.isfile(os.path.join(folder, name)) for name in names):
        print(f"build_site.py: no console core in {folder} (./make.sh web builds it)", file=sys.stderr)
        return
    for name in names:
        shutil.copy(os.path.join(folder, name), os.path.join(out, name))


def language_link(code, suffix_of, page, texts):
    other = "en" if code == "hu" else "hu"
    name = texts[862] if other == "en" else texts[861]
    return f'<a href="{page}{suffix_of[other]}.html" hreflang="{other}" lang="{other}">{esc(name)}</a>'


def build(root, out):
    web = os.path.join(root, "web")
    keys = json.load(open(os.path.join(web, "keys.json"), encoding="utf-8"))["keys"]
    key_of_control = {k["control"]: k["key"] for k in keys}
    form_texts = read_form_texts(os.path.join(root, "console/ui/form_texts.cpp"))
    ui = os.path.join(root, "assets/forms/atomsim_main_window.ui")
    templates = {name: open(os.path.join(web, "pages", name), encoding="utf-8").read()
                 for name in ("panel.html", "runs.html")}

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    write(os.path.join(out, "keys.js"),
          "// SPDX-License-Identifier: GPL-3.0-or-later\n"
          "// Generated from web/keys.json by tools/web_site/build_site.py.\n"
          f"export const KEYS = {json.dumps(keys)};\n")
    for name in sorted(os.listdir(os.path.join(web, "src"))):
        shutil.copy(os.path.join(web, "src", name), os.path.join(out, name))
    copy_core(root, out)
    preloads = {page: module_preloads(out, page) for page in ("panel_page.js", "runs_page.js")}

    suffix_of = {code: suffix for code, _, suffix in LANGUAGES}
    panel_css = None
    info_css = None
    for code, catalogue, suffix in LANGUAGES:
        texts = read_catalogue(os.path.join(root, "assets", catalogue))
        panel = PanelWriter(ui, texts, form_texts, key_of_control)
        svg = panel.svg()
        for entry in keys:
            if entry["control"] not in panel.ids:
                raise ValueError(f"web/keys.json: {entry['key']} names {entry['control']}, "
                                 "which the form does not have")
        common = {
            "lang": code,
            "title": esc(texts[402]),
            "manifest": f"manifest{suffix}.webmanifest",
            "needs_script": esc(texts[T.NEEDS_SCRIPT]),
            "runs_title": esc(texts[T.RUNS_TITLE]),
            "runs_page": f"runs{suffix}.html",
            "panel_page": "index.html" if code == "hu" else "index.en.html",
        }
        write(os.path.join(out, common["panel_page"]), fill(templates["panel.html"], dict(common, **{
            "language_link": language_link(code, suffix_of, "index", texts),
            "preloads": preloads["panel_page.js"],
            # The window hides the form's difficulty menu N1 (console/ui/main_window.cpp).
            "menubar": panel.menubar_html(site_extras.menus_for(root, texts, code), hidden={"N1"}),
            "extras_data": site_extras.page_data(root, texts, suffix),
            "panel": svg,
            "keys_title": esc(texts[T.KEYS_TITLE]),
            "keys_help": esc(texts[T.KEYS_HELP]),
            "keys_key": esc(texts[T.KEYS_KEY]),
            "keys_control": esc(texts[T.KEYS_CONTROL]),
            "keys_rows": key_help(texts, keys, panel),
            "close": esc(texts[T.CLOSE]),
        })))
        write(os.path.join(out, f"runs{suffix}.html"), fill(templates["runs.html"], dict(common, **{
            "language_link": language_link(code, suffix_of, "runs", texts),
            "preloads": preloads["runs_page.js"],
            "back": esc(texts[T.BACK_TO_PANEL]),
            "where": esc(texts[T.RUNS_WHERE]),
            "file": esc(texts[T.RUNS_FILE]),
            "operator": esc(texts[T.RUNS_OPERATOR]),
            "date": esc(texts[T.RUNS_DATE]),
            "duration": esc(texts[T.RUNS_DURATION]),
            "score": esc(texts[T.RUNS_SCORE]),
            "download": esc(texts[T.RUNS_DOWNLOAD]),
            "download_all": esc(texts[T.RUNS_DOWNLOAD_ALL]),
            "delete": esc(texts[T.RUNS_DELETE]),
            "delete_question": esc(texts[T.RUNS_DELETE_QUESTION]),
            "none": esc(texts[T.RUNS_NONE]),
            "no_storage": esc(texts[T.NO_STORAGE]),
            "days": esc(texts[110]),
            "hours": esc(texts[111]),
        })))
        write(os.path.join(out, f"manifest{suffix}.webmanifest"), json.dumps({
            "name": texts[402],
            "short_name": "atomsim",
            "lang": code,
            "start_url": common["panel_page"],
            "scope": "./",
            "display": "standalone",
            "background_color": "#0000ff",
            "theme_color": "#0000ff",
            "icons": [{"src": f"icons/atomsim-{n}.png", "sizes": f"{n}x{n}", "type": "image/png"}
                      for n in ICON_SIZES],
        }, ensure_ascii=False, indent=1) + "\n")
        info_css = site_extras.write_info_page(root, out, code, suffix, texts)
        if panel_css is None:
            panel_css = "\n".join(panel.css) + "\n"
        elif panel_css != "\n".join(panel.css) + "\n":
            raise ValueError("the panel's style differs between the languages")

    write(os.path.join(out, "panel.css"),
          "/* SPDX-License-Identifier: GPL-3.0-or-later */\n"
          "/* Generated from the main window's form by tools/web_site/build_site.py. */\n" + panel_css)
    shutil.copy(os.path.join(root, "console/ui/pictures/bi_switch.png"), os.path.join(out, "bi_switch.png"))
    site_extras.write_files(root, out, info_css)
    for n in ICON_SIZES:
        os.makedirs(os.path.join(out, "icons"), exist_ok=True)
        shutil.copy(os.path.join(root, f"packaging/icons/png/{n}x{n}/atomsim.png"),
                    os.path.join(out, f"icons/atomsim-{n}.png"))
    shutil.copy(os.path.join(root, "packaging/icons/atomsim.svg"), os.path.join(out, "icons/atomsim.svg"))

    # The service worker keeps every file of the site; its cache is named after their contents,
    # so a new build replaces the old cache on the next visit.
    files = []
    digest = hashlib.sha256()
    for folder, _, names in sorted(os.walk(out)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, out).replace(os.sep, "/")
            files.append(relative)
            digest.update(relative.encode() + b"\0" + open(path, "rb").read())
    worker = open(os.path.join(web, "service_worker.js"), encoding="utf-8").read()
    worker = fill(worker, {"version": digest.hexdigest()[:16], "files": json.dumps(["./"] + files)})
    write(os.path.join(out, "sw.js"), worker)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build(os.path.abspath(argv[1]), os.path.abspath(argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
