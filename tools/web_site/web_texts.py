# SPDX-License-Identifier: GPL-3.0-or-later
"""Catalogue numbers of the web pages' own texts (1500-1599)."""

RUNS_TITLE = 1500          # "Futásaim": the runs page and the link to it
RUNS_OPERATOR = 1501       # column headings
RUNS_DATE = 1502
RUNS_DURATION = 1503
RUNS_SCORE = 1504
RUNS_DOWNLOAD = 1505       # one run's button
RUNS_DOWNLOAD_ALL = 1506   # every run as one .zip
RUNS_DELETE = 1507
RUNS_DELETE_QUESTION = 1508  # %1: the run file's name
RUNS_NONE = 1509
BACK_TO_PANEL = 1510
KEYS_TITLE = 1511          # the key help's button and heading
KEYS_HELP = 1512           # keys the browser keeps for itself, and the way around them
KEYS_KEY = 1513            # key help columns
KEYS_CONTROL = 1514
NEEDS_SCRIPT = 1515        # shown where scripts are off
NO_STORAGE = 1516          # the browser offers no private file storage
RUNS_WHERE = 1517          # where the runs are kept
RUNS_FILE = 1518           # column heading: file name
CLOSE = 1519               # closes the key help
SNAPSHOT_EXPORT = 1540     # menu items: a snapshot as a .sav file to download, and back
SNAPSHOT_IMPORT = 1541
CHARTS_MISSING = 1542      # a trend window on a site built without its chart library
PAGE_UNREADABLE = 1543     # %1: the information page that could not be loaded
TREND_QUANTITIES = 1544    # the trend window's group of quantity boxes

ALL = [RUNS_TITLE, RUNS_OPERATOR, RUNS_DATE, RUNS_DURATION, RUNS_SCORE, RUNS_DOWNLOAD,
       RUNS_DOWNLOAD_ALL, RUNS_DELETE, RUNS_DELETE_QUESTION, RUNS_NONE, BACK_TO_PANEL, KEYS_TITLE,
       KEYS_HELP, KEYS_KEY, KEYS_CONTROL, NEEDS_SCRIPT, NO_STORAGE, RUNS_WHERE, RUNS_FILE, CLOSE,
       SNAPSHOT_EXPORT, SNAPSHOT_IMPORT, CHARTS_MISSING, PAGE_UNREADABLE, TREND_QUANTITIES]
