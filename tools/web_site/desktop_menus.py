# SPDX-License-Identifier: GPL-3.0-or-later
"""The menus the desktop console adds to its form in code (exercises, snapshots, speed, trends,
information, language, zoom), as HTML for the page's menu bar. Catalogue numbers are read from
the desktop's own sources, so both take the same texts; the items get the page's ids (listed in
docs/web.md) instead of the desktop's object names."""
import html
import os
import re

from catalogue_ini import plain_caption


def esc(text):
    return html.escape(text, quote=True)


def constant(root, relative, name):
    """The value of `constexpr int name = N;` in a source file of the project."""
    with open(os.path.join(root, relative), encoding="utf-8") as f:
        match = re.search(rf"\bconstexpr (?:int|std::int32_t) {name} = (\d+);", f.read())
    if not match:
        raise ValueError(f"{relative}: no constant {name}")
    return int(match.group(1))


def speed_choices(root):
    """(interval in ms, catalogue number) of each speed menu item, in menu order."""
    with open(os.path.join(root, "console/core/run_control.h"), encoding="utf-8") as f:
        rows = re.findall(r'\{(\d+), (\d+), "\w+"\}', f.read())
    if not rows:
        raise ValueError("console/core/run_control.h: kTickSpeeds lists no speed")
    return [(int(ms), int(text)) for ms, text in rows]


def trend_preset_texts(root):
    """The catalogue numbers of the trend presets' names, in the desktop's menu order."""
    with open(os.path.join(root, "console/core/trend_presets.cpp"), encoding="utf-8") as f:
        names = re.findall(r"\{texts::(kPreset\w+),", f.read())
    if not names:
        raise ValueError("console/core/trend_presets.cpp: no preset")
    return [constant(root, "console/core/trend_texts.h", name) for name in names]


def language_texts(root):
    """The catalogue numbers of the language menu's items (Hungarian, English), from kLanguages."""
    with open(os.path.join(root, "catalogue/language.h"), encoding="utf-8") as f:
        rows = dict(re.findall(r'\{Language::(\w+),\s*"\w*",\s*"\w*",\s*"\w+",\s*(\d+),', f.read()))
    if "Hungarian" not in rows or "English" not in rows:
        raise ValueError("catalogue/language.h: kLanguages lacks Hungarian or English")
    return int(rows["Hungarian"]), int(rows["English"])


class DesktopMenus:
    """The numbers of every text the code-added menus show."""

    def __init__(self, root):
        texts_h = "console/core/console_texts.h"
        self.exercise_load = constant(root, texts_h, "kExerciseMenu")
        self.exercise_goals = constant(root, texts_h, "kExercisePanelMenu")
        self.save = constant(root, "console/ui/snapshot_menu.cpp", "kTextSave")
        self.resume = constant(root, "console/ui/snapshot_menu.cpp", "kTextResume")
        self.speed_menu = constant(root, "console/ui/speed_menu.cpp", "kTextSpeedMenu")
        self.speeds = speed_choices(root)
        self.default_interval_ms = constant(root, "console/core/run_control.h", "kDefaultTickIntervalMs")
        self.trend_menu = constant(root, "console/core/trend_texts.h", "kTrendMenu")
        self.trend_new = constant(root, "console/core/trend_texts.h", "kNewTrendWindow")
        self.trend_presets = trend_preset_texts(root)
        self.information = constant(root, "console/core/reactivity_texts.h", "kInformationMenu")
        self.balance = constant(root, "console/core/reactivity_texts.h", "kReactivityBalance")
        self.language = constant(root, "catalogue/language_menu.h", "kTextLanguageMenu")
        self.hungarian, self.english = language_texts(root)
        self.zoom = constant(root, "console/ui/main_window.cpp", "kTextZoomMenu")
        self.zoom_fit = constant(root, "console/ui/main_window.cpp", "kTextZoomFit")
        self.zoom_original = constant(root, "console/ui/main_window.cpp", "kTextZoomOriginal")


def item(item_id, text, role="menuitem", checked=None, extra=""):
    state = "" if checked is None else f' aria-checked="{"true" if checked else "false"}"'
    return f'<button id="{item_id}" type="button" role="{role}"{state}{extra}>{esc(plain_caption(text))}</button>'


def menu(menu_id, title, items):
    return (f'<div class="menu"><button id="{menu_id}" type="button" role="menuitem" '
            f'aria-haspopup="menu" aria-expanded="false">{esc(plain_caption(title).strip())}</button>'
            f'<div class="popup" role="menu" aria-labelledby="{menu_id}" hidden>{"".join(items)}</div></div>')


def added_items(menus, texts, web_texts, language):
    """objectName of a form item -> HTML of the items the desktop puts before it."""
    speeds = [item(f"speed-{ms}", texts[number], "menuitemradio", ms == menus.default_interval_ms)
              for ms, number in menus.speeds]
    trends = [item("trend-new", texts[menus.trend_new]), '<hr role="separator">']
    trends += [item(f"trend-preset-{i}", texts[number]) for i, number in enumerate(menus.trend_presets)]
    languages = [item("language-hu", texts[menus.hungarian], "menuitemradio", language == "hu",
                      ' lang="hu" data-page=""'),
                 item("language-en", texts[menus.english], "menuitemradio", language == "en",
                      ' lang="en" data-page=".en"')]
    zoom = [item("zoom-fit", texts[menus.zoom_fit], "menuitemradio", True),
            item("zoom-original", texts[menus.zoom_original], "menuitemradio", False)]
    return {
        "Uj1": [item("exercise-load", texts[menus.exercise_load]),
                item("exercise-goals", texts[menus.exercise_goals])],
        "Vege1": [item("snapshot-save", texts[menus.save]),
                  item("snapshot-resume", texts[menus.resume]),
                  item("snapshot-export", texts[web_texts.SNAPSHOT_EXPORT]),
                  item("snapshot-import", texts[web_texts.SNAPSHOT_IMPORT])],
        "Sg1": [menu("speed-menu", texts[menus.speed_menu], speeds),
                menu("trend-menu", texts[menus.trend_menu], trends),
                menu("information-menu", texts[menus.information],
                     [item("reactivity-balance", texts[menus.balance])]),
                menu("language-menu", texts[menus.language], languages),
                menu("zoom-menu", texts[menus.zoom], zoom)],
    }
