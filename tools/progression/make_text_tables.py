#!/usr/bin/env python3
"""Writes data/tables/costumeInfo.csv and enemyInfo.csv from costumes.py and mobs.py."""
import os

from costumes import COSTUMES

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "tables")


def cell(text):
    # Quote a field that holds a comma or a quote; quotes inside are doubled.
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def costume_table():
    lines = ["code,backSpriteName,frontSpriteName,thumbnailName,bulletSpriteName,name_ko,desc_ko,name_en,"
             "desc_en,name_cn,desc_cn,priceType,price,affect1,value1,affect2,value2,affect3,value3,affect4,"
             "value4,affect5,value5"]
    for code, ptype, price, bonuses, en, den, ko, dko, cn, dcn in COSTUMES:
        pairs = list(bonuses) + [(0, 0)] * (5 - len(bonuses))
        fields = [str(code), "ruvi_%d_back" % code, "ruvi_%d_front" % code, "ruvi_%d_thum" % code,
                  "bullet_%d" % code, ko, dko, en, den, cn, dcn, str(ptype), str(price)]
        for t, v in pairs:
            fields += [str(t), str(v)]
        lines.append(",".join(cell(f) for f in fields))
    return "\n".join(lines)


def enemy_table():
    from mobs import MOBS
    lines = ["code,tigerOil,name_ko,name_en,name_cn,desc_ko,desc_en,desc_cn"]
    for level, (en, den, ko, dko, cn, dcn) in enumerate(MOBS, start=1):
        # Every boss pays at least one continue's worth (5), more as the stages climb.
        oil = 5 + level // 4
        fields = [str(level), str(oil), ko, en, cn, dko, den, dcn]
        lines.append(",".join(cell(f) for f in fields))
    return "\n".join(lines)


def main():
    with open(os.path.join(OUT, "costumeInfo.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(costume_table())
    with open(os.path.join(OUT, "enemyInfo.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(enemy_table())


if __name__ == "__main__":
    main()
