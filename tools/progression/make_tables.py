#!/usr/bin/env python3
"""Writes the number tables data/tables/upgradeInfo.csv and teamInfo.csv from the curves below.

The curves are the balance; `progression` (this folder) plays them and docs/balance.md holds its
table. Re-run this after changing a curve, then run progression and update the document.
"""
import argparse
import json
import math
import os

from costumes import COSTUMES

ROWS = 150          # rows 0..149: stages 0..100, and upgrade levels up to 9 x 148 = 1332
EARLY_ROWS = 0      # the first rows grow by EARLY_GROWTH, so the first stages ask for upgrades at once
EARLY_GROWTH = 1.30
FAST_ROWS = 100     # then by GROWTH per row up to stage 100, then by LATE_GROWTH
GROWTH = 1.09
LATE_GROWTH = 1.008


def growth(i):
    g = 1.0
    for r in range(i):
        g *= EARLY_GROWTH if r < EARLY_ROWS else GROWTH if r < FAST_ROWS else LATE_GROWTH
    return g


def costume_effect(bonuses):
    """About how much a costume's bonuses add to the damage rate of a mid-game player, whose
    normal shots carry about half of it and the Ruvi shots (about a third of the shots, twice as
    strong) the rest; beam power counts on the undoubled attack."""
    share = {1: 0.0025, 2: 0.004, 3: 0.0015, 4: 0.0}
    return sum(share.get(t, 0.0) * v for t, v in bonuses)


def unlock_factor(stage):
    """Costumes that unlock by stage come at a known moment; the bosses from that stage on are
    stronger by the same measure, so the unlock does not skip a stage."""
    f = 1.0
    for code, ptype, price, bonuses, *_ in COSTUMES:
        if ptype == 3 and 1 < price <= stage:
            f *= 1.0 + costume_effect(bonuses)
    return f


CALIBRATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "boss_calibration.json")


def boss_calibration(path=CALIBRATION):
    """Per-stage factors on the boss's hit points, fitted by calibrate.py so that the reference
    player spends a steadily growing time on each stage (see docs/balance.md)."""
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {int(k): v for k, v in json.load(f).items()}


def upgrade_rows(a):
    calibration = boss_calibration(a.calibration)
    rows = []
    for i in range(ROWS):
        g = growth(i)
        dmg = round(a.damage * g)
        stage = min(i, 100)
        gs = growth(stage)
        ramp = min(1.0, stage / a.boss_ramp)
        base_boss = (a.boss_low + (a.boss_high - a.boss_low) * ramp) * a.damage * gs * unlock_factor(stage)
        boss = round(base_boss * calibration.get(stage, 1.0))
        if rows and i <= 100:
            # Every boss is clearly stronger than the one before, whatever the calibration says.
            boss = max(boss, round(rows[-1][2] * 1.03))
        hp = round(a.mob_hp * base_boss / 10)
        coin = max(1, round(a.coin * gs))
        # The second term stands for the boss reward (min(5000, 500 x stage + 1000)) the player
        # collects at each stage, so the first stages still need silver from the mobs.
        total = round(a.price * g * (min(i, 100) + a.price_offset)
                      + a.reward_share * min(5000, 500 * (i + 1) + 1000))
        prob = round(a.prob_start + a.prob_span * (1 - math.exp(-i / a.prob_rows)), 2)
        # --ruvi-start lets a trial start the Ruvi shot further above the beam (worse: the Ruvi
        # draws then decide more of a stage; see docs/balance.md).
        lift = max(0.0, 1.0 - i / a.ruvi_rows) ** 2 if a.ruvi_rows > 0 else 0.0
        ruvi = round((a.ruvi + (a.ruvi_start - a.ruvi) * lift) * a.damage * g)
        rows.append((i, hp, boss, dmg, coin, total, 1.0, prob, ruvi))
    return rows


def team_rows(a):
    rows = []
    for k in range(1, 21):
        stage = 5 * k
        g = growth(stage)
        power = max(1, round(a.team_power * a.damage * g))
        price = round(a.team_price * a.price * g * (stage + a.price_offset), -1)
        rows.append((k, "team_%02d" % k, stage, power, int(price)))
    return rows


def main(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "data", "tables"))
    p.add_argument("--calibration", default=CALIBRATION, help="the boss factors to use")
    p.add_argument("--damage", type=float, default=100)
    p.add_argument("--mob-hp", type=float, default=2.4)
    p.add_argument("--boss-low", type=float, default=140)
    p.add_argument("--boss-high", type=float, default=140)
    p.add_argument("--boss-ramp", type=float, default=60)
    p.add_argument("--coin", type=float, default=450)
    p.add_argument("--price", type=float, default=1290)
    p.add_argument("--price-offset", type=float, default=1.5)
    p.add_argument("--reward-share", type=float, default=1.5)
    p.add_argument("--ruvi", type=float, default=4)
    p.add_argument("--ruvi-start", type=float, default=4, help="the Ruvi shot's ratio to the beam at row 0")
    p.add_argument("--ruvi-rows", type=float, default=0, help="rows over which it comes down to --ruvi")
    p.add_argument("--prob-start", type=float, default=5)
    p.add_argument("--prob-span", type=float, default=30)
    p.add_argument("--prob-rows", type=float, default=15)
    p.add_argument("--team-power", type=float, default=0.3)
    p.add_argument("--team-price", type=float, default=0.05)
    a = p.parse_args(argv)

    with open(os.path.join(a.out, "upgradeInfo.csv"), "w", newline="") as f:
        f.write("stage,hp,bossHp,damgePerShot,coinPerKill,totalCoin,bonusMultiplyer,ruviProbability,ruviAttack")
        for r in upgrade_rows(a):
            f.write("\n%d,%d,%d,%d,%d,%d,%.1f,%.2f,%d" % r)
    with open(os.path.join(a.out, "teamInfo.csv"), "w", newline="") as f:
        f.write("code,fullSpriteName,constraintLV,basePower,price")
        for r in team_rows(a):
            f.write("\n%d,%s,%d,%d,%d" % r)


if __name__ == "__main__":
    main()
