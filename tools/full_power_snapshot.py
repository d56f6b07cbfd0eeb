#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the full-power snapshot the shipped exercises start from, at xenon and iodine equilibrium.

    tools/full_power_snapshot.py build/bin/atomsim-headless

It plays the cold start of tools/full_power_start.scenario to nominal power, then holds the
thermal power at TARGET_MW hour by hour with fine boron steps (the fuel burns and, at first, the
xenon grows) until the xenon readout has changed by less than XENON_SETTLED per cent over the last
day, and saves there. It prints how long it held the power and checks the promise the exercises
rely on: a day without any operator action moves the electric power by less than 1 %.

It writes the whole operator scenario to tools/full_power_snapshot.scenario (run it with
atomsim --scenario to make the same snapshot again) and the snapshot to
assets/exercises/teljes_teljesitmeny.sav. Make it again whenever the plant model changes, and run
the exercise tests (ctest -R exercise) afterwards.
"""
import os
import shutil
import subprocess
import sys
import tempfile

TARGET_MW = 1320.0  # thermal; nominal operation is 1300-1350 MW
FINE_BORON_MW = 5.0  # about what one fine boron step (0.005) moves the power
XENON_SETTLED = 0.2  # per cent change of the xenon readout over the last 24 hours
STEAM_LOW = 263.0  # °C, the band the valves keep the secondary steam in
STEAM_HIGH = 266.0
MIN_HOLD_HOURS = 72
MAX_HOLD_HOURS = 400
QUIET_HOURS = 24
MAX_DRIFT = 1.0  # per cent of electric power over QUIET_HOURS without action

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
START = os.path.join(HERE, "full_power_start.scenario")
OUT_SCENARIO = os.path.join(HERE, "full_power_snapshot.scenario")
OUT_SNAPSHOT = os.path.join(ROOT, "assets", "exercises", "teljes_teljesitmeny.sav")
SNAPSHOT_NAME = "teljes_teljesitmeny.sav"


class Runner:
    """Runs scenarios through a private copy of the headless console."""

    def __init__(self, program):
        self.work = tempfile.mkdtemp(prefix="full_power_")
        self.program = os.path.join(self.work, os.path.basename(program))
        shutil.copy(program, self.program)
        shutil.copy(os.path.join(os.path.dirname(program), "ZAV.ini"), self.work)

    def run(self, lines):
        """The records of the run file: a list of {tag: value} per tick record."""
        path = os.path.join(self.work, "run.scenario")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, LC_ALL="C")
        done = subprocess.run([self.program, "--scenario", path], cwd=self.work, env=env,
                              capture_output=True, text=True, check=False)
        if done.returncode != 0:
            sys.exit("atomsim-headless failed: " + done.stderr)
        run_file = [l[len("run file: "):] for l in done.stdout.splitlines()
                    if l.startswith("run file: ")][0]
        records = []
        with open(run_file, encoding="cp1250") as f:
            for line in f:
                if line.startswith("&Co& "):
                    records.append({})
                if line.startswith("&") and records is not None and records:
                    tag, _, value = line.strip().partition(" ")
                    try:
                        records[-1][tag] = float(value)
                    except ValueError:
                        pass
        os.remove(run_file)
        return records


def ForExercises(saved, hours):
    """The snapshot without its run file, so an exercise records into the student's own."""
    kept = []
    for line in saved:
        key = line.split(" = ")[0]
        if key == "RunFile":
            line = 'RunFile = ""'
        elif key in ("RunFileSize", "RunFileTailHash"):
            line = key + " = 0"
        kept.append(line)
        if len(kept) == 1:
            kept += ["# The full-power start of the shipped exercises, made by "
                     "tools/full_power_snapshot.py",
                     "# (%d hours at constant power after the cold start: xenon and iodine settled);"
                     % hours,
                     "# its run file is left out, so an exercise records into the student's own."]
    return kept


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    runner = Runner(sys.argv[1])
    with open(START, encoding="utf-8") as f:
        start = [l.rstrip("\n") for l in f if l.strip() and not l.lstrip().startswith("#")]
    lines = start + ["fine 2 on"]
    hold = []
    xenon = []
    hours = 0
    while True:
        records = runner.run(lines + hold + ["stop"])
        last = records[-2]  # the last tick's record (the one after it is Stop's refresh)
        xenon.append(last["&Xe&"])
        settled = (hours >= MIN_HOLD_HOURS and
                   abs(xenon[-1] - xenon[-1 - 24]) / xenon[-1] * 100 < XENON_SETTLED)
        if settled or hours >= MAX_HOLD_HOURS:
            break
        presses = round((TARGET_MW - last["&WW&"]) / FINE_BORON_MW)
        if presses > 0:
            hold.append("key PgDown %d" % min(presses, 4))
        elif presses < 0:
            hold.append("key PgUp %d" % min(-presses, 4))
        # The valves as the description's fine tuning has it: the steam content 100 %, the steam
        # a few degrees above boiling, so a slowly falling power still leaves dry steam.
        if last["&SG&"] < 100:
            valve_steps = -4
        elif last["&T4&"] < STEAM_LOW:
            valve_steps = -1
        elif last["&T4&"] > STEAM_HIGH:
            valve_steps = 1
        else:
            valve_steps = 0
        if valve_steps > 0:
            hold.append("key F7 %d" % valve_steps)
            hold.append("key F9 %d" % valve_steps)
        elif valve_steps < 0:
            hold.append("key F8 %d" % -valve_steps)
            hold.append("key F10 %d" % -valve_steps)
        hold.append("tick")
        hours += 1
    if not settled:
        sys.exit("the xenon did not settle in %d hours" % MAX_HOLD_HOURS)

    # The promise: a day without action keeps the electric power within MAX_DRIFT per cent.
    records = runner.run(lines + hold + ["tick %d" % QUIET_HOURS, "stop"])
    before = records[-2 - QUIET_HOURS]["&EL&"]
    powers = [r["&EL&"] for r in records[-2 - QUIET_HOURS:-1]]
    drift = max(abs(p - before) for p in powers) / before * 100
    print("held %.0f MW thermal for %d hours (%.1f days) after the cold start; the xenon readout "
          "moved %.2f %% over the last day" % (TARGET_MW, hours, hours / 24,
                                              abs(xenon[-1] - xenon[-25]) / xenon[-1] * 100))
    print("saved at %.1f MW electric; a day without action: drift %.2f %%" % (before, drift))
    if drift >= MAX_DRIFT:
        sys.exit("drift above %.1f %%" % MAX_DRIFT)

    header = [
        "# SPDX-License-Identifier: GPL-3.0-or-later",
        "# The full-power snapshot the shipped exercises start from",
        "# (assets/exercises/teljes_teljesitmeny.sav), made by tools/full_power_snapshot.py:",
        "# the cold start of tools/full_power_start.scenario, then %d hours (%.1f days) at %.0f MW"
        % (hours, hours / 24, TARGET_MW),
        "# thermal held with fine boron steps, until the xenon (and the iodine behind it) settled.",
        "# A day without action from here moves the electric power by %.2f %%." % drift,
        "#",
        "#   atomsim --scenario tools/full_power_snapshot.scenario",
        "#",
        "# The snapshot lands in the data folder; copy it to assets/exercises/.",
    ]
    with open(OUT_SCENARIO, "w", encoding="utf-8") as f:
        # The student starts with whole steps: the 1/10 boxes unticked.
        f.write("\n".join(header + lines + hold + ["fine 2 off", "fine 3 off", "fine 4 off",
                                                  "save " + SNAPSHOT_NAME, "stop",
                                                  "end yes yes"]) + "\n")
    subprocess.run([runner.program, "--scenario", OUT_SCENARIO], cwd=runner.work,
                   capture_output=True, check=True)
    data = os.path.join(runner.work, "ZAV")
    with open(os.path.join(data, SNAPSHOT_NAME), encoding="utf-8") as f:
        saved = f.read().split("\n")
    with open(OUT_SNAPSHOT, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(ForExercises(saved, hours)))
    shutil.rmtree(runner.work)
    print("wrote", os.path.relpath(OUT_SCENARIO, ROOT), "and", os.path.relpath(OUT_SNAPSHOT, ROOT))


if __name__ == "__main__":
    main()
