#!/usr/bin/env python3
"""Fits the per-stage boss factors (boss_calibration.json) so that the reference player of
`progression` spends about 60 + 13 x (s - 1) seconds on stage s, averaged over a few seeds.

  calibrate.py PATH_TO_PROGRESSION [--rounds N] [--seeds K] [--data DIR --calibration FILE] [-- make_tables args]

With --data the tables are written to DIR/tables and played from there (a trial next to the
shipped ones); arguments after -- go to make_tables.py.

Each round writes the tables, plays them and moves every boss's hit points by how early or late
the stage was left and how short or long it was, converted at the damage growth of one stage."""
import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CALIBRATION = os.path.join(HERE, "boss_calibration.json")
STAGE_GROWTH = math.log(1.09)


def target_time(stage):
    return 60.0 + 13.0 * (stage - 1)


def target_reach(stage):
    return sum(target_time(s) for s in range(1, stage))


def play(binary, seed, data=None):
    extra = ["--data", data] if data else []
    out = subprocess.run([binary, "--csv", "--seed", str(seed)] + extra, check=True, capture_output=True, text=True).stdout
    reached = {}
    for line in out.splitlines()[1:]:
        stage, seconds = line.split(",")
        reached[int(stage)] = float(seconds)
    return reached


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary")
    p.add_argument("--rounds", type=int, default=12)
    p.add_argument("--seeds", type=int, default=5)
    p.add_argument("--damping", type=float, default=0.5)
    p.add_argument("--cap", type=float, default=0.05, help="largest change of a factor per round (log)")
    p.add_argument("--data", help="a data folder to write and play the trial tables in")
    p.add_argument("--calibration", default=CALIBRATION, help="the boss factor file to refit")
    argv = sys.argv[1:]
    table_args = argv[argv.index("--") + 1:] if "--" in argv else []
    a = p.parse_args(argv[:len(argv) - len(table_args) - (1 if "--" in argv else 0)])
    make = [sys.executable, os.path.join(HERE, "make_tables.py"), "--calibration", a.calibration] + table_args
    if a.data:
        make += ["--out", os.path.join(a.data, "tables")]

    factors = {}
    if os.path.exists(a.calibration):
        with open(a.calibration) as f:
            factors = {int(k): v for k, v in json.load(f).items()}
    for round_no in range(a.rounds):
        subprocess.run(make, check=True)
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            runs = list(pool.map(lambda seed: play(a.binary, seed, a.data), range(1, a.seeds + 1)))
        worst = 0.0
        for stage in range(1, 100):
            times = [r[stage + 1] for r in runs if stage + 1 in r]
            if not times:
                # Never beaten within the time limit: much too strong.
                factors[stage] = factors.get(stage, 1.0) * 0.7
                worst = max(worst, 1e9)
                continue
            mean = sum(times) / len(times)
            starts = [r[stage] for r in runs if stage + 1 in r]
            spent = mean - sum(starts) / len(starts)
            # Half the error of the moment the stage is left, half the error of its own length, so
            # a short stage next to a long one is stretched even when the sum is right.
            error = 0.5 * (target_reach(stage + 1) - mean) / target_time(stage) + \
                0.5 * (target_time(stage) - spent) / target_time(stage)
            worst = max(worst, abs(error))
            step = max(-a.cap, min(a.cap, a.damping * error * STAGE_GROWTH))
            factors[stage] = factors.get(stage, 1.0) * math.exp(step)
        print("round %d: worst error %.2f stages" % (round_no + 1, worst))
        with open(a.calibration, "w") as f:
            json.dump({str(k): round(v, 4) for k, v in sorted(factors.items())}, f, indent=0)
    subprocess.run(make, check=True)


if __name__ == "__main__":
    main()
