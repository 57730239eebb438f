#!/usr/bin/env python3
"""Draws every picture of the compiled-in bundle "Public" and of the skin
plug-in "CommonSkin".

Each picture is drawn as SVG (in a temporary folder; only this script is the
source) and rendered to PNG with rsvg-convert at its natural size; the PNGs are
committed and the build compiles them.  The two picture resource files
(Public.qrc, CommonSkin.qrc) are rewritten from the same table, so a picture
cannot be drawn and forgotten.

    python3 resources/tools/make_pictures.py          # from the repository root
    python3 resources/tools/make_pictures.py --check  # writes nothing

With --check it fails, naming the files, when a run would change a resource
file, or a picture is missing or has another size; the test command runs it so
(it needs no rsvg-convert).

One palette serves every picture and every style sheet, see PALETTE.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

BUNDLES = {
    # bundle name: (folder of the PNGs, qrc file)
    "Public": ("resources", "resources/Public.qrc"),
    "CommonSkin": ("plugins/skins/CommonSkin/resources", "plugins/skins/CommonSkin/resources/CommonSkin.qrc"),
}

PALETTE = {
    "accent": "#f74248",  # commands, selection, the value part of sliders
    "accent_hover": "#d11f24",
    "accent_pressed": "#c10f14",
    "accent_disabled": "#edc3c4",
    "accent_tint": "#fde3e4",  # selected cells and rows
    "accent_wash": "#fff1f1",  # hovered secondary buttons
    "focus": "#367ee9",  # hover frames of inputs, links
    "focus_ring": "#1F5FC4",  # the keyboard's place: 3:1 and more on frames and grounds
    "focus_wash": "#eef4fd",
    "value": "#467dd3",  # results and device icons
    "ok": "#39a96b",
    "error": "#e5484d",
    "error_wash": "#fff5f5",
    "tip": "#f0a020",
    "tip_wash": "#fffaf0",
    "text": "#666666",
    "text_strong": "#222222",
    "text_muted": "#999999",
    "glyph": "#8a8f96",  # icons on light ground
    "glyph_disabled": "#cfd2d6",
    "frame": "#cacaca",
    "frame_light": "#dadada",
    "frame_disabled": "#e2e2e2",
    "fill_disabled": "#f4f5f6",
    "panel": "#ffffff",
    "band": "#f2f4f7",  # headers, tabs at rest
    "dark": "#2b3642",  # dark strips (calendar title, tab strip)
    "dark_raised": "#36424f",
    "dark_line": "#4a5663",
    "on_dark": "#ffffff",
    "player": "#3a3f45",  # the video-player strips of time slider and tool bar
}
P = PALETTE

RADIUS = 2  # the one corner radius of the look


# ---------------------------------------------------------------- shapes


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="{view}">\n{body}\n</svg>\n'
    )


def rect(x, y, w, h, fill="none", stroke=None, sw=1, rx=0, opacity=None, extra=""):
    s = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + f"{extra}/>"


def circle(cx, cy, r, fill="none", stroke=None, sw=1, opacity=None):
    s = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def path(d, stroke="none", sw=1.5, fill="none", cap="round", join="round", opacity=None):
    s = (
        f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
        f'stroke-linecap="{cap}" stroke-linejoin="{join}"'
    )
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + "/>"


def text(x, y, content, size, color, anchor="middle", weight="normal"):
    return (
        f'<text x="{x}" y="{y}" font-family="Liberation Sans, Arial, sans-serif" font-size="{size}" '
        f'font-weight="{weight}" fill="{color}" text-anchor="{anchor}">{content}</text>'
    )


def frame(w, h, border, fill, rx=1):
    """A box whose 1-pixel border lies on the outer pixel row, for 1-pixel slices.

    Drawn from whole-pixel rectangles, so no anti-aliased corner bleeds into the
    stretched middle; with rx the corner pixels are left half transparent."""
    body = rect(1, 1, w - 2, h - 2, fill=fill) if fill != "none" else ""
    body += rect(1, 0, w - 2, 1, fill=border) + rect(1, h - 1, w - 2, 1, fill=border)
    body += rect(0, 1, 1, h - 2, fill=border) + rect(w - 1, 1, 1, h - 2, fill=border)
    corner_opacity = 0.45 if rx else 1.0
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        body += rect(x, y, 1, 1, fill=border, opacity=corner_opacity)
    return body


def card(w, h, border, fill):
    """A box with the look's rounded corners, for pictures shown whole or sliced
    at least RADIUS + 1 pixels from each edge."""
    return rect(0.5, 0.5, w - 1, h - 1, fill=fill, stroke=border, rx=RADIUS)


def chevron(cx, cy, size, direction, color, sw=1.5):
    """An open arrow head pointing in direction ('up', 'down', 'left', 'right')."""
    h = size / 2.0
    q = size / 4.0
    if direction == "down":
        d = f"M{cx - h},{cy - q} L{cx},{cy + q} L{cx + h},{cy - q}"
    elif direction == "up":
        d = f"M{cx - h},{cy + q} L{cx},{cy - q} L{cx + h},{cy + q}"
    elif direction == "left":
        d = f"M{cx + q},{cy - h} L{cx - q},{cy} L{cx + q},{cy + h}"
    else:
        d = f"M{cx - q},{cy - h} L{cx + q},{cy} L{cx - q},{cy + h}"
    return path(d, stroke=color, sw=sw)


def cross(cx, cy, half, color, sw=1.5):
    return path(
        f"M{cx - half},{cy - half} L{cx + half},{cy + half} M{cx + half},{cy - half} L{cx - half},{cy + half}",
        stroke=color,
        sw=sw,
    )


def check_mark(x, y, scale, color, sw=1.8):
    """A tick in a 16-unit box placed at (x, y) and scaled."""
    pts = [(4, 8.5), (7, 11.5), (12, 5)]
    d = "M" + " L".join(f"{x + px * scale},{y + py * scale}" for px, py in pts)
    return path(d, stroke=color, sw=sw)


def magnifier(cx, cy, r, color, sw=1.5):
    hx = cx + r * 0.72
    hy = cy + r * 0.72
    return circle(cx, cy, r, stroke=color, sw=sw) + path(
        f"M{hx},{hy} L{hx + r * 0.9},{hy + r * 0.9}", stroke=color, sw=sw + 0.3
    )


def calendar_glyph(x, y, s, color, sw=1.2):
    """A calendar sheet in an s x s box at (x, y)."""
    u = s / 16.0
    body = rect(x + 2 * u, y + 3.5 * u, 12 * u, 10.5 * u, stroke=color, sw=sw, rx=1.5 * u)
    body += rect(x + 2 * u, y + 3.5 * u, 12 * u, 3 * u, fill=color, rx=1.5 * u)
    body += path(f"M{x + 5.5 * u},{y + 2 * u} L{x + 5.5 * u},{y + 5 * u}", stroke=color, sw=sw)
    body += path(f"M{x + 10.5 * u},{y + 2 * u} L{x + 10.5 * u},{y + 5 * u}", stroke=color, sw=sw)
    for row in range(2):
        for col in range(3):
            body += rect(x + (4.5 + col * 2.8) * u, y + (8.3 + row * 2.6) * u, 1.5 * u, 1.5 * u, fill=color)
    return body


def app_icon(size):
    """The program's icon: a stack of three disks on the accent colour."""
    body = rect(2, 2, 60, 60, fill=P["accent"], rx=12)
    for i, y in enumerate((14, 28, 42)):
        body += rect(13, y, 38, 9, fill=P["on_dark"], rx=4.5)
        body += circle(44, y + 4.5, 2, fill=P["accent"])
        body += rect(18, y + 3.5, 14, 2, fill=P["accent"], rx=1, opacity=0.35)
    return svg(size, size, body, view="0 0 64 64")


def camera_glyph(color, sw=1.6):
    """A bullet camera on a 28 x 28 grid."""
    return (
        rect(4, 8, 15, 9, stroke=color, sw=sw, rx=2)
        + path("M19,10.5 L24,8 L24,17 L19,14.5", stroke=color, sw=sw)
        + path("M9,17 L9,21 M6,21.5 L13,21.5", stroke=color, sw=sw)
        + circle(8, 12.5, 1.3, fill=color)
    )


def recorder_glyph(color, sw=1.6):
    """A video recorder box on a 26 x 26 grid."""
    return (
        rect(3, 7, 20, 12, stroke=color, sw=sw, rx=2)
        + path("M6.5,11 L14,11 M6.5,14.5 L11,14.5", stroke=color, sw=sw)
        + circle(18.5, 13, 1.6, fill=color)
        + path("M6,19 L6,21 M20,19 L20,21", stroke=color, sw=sw)
    )


def trash_glyph(color, sw=1.5):
    return (
        path("M6,7.5 L18,7.5", stroke=color, sw=sw)
        + path("M10,7.5 L10,5.5 L14,5.5 L14,7.5", stroke=color, sw=sw)
        + path("M7.5,7.5 L8.3,18.5 L15.7,18.5 L16.5,7.5", stroke=color, sw=sw)
        + path("M10.5,10.5 L10.7,15.5 M13.5,10.5 L13.3,15.5", stroke=color, sw=1.2)
    )


def speaker(color, muted):
    body = path("M3,8.5 L6.5,8.5 L11,4.5 L11,17.5 L6.5,13.5 L3,13.5 Z", fill=color, stroke=color, sw=1)
    if muted:
        body += cross(16.5, 11, 2.8, color, sw=1.6)
    else:
        body += path("M14,8 Q16,11 14,14", stroke=color, sw=1.5)
        body += path("M16.5,5.5 Q20,11 16.5,16.5", stroke=color, sw=1.5)
    return body


# ---------------------------------------------------------------- the table

PICTURES = []  # (bundle, resource path, width, height, svg text)


def add(bundle, rpath, w, h, body_or_svg):
    text_ = body_or_svg if body_or_svg.startswith("<svg") else svg(w, h, body_or_svg)
    PICTURES.append((bundle, rpath, w, h, text_))


def public(rpath, w, h, body):
    add("Public", rpath, w, h, body)


def skin(rpath, w, h, body):
    add("CommonSkin", rpath, w, h, body)


def control(family, name):
    return f"CommonSkin/{family}/Images/Public/Control/{family}/{name}"


# Title bar buttons: white glyphs for the red dialog title and the dark window
# title; "_click" adds a light plate for hover and press.
def title_glyph(kind):
    c = P["on_dark"]
    if kind == "close":
        return cross(12, 12, 4.5, c, sw=1.5)
    if kind == "minimize":
        return path("M7,12.5 L17,12.5", stroke=c, sw=1.5)
    if kind == "maximize":
        return rect(7.5, 7.5, 9, 9, stroke=c, sw=1.5, rx=1)
    if kind == "recover":
        return rect(6.5, 9.5, 8, 8, stroke=c, sw=1.4, rx=1) + path(
            "M9.5,9.5 L9.5,6.5 L17.5,6.5 L17.5,14.5 L14.5,14.5", stroke=c, sw=1.4
        )
    if kind == "systeminfo":
        return path("M7,8 L17,8 M7,12 L17,12 M7,16 L17,16", stroke=c, sw=1.5)
    raise ValueError(kind)


for kind in ("close", "minimize", "maximize", "recover", "systeminfo"):
    public(control("Title", f"{kind}.png"), 24, 24, title_glyph(kind))
    public(
        control("Title", f"{kind}_click.png"),
        24,
        24,
        rect(1, 1, 22, 22, fill=P["on_dark"], rx=RADIUS, opacity=0.22) + title_glyph(kind),
    )

# Input frames, sliced one pixel from each edge by the sheets.
INPUT_STATES = {
    "inputbox.png": (P["frame"], P["panel"]),
    "inputbox_hover.png": (P["focus"], P["panel"]),
    "inputbox_dis.png": (P["frame_disabled"], P["fill_disabled"]),
}
for family in ("LineEdit", "SpinBox"):
    for name, (border, fill) in INPUT_STATES.items():
        public(control(family, name), 16, 16, frame(16, 16, border, fill))

# Spin box arrows at the buttons' own size, 26 x 13, so that a sheet may show
# them as image or as border image without scaling.
for direction, stem in (("up", "up_btn"), ("down", "down_btn")):
    for suffix, color, plate in (
        ("", P["glyph"], None),
        ("_hover", P["text_strong"], P["band"]),
        ("_dis", P["glyph_disabled"], None),
    ):
        body = rect(2, 1, 22, 11, fill=plate, rx=RADIUS) if plate else ""
        body += chevron(13, 6.5, 7, direction, color, sw=1.4)
        public(control("SpinBox", f"{stem}{suffix}.png"), 26, 13, body)

# Slider handles.
public(control("Slider", "thumb.png"), 14, 14, circle(7, 7, 5.75, fill=P["panel"], stroke=P["accent"], sw=2))
public(
    control("Slider", "thumb_hover.png"),
    14,
    14,
    circle(7, 7, 6.5, fill=P["accent"]) + circle(7, 7, 2.5, fill=P["panel"]),
)
public(
    control("Slider", "thumb_pressed.png"),
    14,
    14,
    circle(7, 7, 6.5, fill=P["accent_pressed"]) + circle(7, 7, 2.5, fill=P["panel"]),
)
public(
    control("Slider", "thumb_dis.png"), 14, 14, circle(7, 7, 5.75, fill=P["fill_disabled"], stroke=P["frame"], sw=2)
)

# Combo box drop-down arrows.
for suffix, color in (("", P["glyph"]), ("_hover", P["text_strong"]), ("_dis", P["glyph_disabled"])):
    public(control("ComboBox", f"drop_down{suffix}.png"), 12, 12, chevron(6, 6, 8, "down", color, sw=1.5))

# Check boxes: 16 x 16 indicators.
CHECK_STATES = {
    "": (P["accent"], P["frame"], P["panel"]),
    "_hover": (P["accent_hover"], P["focus"], P["panel"]),
    "_dis": (P["accent_disabled"], P["frame_disabled"], P["fill_disabled"]),
}
for suffix, (on_fill, off_border, off_fill) in CHECK_STATES.items():
    public(
        control("CheckBox", f"unchecked{suffix}.png"),
        16,
        16,
        rect(0.5, 0.5, 15, 15, fill=off_fill, stroke=off_border, rx=RADIUS),
    )
    public(
        control("CheckBox", f"checked{suffix}.png"),
        16,
        16,
        rect(0, 0, 16, 16, fill=on_fill, rx=RADIUS) + check_mark(0, 0, 1, P["on_dark"]),
    )
    public(
        control("CheckBox", f"indeterminate{suffix}.png"),
        16,
        16,
        rect(0, 0, 16, 16, fill=on_fill, rx=RADIUS) + rect(4, 7.1, 8, 1.8, fill=P["on_dark"], rx=0.9),
    )

# Radio buttons.
for suffix, (on_color, off_border, off_fill) in CHECK_STATES.items():
    public(
        control("Radio", f"unchecked{suffix}.png"), 16, 16, circle(8, 8, 7.5, fill=off_fill, stroke=off_border, sw=1)
    )
    public(
        control("Radio", f"checked{suffix}.png"),
        16,
        16,
        circle(8, 8, 7.5, fill=P["panel"] if suffix != "_dis" else P["fill_disabled"], stroke=on_color, sw=1)
        + circle(8, 8, 4, fill=on_color),
    )

# Small glyphs shared by several sheets.
for suffix, color in (("", P["glyph"]), ("_hover", P["text_strong"]), ("_dis", P["glyph_disabled"])):
    public(control("Other", f"search{suffix}.png"), 16, 16, magnifier(7, 7, 4.5, color))
public(control("Other", "branch_closed.png"), 12, 12, chevron(6, 6, 7, "right", P["glyph"], sw=1.4))
public(control("Other", "branch_open.png"), 12, 12, chevron(6, 6, 7, "down", P["glyph"], sw=1.4))

# Page buttons of the shared notice: first, previous, next and last page.
for suffix, color in (("", P["glyph"]), ("_hover", P["text_strong"]), ("_dis", P["glyph_disabled"])):
    public(control("Other", f"page_first{suffix}.png"), 24, 24,
           path("M8,7 L8,17", stroke=color, sw=1.6) + chevron(13, 12, 10, "left", color, sw=1.6))
    public(control("Other", f"page_previous{suffix}.png"), 24, 24, chevron(12, 12, 10, "left", color, sw=1.6))
    public(control("Other", f"page_next{suffix}.png"), 24, 24, chevron(12, 12, 10, "right", color, sw=1.6))
    public(control("Other", f"page_last{suffix}.png"), 24, 24,
           chevron(11, 12, 10, "right", color, sw=1.6) + path("M16,7 L16,17", stroke=color, sw=1.6))

# Frame of the plane menu's drawing style, cut as a nine-patch at 10 and 19
# pixels: a soft shadow in the 10-pixel border, the white panel in the middle.
public(
    control("Other", "box-shadow.png"),
    29,
    29,
    '<defs><filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
    '<feGaussianBlur stdDeviation="2.5"/></filter></defs>'
    + rect(7, 8, 15, 15, fill="#000000", opacity=0.28, rx=RADIUS, extra=' filter="url(#soft)"')
    + rect(6.5, 6.5, 16, 16, fill=P["panel"], stroke=P["frame_light"], sw=1, rx=RADIUS),
)

# Page buttons of the scroll bars (hidden unless a caller shows them).
for folder, names in (
    ("horizontal", (("page_left", "left"), ("page_right", "right"))),
    ("vertical", (("page_up", "up"), ("page_down", "down"))),
):
    for stem, direction in names:
        for suffix, color in (("", P["glyph"]), ("_hover", P["text_strong"])):
            public(
                f"CommonSkin/ScrollBar/Images/Public/Control/ScrollBar/{folder}/{stem}{suffix}.png",
                12,
                12,
                chevron(6, 6, 7, direction, color, sw=1.4),
            )

# Selection frame of the picture tile: a 2-pixel accent frame and a corner badge
# (the sheet slices it 11 pixels from each edge, so the badge keeps its shape).
public(
    control("StrangeControl", "images_selected_bg.png"),
    24,
    24,
    rect(1, 1, 22, 22, stroke=P["accent"], sw=2, rx=RADIUS)
    + path("M24,12 L24,22 Q24,24 22,24 L12,24 Z", fill=P["accent"], stroke="none")
    + check_mark(15.2, 15.6, 0.5, P["on_dark"], sw=1.3),
)
# The tile with the keyboard, selected or not: a ring of the focus colour and a
# white one inside it, which read on any picture.
FOCUS_RINGS = rect(3.5, 3.5, 17, 17, stroke=P["focus_ring"], rx=RADIUS) + rect(4.5, 4.5, 15, 15, stroke=P["on_dark"], rx=RADIUS)
public(control("StrangeControl", "images_focus_bg.png"), 24, 24, FOCUS_RINGS)
public(
    control("StrangeControl", "images_selected_focus_bg.png"),
    24,
    24,
    rect(1, 1, 22, 22, stroke=P["accent"], sw=2, rx=RADIUS)
    + FOCUS_RINGS
    + path("M24,12 L24,22 Q24,24 22,24 L12,24 Z", fill=P["accent"], stroke="none")
    + check_mark(15.2, 15.6, 0.5, P["on_dark"], sw=1.3),
)

# Another tool of the family lends the state frames, the secondary command
# button and the notice icons.
HARLOW = "CommonSkin/Harlow/Images/Harlow"
public(f"{HARLOW}/BaseControl/Inputs/inputbox_error.png", 16, 16, frame(16, 16, P["error"], P["error_wash"]))
public(f"{HARLOW}/BaseControl/Inputs/inputbox_tip.png", 16, 16, frame(16, 16, P["tip"], P["tip_wash"]))
for suffix, border, fill in (
    ("", P["frame"], P["panel"]),
    ("_hover", P["text_muted"], "#f7f7f7"),
    ("_dis", P["frame_disabled"], P["fill_disabled"]),
):
    public(
        f"{HARLOW}/BaseControl/Btns/minor_command{suffix}.png",
        12,
        12,
        rect(0.5, 0.5, 11, 11, fill=fill, stroke=border, rx=RADIUS),
    )
public(
    f"{HARLOW}/TipDialog/icon_alert_ok_large.png",
    32,
    32,
    circle(16, 16, 15, fill=P["ok"]) + check_mark(2.5, 2.5, 1.7, P["on_dark"], sw=2.6),
)
public(
    f"{HARLOW}/TipDialog/icon_alert_info_large.png",
    32,
    32,
    circle(16, 16, 15, fill=P["focus"]) + circle(16, 9.5, 1.9, fill=P["on_dark"]) + rect(14.5, 13, 3, 11, fill=P["on_dark"], rx=1.5),
)
public(
    f"{HARLOW}/TipDialog/icon_alert_error_large.png",
    32,
    32,
    circle(16, 16, 15, fill=P["error"]) + cross(16, 16, 5.5, P["on_dark"], sw=2.6),
)
public(f"{HARLOW}/TipDialog/btn_close.png", 32, 32, cross(16, 16, 5, P["text_muted"], sw=1.6))
public(
    f"{HARLOW}/TipDialog/btn_close_hover.png",
    32,
    32,
    circle(16, 16, 12, fill=P["band"]) + cross(16, 16, 5, P["text_strong"], sw=1.6),
)

# The calculator's own pictures.
STOVIX = "CommonSkin/Stovix/Images/Stovix"
add("Public", f"{STOVIX}/TopBar/icon_s.png", 20, 20, app_icon(20))
add("Public", f"{STOVIX}/DeviceInfo/icon_L.png", 40, 40, app_icon(40))
public(
    f"{STOVIX}/DeviceInfo/icon_state_ok.png",
    16,
    16,
    circle(8, 8, 7.5, fill=P["ok"]) + check_mark(0.4, 0.6, 0.95, P["on_dark"], sw=1.7),
)
public(
    f"{STOVIX}/DeviceInfo/icon_state_error.png", 16, 16, circle(8, 8, 7.5, fill=P["error"]) + cross(8, 8, 3, P["on_dark"], sw=1.7)
)
public(
    f"{STOVIX}/DeviceInfo/system-info_bg.png",
    288,
    155,
    '<clipPath id="c"><rect x="0" y="0" width="288" height="155" rx="2"/></clipPath>'
    + card(288, 155, P["frame_light"], P["panel"])
    + f'<rect x="0" y="0" width="288" height="3" fill="{P["accent"]}" clip-path="url(#c)"/>',
)
public(f"{STOVIX}/DeviceList/device_delete.png", 24, 24, trash_glyph(P["text_muted"]))
public(
    f"{STOVIX}/DeviceList/device_delete_click.png",
    24,
    24,
    circle(12, 12, 11.5, fill=P["accent_wash"]) + trash_glyph(P["accent"]),
)
public(f"{STOVIX}/DeviceList/ipc.png", 28, 28, camera_glyph(P["value"]))
public(f"{STOVIX}/DeviceList/dvr.png", 26, 26, recorder_glyph(P["value"]))
public(f"{STOVIX}/DeviceList/listempty_btn.png", 16, 16, frame(16, 16, P["frame"], P["panel"]))
public(f"{STOVIX}/DeviceList/listempty_btn_hover.png", 16, 16, frame(16, 16, P["accent"], P["accent_wash"]))
public(
    f"{STOVIX}/background/no-data_bg.png",
    90,
    90,
    circle(45, 45, 44, fill="#f0f1f2")
    + f'<g transform="translate(17,17) scale(2)">{camera_glyph("#c9cbcd", sw=1.3)}</g>'
    + circle(66, 64, 9, fill=P["panel"], stroke="#c9cbcd", sw=2)
    + path("M66,59.5 L66,68.5 M61.5,64 L70.5,64", stroke="#c9cbcd", sw=2),
)
public(
    f"{STOVIX}/CalculatorPage/time-display_bg.png",
    316,
    181,
    '<clipPath id="c"><rect x="0.5" y="0.5" width="315" height="180" rx="2"/></clipPath>'
    + card(316, 181, P["frame_light"], P["panel"])
    + f'<rect x="0" y="0" width="316" height="34" fill="#f7f9fc" clip-path="url(#c)"/>'
    + f'<path d="M1,34.5 L315,34.5" stroke="#eef0f3" stroke-width="1"/>'
    + card(316, 181, P["frame_light"], "none"),
)
public(
    f"{STOVIX}/CalculatorPage/diskspace-display_bg.png",
    320,
    320,
    card(320, 320, P["frame_light"], P["panel"])
    + circle(160, 160, 138, stroke="#eef2f9", sw=16)
    + circle(160, 160, 112, stroke="#f5f7fb", sw=6)
    + circle(160, 160, 138, stroke=P["value"], sw=1, opacity=0.25),
)

# ---------------------------------------------------------------- skin pictures

skin("kivui/complex/Images/System/Complex/calculate.png", 64, 64, app_icon(64))
skin("kivui/ComboBox/Images/ComboBox/DateBox.png", 24, 24, calendar_glyph(5, 5, 14, P["glyph"]))
skin(
    "kivui/LineEdit/Images/LineEdit/EditClear.png",
    16,
    16,
    circle(8, 8, 6.5, fill="#c4c8cd") + cross(8, 8, 2.5, P["on_dark"], sw=1.5),
)
skin("kivui/Timeslider/Images/Timeslider/MultiMoveLeft.png", 15, 32, chevron(7.5, 16, 10, "left", P["glyph"], sw=2))
skin("kivui/Timeslider/Images/Timeslider/MultiMoveRight.png", 15, 32, chevron(7.5, 16, 10, "right", P["glyph"], sw=2))

TAVRIN = "Tavrin"


def tavrin(family, name, kind="Control"):
    return f"{TAVRIN}/{family}/Images/Public/{kind}/{family}/{name}"


# The current record type of the schedule dialog and the tool tip labels:
# sliced one pixel from each edge, so a 24-pixel button keeps room for its text.
skin(tavrin("Button", "ButtonHover.png"), 16, 16, frame(16, 16, "#f5a5a8", P["accent_wash"], rx=1))

# Month calendar: a dark title, a light weekday header, white days.
skin(
    tavrin("Calendar", "CalendarTitle.png"),
    16,
    26,
    f'<path d="M0,2 Q0,0 2,0 L14,0 Q16,0 16,2 L16,26 L0,26 Z" fill="{P["dark"]}"/>',
)
skin(tavrin("Calendar", "WeekLeft.png"), 27, 20, rect(0, 0, 27, 20, fill=P["band"]) + rect(0, 19, 27, 1, fill=P["frame_light"]) + rect(0, 0, 1, 19, fill="#e7eaee"))
skin(tavrin("Calendar", "WeekMiddle.png"), 27, 20, rect(0, 0, 27, 20, fill=P["band"]) + rect(0, 19, 27, 1, fill=P["frame_light"]))
skin(tavrin("Calendar", "WeekRight.png"), 27, 20, rect(0, 0, 27, 20, fill=P["band"]) + rect(0, 19, 27, 1, fill=P["frame_light"]) + rect(26, 0, 1, 19, fill="#e7eaee"))
skin(tavrin("Calendar", "CalendarPreMonth.png"), 12, 12, chevron(6, 6, 8, "left", P["on_dark"], sw=1.5))
skin(tavrin("Calendar", "CalendarNextMonth.png"), 12, 12, chevron(6, 6, 8, "right", P["on_dark"], sw=1.5))
skin(
    tavrin("Calendar", "CalendarPreYear.png"),
    12,
    12,
    chevron(4.5, 6, 8, "left", P["on_dark"], sw=1.4) + chevron(8.5, 6, 8, "left", P["on_dark"], sw=1.4),
)
skin(
    tavrin("Calendar", "CalendarNextYear.png"),
    12,
    12,
    chevron(3.5, 6, 8, "right", P["on_dark"], sw=1.4) + chevron(7.5, 6, 8, "right", P["on_dark"], sw=1.4),
)
skin(tavrin("Calendar", "CalendarNormal.png"), 27, 22, rect(0, 0, 27, 22, fill=P["panel"]))
skin(tavrin("Calendar", "CalendarHover.png"), 27, 22, rect(0, 0, 27, 22, fill=P["panel"]) + rect(1.5, 1.5, 24, 19, fill=P["band"], stroke=P["frame_light"], rx=RADIUS))
skin(
    tavrin("Calendar", "CalendarFocus.png"),
    27,
    22,
    rect(0, 0, 27, 22, fill=P["panel"]) + rect(1.5, 1.5, 24, 19, fill=P["accent_tint"], stroke=P["accent"], rx=RADIUS),
)
shadow = "".join(
    rect(5 - i, 3 + i * 0.5, 22 + 2 * i, 21 + i * 1.5, fill="#000000", rx=RADIUS + i, opacity=0.05) for i in range(1, 5)
)
skin(tavrin("Calendar", "TimeSelectBg.png"), 32, 32, shadow + rect(5.5, 3.5, 21, 19, fill=P["panel"], stroke=P["frame"], rx=RADIUS))
skin(tavrin("Calendar", "TimeSelectHover.png"), 20, 20, rect(0.5, 0.5, 19, 19, fill=P["accent_tint"], stroke=P["accent"], rx=RADIUS))

# Date field arrows: a 12-pixel glyph centred on 24 x 24, so that it also fits
# the 15-pixel drop-down of the date fields (which shift it by up to 2 pixels).
skin(tavrin("ComboBox", "DateBox.png"), 24, 24, calendar_glyph(6, 6, 12, P["glyph"]))
skin(tavrin("ComboBox", "DateBoxDis.png"), 24, 24, calendar_glyph(6, 6, 12, P["glyph_disabled"]))

skin(
    tavrin("CutWnd", "UserDefinedList.png", "Component"),
    16,
    16,
    rect(2, 2, 12, 12, stroke=P["text"], sw=1.2, rx=1.5)
    + path("M2,7 L14,7 M8,7 L8,14", stroke=P["text"], sw=1.2)
    + rect(2.6, 2.6, 10.8, 3.8, fill=P["text"], opacity=0.35),
)

# Search box of the item locator.
skin(tavrin("LineEdit", "SearchEdit.png"), 16, 16, frame(16, 16, P["frame"], P["panel"]))
skin(tavrin("LineEdit", "SearchEditHover.png"), 16, 16, frame(16, 16, P["focus"], P["panel"]))
skin(tavrin("LineEdit", "SearchEditDisable.png"), 16, 16, frame(16, 16, P["frame_disabled"], P["fill_disabled"]))
for name, border, fill, glyph in (
    ("Search.png", P["frame"], "#f7f8fa", P["glyph"]),
    ("SearchHover.png", P["focus"], P["focus_wash"], P["focus"]),
    ("SearchSelected.png", "#2d6bc9", P["focus"], P["on_dark"]),
    ("SearchDis.png", P["frame_disabled"], P["fill_disabled"], P["glyph_disabled"]),
):
    skin(tavrin("LineEdit", name), 23, 23, card(23, 23, border, fill) + magnifier(10.5, 10.5, 4.5, glyph))

# Picture cell: an eight-frame busy ring and the "importing" placeholder.
for n in range(1, 9):
    dots = ""
    for k in range(8):
        angle = math.radians(k * 45 - 90)
        age = (k - (n - 1)) % 8  # 0: the head of the ring
        opacity = 1.0 if age == 0 else max(0.15, 0.85 - age * 0.12)
        dots += circle(16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle), 2.6, fill=P["accent"], opacity=round(opacity, 2))
    skin(tavrin("Pictrue", f"Animation{n}.png"), 32, 32, dots)
skin(
    tavrin("Pictrue", "ImportStream.png"),
    80,
    60,
    rect(0, 0, 80, 60, fill=P["band"])
    + path("M40,14 L40,34 M32,27 L40,35 L48,27", stroke="#a9aeb4", sw=3)
    + path("M26,36 L26,44 L54,44 L54,36", stroke="#a9aeb4", sw=3),
)

# Weekly schedule: the frame, the hour ruler of a day row and the day strip.
skin(tavrin("Schedule", "ScheduleFrameNoBorderBg.png", "Component"), 16, 16, card(16, 16, P["frame_light"], P["panel"]))
ruler = ""
for hour in range(25):
    x = 9 + hour * 24 + 0.5
    tall = hour % 2 == 0
    ruler += path(f"M{x},{19 if tall else 22} L{x},26", stroke="#c4c8cd", sw=1, cap="butt")
    if tall:
        ruler += text(x, 15, str(hour), 9, P["glyph"])
skin(tavrin("Schedule", "ScheduleBackground.png", "Component"), 635, 44, ruler)
skin(
    tavrin("Schedule", "ScheduleBackgroundScene.png", "Component"),
    24,
    14,
    rect(0, 0, 24, 14, fill="#eef0f3") + rect(0, 0, 1, 14, fill="#d3d8de") + rect(12, 9, 1, 5, fill="#e0e4e9"),
)

# Graphics-view tab strip: dark strip, accent tab for the current page.
skin(tavrin("Tab", "TabBg.png"), 8, 55, rect(0, 0, 8, 55, fill=P["dark"]))
skin(tavrin("Tab", "TabUnselected.png"), 8, 51, rect(0, 0, 8, 51, fill=P["dark_raised"]))
skin(tavrin("Tab", "TabSelected.png"), 8, 51, rect(0, 0, 8, 51, fill=P["accent"]) + rect(0, 0, 8, 2, fill="#ff7a7e"))
skin(tavrin("Tab", "TabLine.png"), 2, 30, rect(0, 0, 1, 30, fill=P["dark_line"]) + rect(1, 0, 1, 30, fill="#1f2731"))
skin(tavrin("Tab", "TabClose.png"), 12, 12, cross(6, 6, 3, P["on_dark"], sw=1.4))
skin(
    tavrin("Tab", "TabCloseHover.png"),
    12,
    12,
    circle(6, 6, 6, fill=P["on_dark"], opacity=0.3) + cross(6, 6, 3, P["on_dark"], sw=1.4),
)
for name, fill in (
    ("TabMoreButton.png", P["dark_raised"]),
    ("TabMoreButtonHover.png", P["dark_line"]),
    ("TabMoreButtonSelected.png", P["accent"]),
):
    skin(tavrin("Tab", name), 17, 47, rect(0, 0, 17, 47, fill=fill, rx=RADIUS) + chevron(8.5, 23.5, 8, "down", P["on_dark"], sw=1.5))

# Time slider (video player colours).
skin(tavrin("Timeslider", "Calendar.png", "Component"), 14, 14, calendar_glyph(-1, -1, 16, "#d0d3d7", sw=1.1))
skin(tavrin("Timeslider", "SliderBar.png", "Component"), 16, 10, rect(0.5, 0.5, 15, 9, fill=P["player"], stroke="#5a5f66", rx=3))
skin(
    tavrin("Timeslider", "Tag.png", "Component"),
    17,
    17,
    path("M4,16 L4,2", stroke="#d0d3d7", sw=1.4) + path("M4.5,2.5 L14,2.5 L11.5,6 L14,9.5 L4.5,9.5 Z", fill=P["accent"], stroke=P["accent"], sw=1),
)

# Tool box tabs: the arrow sits in the right 22 pixels the sheet keeps unscaled.
for name, fill, direction in (("ToolBoxExpand.png", P["band"], "down"), ("ToolBoxCollapse.png", "#e6e9ee", "up")):
    skin(
        tavrin("ToolBox", name),
        48,
        27,
        rect(0, 0, 48, 27, fill=fill) + rect(0, 26, 48, 1, fill=P["frame_light"]) + chevron(37, 13.5, 8, direction, P["glyph"], sw=1.5),
    )

# Player tool bar.
skin(
    tavrin("Toolbar", "PlayerToolbarBg.png"),
    4,
    60,
    '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a3f45"/>'
    '<stop offset="1" stop-color="#24272b"/></linearGradient><rect width="4" height="60" fill="url(#g)"/>',
)
skin(tavrin("Toolbar", "ToolBtnHover.png"), 16, 16, rect(0.5, 0.5, 15, 15, fill=P["on_dark"], stroke=P["on_dark"], rx=RADIUS, opacity=0.2))
skin(
    tavrin("Toolbar", "MoreTool.png"),
    16,
    22,
    chevron(6, 11, 8, "right", "#dcdcdc", sw=1.5) + chevron(10, 11, 8, "right", "#dcdcdc", sw=1.5),
)

# The pen cursor of the editable label: hot spot (7, 12).
skin(
    tavrin("Tree", "EditPen.png"),
    16,
    16,
    path("M7,12.5 L7.6,9.4 L13.2,3.8 L15.7,6.3 L10.1,11.9 Z", fill="#f5c542", stroke="#333333", sw=1)
    + path("M7,12.5 L7.6,9.4 L10.1,11.9 Z", fill="#333333", stroke="#333333", sw=0.8),
)

# Volume pop-up (on a grey ground).
skin(tavrin("Volume", "OpenSound.png"), 22, 22, speaker("#eeeeee", muted=False))
skin(tavrin("Volume", "CloseSound.png"), 22, 22, speaker("#eeeeee", muted=True))
skin(tavrin("Volume", "VolumeGroove.png"), 12, 24, rect(0.5, 0.5, 11, 23, fill="#3f3d3d", stroke="#2c2a2a", rx=5))
skin(tavrin("Volume", "VolumeGrooveDis.png"), 12, 24, rect(0.5, 0.5, 11, 23, fill="#7a7878", stroke="#6a6868", rx=5))
for name, fill, border, grip in (
    ("VolumeThumb.png", "#eeeeee", "#bdbdbd", "#9a9a9a"),
    ("VolumeThumbPress.png", P["accent"], P["accent_pressed"], P["on_dark"]),
    ("VolumeThumbDis.png", "#9a9898", "#8a8888", "#b8b6b6"),
):
    skin(
        tavrin("Volume", name),
        16,
        19,
        rect(0.5, 2.5, 15, 14, fill=fill, stroke=border, rx=3) + path("M4.5,7.5 L11.5,7.5 M4.5,9.5 L11.5,9.5 M4.5,11.5 L11.5,11.5", stroke=grip, sw=1, cap="butt"),
    )


# Zoom buttons of the time-line views: drawn as a player button of their own,
# so they show on the light one-row view and the black multi-row view alike.
# The outer pixel stays clear for the button's focus frame.
for name, glyph in (("ZoomIn.png", "M4.5,8 L11.5,8 M8,4.5 L8,11.5"), ("ZoomOut.png", "M5,8 L11,8")):
    skin(
        tavrin("Timeslider", name, "Component"),
        16,
        16,
        rect(1.5, 1.5, 13, 13, fill=P["player"], stroke="#5a5f66", rx=RADIUS) + path(glyph, stroke="#e6e8eb", sw=1.6),
    )

# Day editing buttons of the schedule templates dialog and the ticked source
# day of its copy pop-up, on the pop-up's grey ground.
skin(
    tavrin("Schedule", "ScheduleRemove.png", "Component"),
    16,
    16,
    rect(2.5, 3.5, 11, 9, stroke=P["glyph"], sw=1.2, rx=1.5) + cross(8, 8, 2.2, P["error"], sw=1.5),
)
skin(tavrin("Schedule", "ScheduleDeleteAll.png", "Component"), 16, 16, f'<g transform="scale(0.6667)">{trash_glyph(P["glyph"])}</g>')
skin(
    tavrin("Schedule", "ScheduleCopy.png", "Component"),
    16,
    16,
    rect(1.5, 1.5, 8, 9, fill=P["panel"], stroke=P["glyph"], sw=1.2, rx=1)
    + rect(6.5, 5.5, 8, 9, fill=P["panel"], stroke=P["glyph"], sw=1.2, rx=1)
    + path("M8.5,10 L12.5,10 M10.5,8 L10.5,12", stroke=P["value"], sw=1.2),
)
skin(
    tavrin("Schedule", "ScheduleDayCheckedDis.png", "Component"),
    16,
    16,
    rect(0, 0, 16, 16, fill="#6e747b", rx=RADIUS) + check_mark(0, 0, 1, "#eef0f2"),
)

# Title bars of the picture groups: fold, expand and the extra information.
skin(tavrin("Pictrue", "TitleShrink.png"), 16, 16, chevron(8, 8, 9, "up", P["glyph"], sw=1.6))
skin(tavrin("Pictrue", "TitleExpand.png"), 16, 16, chevron(8, 8, 9, "down", P["glyph"], sw=1.6))
skin(
    tavrin("Pictrue", "TitleExInfo.png"),
    16,
    16,
    circle(8, 8, 6.5, stroke=P["value"], sw=1.3) + rect(7.3, 7, 1.4, 4.5, fill=P["value"]) + circle(8, 4.8, 0.9, fill=P["value"]),
)


# Layout chooser: one picture per layout, its windows in their grid. Standard
# layouts fill a square, wide-screen ones a wider, lower box. A layout is its
# grid (rows, columns) and the windows that span more than one cell
# (row, column, rows, columns); every other cell is a window of its own.
def layout_picture(rows, columns, spans, wide):
    x0, y0, width, height = (0, 3, 21, 13) if wide else (3, 2, 15, 15)
    covered = set()
    windows = []
    for r, c, rs, cs in spans:
        windows.append((r, c, rs, cs))
        covered.update((r + i, c + j) for i in range(rs) for j in range(cs))
    windows += [(r, c, 1, 1) for r in range(rows) for c in range(columns) if (r, c) not in covered]
    cw = width / columns
    ch = height / rows
    body = rect(x0, y0, width, height, fill="#2f3740")
    for r, c, rs, cs in windows:
        body += rect(
            round(x0 + c * cw + 0.6, 2), round(y0 + r * ch + 0.6, 2), round(cs * cw - 1.2, 2), round(rs * ch - 1.2, 2), fill="#9fb4cc"
        )
    return body


LAYOUTS = {
    # standard
    "Cut_1_1.png": (1, 1, [], False),
    "Cut_2_4.png": (2, 2, [], False),
    "Cut_3_6.png": (3, 3, [(0, 0, 2, 2)], False),
    "Cut_3_9.png": (3, 3, [], False),
    "Cut_4_8.png": (4, 4, [(0, 0, 3, 3)], False),
    "Cut_4_13.png": (4, 4, [(1, 1, 2, 2)], False),
    "Cut_4_16.png": (4, 4, [], False),
    "Cut_5_25.png": (5, 5, [], False),
    "Cut_7_32.png": (5, 7, [(0, 0, 2, 2)], False),
    "Cut_6_36.png": (6, 6, [], False),
    "Cut_8_64.png": (8, 8, [], False),
    # wide-screen
    "Cut_3_4_4.png": (3, 4, [(0, 0, 3, 3)], True),
    "Cut_3_4_6.png": (3, 4, [(0, 0, 2, 2), (0, 2, 2, 2)], True),
    "Cut_3_4_9.png": (3, 4, [(0, 0, 2, 2)], True),
    "Cut_3_4_12.png": (3, 4, [], True),
    "Cut_6_8_7.png": (6, 8, [(0, 0, 4, 6), (0, 6, 2, 2), (2, 6, 2, 2), (4, 0, 2, 2), (4, 2, 2, 2), (4, 4, 2, 2), (4, 6, 2, 2)], True),
    "Cut_6_8_16.png": (
        6,
        8,
        [(r, c, 2, 2) for r in (0, 2) for c in (0, 2, 4, 6)] + [(4, c, 2, 1) for c in range(8)],
        True,
    ),
    "Cut_6_8_24.png": (6, 8, [(r, c, 2, 1) for r in (0, 2, 4) for c in range(8)], True),
    "Cut_6_8_36.png": (6, 8, [(r, c, 1, 2) for r in range(6) for c in (4, 6)], True),
    "Cut_6_8_48.png": (6, 8, [], True),
}
for name, (rows, columns, spans, wide) in LAYOUTS.items():
    skin(tavrin("CutWnd", name, "Component"), 21, 19, layout_picture(rows, columns, spans, wide))
skin(tavrin("CutWnd", "UserDefined.png", "Component"), 21, 19, layout_picture(3, 3, [(0, 1, 2, 2)], False))
skin(
    tavrin("CutWnd", "UserEdit.png", "Component"),
    21,
    19,
    layout_picture(2, 2, [], False)
    + path("M11,16.5 L11.6,13.6 L17.4,7.8 L19.8,10.2 L14,16 Z", fill="#f5c542", stroke="#333333", sw=0.8),
)


# ---------------------------------------------------------------- output


def qrc_text(names):
    lines = [
        "<!-- Generated by resources/tools/make_pictures.py; edit the script, then run it. -->",
        "<!DOCTYPE RCC>",
        '<RCC version="1.0">',
        '    <qresource prefix="/">',
    ]
    lines += [f"        <file>{name}</file>" for name in sorted(names)]
    lines += ["    </qresource>", "</RCC>", ""]
    return "\n".join(lines)


def png_size(path):
    """(width, height) from a PNG's header; None when it is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def per_bundle_names():
    seen = set()
    names = {name: [] for name in BUNDLES}
    for bundle, rpath, _w, _h, _svg in PICTURES:
        if (bundle, rpath) in seen:
            sys.exit(f"picture drawn twice: {rpath}")
        seen.add((bundle, rpath))
        names[bundle].append(rpath)
    return names


def check():
    problems = []
    for bundle, names in per_bundle_names().items():
        qrc = os.path.join(ROOT, BUNDLES[bundle][1])
        with open(qrc, encoding="utf-8") as f:
            if f.read() != qrc_text(names):
                problems.append(f"would change {BUNDLES[bundle][1]}")
    for bundle, rpath, w, h, _svg in PICTURES:
        png_file = os.path.join(ROOT, BUNDLES[bundle][0], rpath)
        if not os.path.exists(png_file):
            problems.append(f"missing {os.path.relpath(png_file, ROOT)}")
        elif png_size(png_file) != (w, h):
            problems.append(f"other size {os.path.relpath(png_file, ROOT)}: {png_size(png_file)}, drawn {w}x{h}")
    for problem in problems:
        print(f"make_pictures.py: {problem}")
    return 1 if problems else 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    names = per_bundle_names()
    with tempfile.TemporaryDirectory() as svg_dir:
        for index, (bundle, rpath, w, h, svg_text) in enumerate(PICTURES):
            svg_file = os.path.join(svg_dir, f"{index}.svg")
            png_file = os.path.join(ROOT, BUNDLES[bundle][0], rpath)
            os.makedirs(os.path.dirname(png_file), exist_ok=True)
            with open(svg_file, "w", encoding="utf-8") as f:
                f.write(svg_text)
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png_file, svg_file], check=True)
    # Both resource files are owned by this script; its pictures are all of them.
    for bundle, bundle_names in names.items():
        with open(os.path.join(ROOT, BUNDLES[bundle][1]), "w", encoding="utf-8") as f:
            f.write(qrc_text(bundle_names))
        print(f"{bundle}: {len(bundle_names)} pictures")


if __name__ == "__main__":
    main()
