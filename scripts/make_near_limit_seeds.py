#!/usr/bin/env python3
"""Writes the XML fuzz targets' seeds near the XML reader's limit.

The XML reader (kivui::GenericDS) refuses files of more than MaxDocumentSize
bytes, and SaveXML writes none. The seeds written here take as much of that
limit as they can, so that a save (which adds line breaks and references)
crosses it; they follow the limit as toolkit/src/Xml/GenericDS.h declares it.
The fuzz build runs this script (fuzz/CMakeLists.txt) and scripts/fuzz.sh
fuzzes the seeds with inputs up to --max-len bytes:

    python3 scripts/make_near_limit_seeds.py <folder>   writes <folder>/<target>_near_limit/
    python3 scripts/make_near_limit_seeds.py --max-len  prints the limit + 1024

Seeds of fuzz_xml_tree:
  near_limit_lines.xml     GB2312, one <Camera> per line
  near_limit_one_line.xml  GB2312, one line of <Camera> with a Chinese name,
                           padded to one byte below the limit
  near_limit_utf16.xml     UTF-16LE without byte-order mark
  many_attributes.xml      one element with as many attributes as fit
Seed of fuzz_layout_file:
  near_limit_layouts.xml   video-window layouts of 8 x 8 windows each, every
                           fifth of the one user-defined type 203
"""

import ast
import operator
import os
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "toolkit", "src", "Xml", "GenericDS.h")
GB2312 = '<?xml version="1.0" encoding="GB2312"?>'
HALL = "\u5927\u5385"  # "hall", a camera's place


def document_limit():
    """MaxDocumentSize as GenericDS.h declares it (an integer expression)."""
    with open(HEADER, encoding="utf-8") as f:
        match = re.search(r"static constexpr int MaxDocumentSize = ([^;]+);", f.read())
    if not match:
        sys.exit(f"{HEADER}: no MaxDocumentSize")
    operators = {ast.LShift: operator.lshift, ast.Mult: operator.mul, ast.Add: operator.add}

    def value(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.BinOp) and type(node.op) in operators:
            return operators[type(node.op)](value(node.left), value(node.right))
        sys.exit(f"{HEADER}: MaxDocumentSize is no plain integer expression: {match.group(1)}")

    return value(ast.parse(match.group(1), mode="eval").body)


def filled(head, item, tail, limit):
    """head, as many items (item(i) gives the i-th, as bytes) as fit below
    `limit` bytes with tail, then tail."""
    parts = [head]
    size = len(head) + len(tail)
    i = 0
    while True:
        part = item(i)
        if size + len(part) > limit:
            break
        parts.append(part)
        size += len(part)
        i += 1
    parts.append(tail)
    return b"".join(parts)


def layout(split_type):
    cells = "".join(
        f'<Element row="{i // 8}" column="{i % 8}" type="QWidget" id="{i}" columnSpan="1" rowSpan="1"/>'
        for i in range(64))
    ones = ",".join(["1"] * 8)
    return (f"<ElementConfig><Name>64</Name><Type>{split_type}</Type><WndSize>64</WndSize>"
            f"<RowStretch>{ones}</RowStretch><ColumnStretch>{ones}</ColumnStretch>"
            f"<ElementItems>{cells}</ElementItems></ElementConfig>")


def seeds(limit):
    """{relative path: bytes}"""
    one_line = filled(
        (GB2312 + "<Cameras>").encode(),
        lambda i: f'<Camera id="{i}" name="{HALL}">{i}</Camera>'.encode("gb2312"),
        b"</Cameras>", limit - 1)
    close = one_line.rindex(b"</Cameras>")
    one_line = one_line[:close] + b" " * (limit - 1 - len(one_line)) + one_line[close:]
    return {
        "xml_tree_near_limit/near_limit_lines.xml": filled(
            (GB2312 + "\n<Cameras>\n").encode(), lambda i: f'<Camera id="{i}">{i}</Camera>\n'.encode(),
            b"</Cameras>\n", limit),
        "xml_tree_near_limit/near_limit_one_line.xml": one_line,
        "xml_tree_near_limit/near_limit_utf16.xml": filled(
            '<?xml version="1.0" encoding="UTF-16"?><Cameras>'.encode("utf-16-le"),
            lambda i: f'<Camera id="{i}">{HALL}</Camera>'.encode("utf-16-le"),
            "</Cameras>".encode("utf-16-le"), limit),
        "xml_tree_near_limit/many_attributes.xml": filled(
            b"<Root", lambda i: f' a{i}="{i}"'.encode(), b"/>", limit),
        # Every fifth layout of one user-defined type (the reader keeps the
        # last), the others of types of their own.
        "layout_file_near_limit/near_limit_layouts.xml": filled(
            (GB2312 + "\n<WidgetLayout>").encode(), lambda i: layout(203 if i % 5 == 0 else 1000 + i).encode(),
            b"</WidgetLayout>\n", limit),
    }


def main():
    if sys.argv[1:] == ["--max-len"]:
        print(document_limit() + 1024)
        return
    if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__)
    folder = sys.argv[1]
    made = seeds(document_limit())
    for corpus in {os.path.dirname(path) for path in made}:
        shutil.rmtree(os.path.join(folder, corpus), ignore_errors=True)
        os.makedirs(os.path.join(folder, corpus))
    for path, data in made.items():
        with open(os.path.join(folder, path), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
