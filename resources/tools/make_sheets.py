#!/usr/bin/env python3
"""Composes the calculator's style-sheet folder and writes Qss.qrc.

The toolkit's sheets (Lumora/Qss/Lumora/) are written by hand. The calculator
applies the folder Tavrin/Qss/Qss/Tessel/ instead: the same families, each the
toolkit's sheet followed by the rules for the older toolkit's classes kept in
tools/tessel/<Family>.qss, with the empty "Line.qss" in place of "Views.qss".
Edit the sources, then run from the repository root:

    python3 resources/tools/make_sheets.py
"""

import os

RESOURCES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LUMORA = "Lumora/Qss/Lumora"
TESSEL = "Tavrin/Qss/Qss/Tessel"
STOVIX = "Tavrin/Qss/Qss/Stovix"
EXTRAS = os.path.join(RESOURCES, "tools", "tessel")

# The toolkit family that the calculator's folder replaces, and its stand-in.
REPLACED = {"Views.qss": "Line.qss"}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def main():
    lumora_dir = os.path.join(RESOURCES, LUMORA)
    tessel_dir = os.path.join(RESOURCES, TESSEL)
    families = sorted(name for name in os.listdir(lumora_dir) if name.endswith(".qss"))
    extras = {name for name in os.listdir(EXTRAS) if name.endswith(".qss")}
    unknown = extras - set(families)
    if unknown:
        raise SystemExit(f"rules for families the toolkit does not have: {sorted(unknown)}")

    for name in os.listdir(tessel_dir):
        os.remove(os.path.join(tessel_dir, name))
    tessel = []
    for name in families:
        if name in REPLACED:
            write(os.path.join(tessel_dir, REPLACED[name]), "")
            tessel.append(REPLACED[name])
            continue
        content = read(os.path.join(lumora_dir, name))
        if name in extras:
            content = content.rstrip("\n") + "\n\n" + read(os.path.join(EXTRAS, name))
        write(os.path.join(tessel_dir, name), content)
        tessel.append(name)

    files = [f"{LUMORA}/{n}" for n in families]
    files += [f"{TESSEL}/{n}" for n in sorted(tessel)]
    files += [f"{STOVIX}/Stovix.qss"]
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '    <qresource prefix="/">']
    lines += [f"        <file>{f}</file>" for f in files]
    lines += ["    </qresource>", "</RCC>", ""]
    write(os.path.join(RESOURCES, "Qss.qrc"), "\n".join(lines))
    print(f"Qss: {len(families)} toolkit sheets, {len(tessel)} calculator sheets, Stovix.qss")


if __name__ == "__main__":
    main()
