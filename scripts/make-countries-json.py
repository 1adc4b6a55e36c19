#!/usr/bin/python3
"""Builds resources/raw/countries.json, the area-code picker's country list.

Run by hand on Debian with iso-codes, python3-phonenumbers and unicode-data
installed; the output is committed, so the build needs none of them:

    /usr/bin/python3 scripts/make-countries-json.py > resources/raw/countries.json

Names come from ISO 3166-1 and its Chinese translations, calling codes from
libphonenumber's metadata, pinyin from the Unihan readings.  Entries are
ordered by English name (a stable sort), numbered from 1.
"""

import bz2
import gettext
import json
import sys
import unicodedata

import phonenumbers

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
UNIHAN_READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"

# Places dialled inside another country's numbering plan that the list does
# not show on their own; the codes shared by several listed entries stay
# (1, 7, 39, 44, 262).
# One name for both scripts where the translations disagree.
NAME_OVERRIDES = {"TW": ("中国台湾", "中國臺灣")}

LEFT_OUT = {"AX", "CC", "CX", "BQ", "BL", "MF", "EH", "SJ", "AS", "GU", "MP", "VI", "IO", "NF", "TK"}


def mandarin_readings():
    readings = {}
    with bz2.open(UNIHAN_READINGS, "rt", encoding="utf-8") as lines:
        for line in lines:
            if not line.startswith("U+"):
                continue
            point, field, value = line.rstrip("\n").split("\t", 2)
            if field == "kMandarin":
                readings[chr(int(point[2:], 16))] = value.split()[0]
    return readings


def plain_syllable(reading):
    decomposed = unicodedata.normalize("NFD", reading)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).replace("u\u0308", "v").lower()


def main():
    readings = mandarin_readings()
    simplified = gettext.translation("iso_3166-1", languages=["zh_CN"])
    traditional = gettext.translation("iso_3166-1", languages=["zh_TW"])
    with open(ISO_JSON, encoding="utf-8") as source:
        countries = json.load(source)["3166-1"]

    entries = []
    for country in countries:
        region = country["alpha_2"]
        code = phonenumbers.country_code_for_region(region)
        if not code or region in LEFT_OUT:
            continue
        english = country.get("common_name", country["name"])
        cs_name = simplified.gettext(country["name"])
        ct_name = traditional.gettext(country["name"])
        cs_name, ct_name = NAME_OVERRIDES.get(region, (cs_name, ct_name))
        syllables = [plain_syllable(readings[c]) for c in cs_name if c in readings]
        entries.append({
            "csName": cs_name,
            "ctName": ct_name,
            "enName": english,
            "code": str(code),
            "pinyin": "".join(syllables),
            "pinyins": " ".join(syllables),
            "initial": "".join(s[0] for s in syllables),
        })

    entries.sort(key=lambda entry: entry["enName"])
    ordered = [dict(id=str(number), **entry) for number, entry in enumerate(entries, 1)]
    json.dump(ordered, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
