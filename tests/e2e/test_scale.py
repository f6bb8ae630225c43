"""The program at display scales above 100 %: every capture is exactly the pixels under the hole,
and every window is its 100 % geometry times the scale."""
import itertools

import pytest
from PIL import Image

from vorik_e2e import harness
from vorik_e2e.harness import expected_pattern

LABEL_T, PICTURE_T = 101, 102
FILE_NAME, FILE_TYPE = 1148, 1136  # the save dialog's name box and type list
IDOK, IDCANCEL = 1, 2
GROUP_BOX = 7  # BS_GROUPBOX, the low bits of a BUTTON's style
LARGE = (2560, 1600)


def frame(desk):
    return desk.window(cls="VorikFrame")


def hole_of(win):
    """The hole in the window's region: its rectangle in screen pixels."""
    left, top = win["rect"][:2]
    xs = sorted({x for r in win["region"] for x in (r[0], r[2])})
    ys = sorted({y for r in win["region"] for y in (r[1], r[3])})
    # The region is the outer rectangle less the hole: the hole's edges are the inner ones.
    return [left + xs[1], top + ys[1], left + xs[-2], top + ys[-2]]


def mismatches(image, left, top):
    return [(x, y) for y in range(image.height) for x in range(image.width)
            if image.getpixel((x, y)) != expected_pattern(left + x, top + y)]


def keep_screenshot(desk, name, rect):
    """A picture of one window, kept with the test's artefacts."""
    folder = harness.work_root() / "scale-screens"
    folder.mkdir(parents=True, exist_ok=True)
    desk.screenshot().crop(tuple(rect)).save(folder / f"{name}.png")


@pytest.mark.parametrize("dpi", [168, 192])
def test_capture_and_png_hold_exactly_the_hole_after_a_drag(desk_factory, dpi):
    # Fractional twips per pixel, and the frame far from the origin: errors would grow there.
    desk = desk_factory(screen=LARGE)
    desk.set_dpi(dpi)
    desk.start()
    s = dpi / 96
    desk.wait_for(lambda: "x" in desk.caption(), what="the frame laid out")
    # Dragged by its title strip, by odd amounts, clear of the viewer in the screen's corner.
    x, y = int(300 * s), int(20 * s)
    desk.mouse_move(x, y)
    desk.xdotool("mousedown", 1, *itertools.chain.from_iterable(
        ("sleep", 0.05, "mousemove", x + 701 * i // 10, y + 333 * i // 10) for i in range(1, 11)),
        "sleep", 0.1, "mouseup", 1)
    desk.wait_for(lambda: frame(desk)["rect"][:2] == [701, 333],
                  what=lambda: f"the frame at 701,333, have {frame(desk)['rect']}")
    hole = hole_of(frame(desk))
    width, height = hole[2] - hole[0], hole[3] - hole[1]
    assert abs(width - 640 * s) <= 1 and abs(height - 480 * s) <= 1, hole
    desk.caption_becomes(f"{width}x{height}   ({hole[0]},{hole[1]})")

    desk.key("c")
    image = desk.wait_for(lambda: (i := desk.clipboard_image()) and i.size == (width, height) and i,
                          what="the capture on the clipboard")
    assert mismatches(image, hole[0], hole[1]) == []

    desk.key("s")
    dialog = desk.wait_for(lambda: next((w for w in desk.windows("#32770") if any(
        c["id"] == FILE_TYPE for c in harness.descendants(w))), None), what="the save dialog")
    name = next(c for c in harness.descendants(dialog) if c["id"] == FILE_NAME and c["class"] == "Edit")
    desk.probe("settext", name["hwnd"], "C:\\vorik\\scaled")
    desk.key("Return")
    saved = desk.appdir / "scaled.png"
    desk.wait_for(saved.exists, what="scaled.png written")
    picture = Image.open(saved).convert("RGB")
    assert picture.size == (width, height)
    assert mismatches(picture, hole[0], hole[1]) == []


def test_at_150_percent_buttons_key_pad_and_viewer_keep_their_places(desk):
    desk.set_dpi(144)
    desk.start()
    desk.caption_becomes("960x720   (12,58)")
    f = frame(desk)
    box = desk.child(f, id=PICTURE_T)["rect"]
    assert (box[2] - box[0], box[3] - box[1]) == (154, 34)
    title_colour = desk.active_title_colour((box[0] + 2, box[1] + 2))

    # Each glyph shows whole, in black, inside the third of the picture that acts on it.
    shot = desk.screenshot()
    third = (box[2] - box[0]) / 3
    for button in range(3):
        zone = (box[0] + third * button, box[0] + third * (button + 1))
        black = [(x, y) for x in range(box[0], box[2]) for y in range(box[1], box[3])
                 if shot.getpixel((x, y)) == (0, 0, 0) and zone[0] <= x < zone[1]]
        assert black, f"glyph {button} is missing"
        xs = [x for x, _ in black]
        assert zone[0] + 2 <= min(xs) and max(xs) < zone[1] - 2, (button, min(xs), max(xs), zone)
        assert max(xs) - min(xs) + 1 == 15, (button, min(xs), max(xs))  # 10 pixels times 1.5

    def press(button):
        x, y = int(box[0] + third * (button + 0.5)), box[1] + box[3] - box[1] - 4
        desk.mouse_move(x, y)
        desk.wait_for(lambda: desk.screenshot().getpixel((x, box[1] + 2)) != title_colour,
                      what=f"button {button} lit")
        desk.click(x, y)

    press(1)  # the box in the middle maximises ...
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised")
    assert desk.programs[-1].poll() is None
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    press(1)  # ... and restores
    desk.wait_for(lambda: frame(desk)["rect"] == [0, 0, 984, 790], what="restored")
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]

    # The key pad: the 385 x 50 strip times 1.5, centred under the hole, on the screen.
    hole = hole_of(frame(desk))
    pad = desk.window(cls="VorikKeyPad")["rect"]
    assert abs(pad[2] - pad[0] - 578) <= 2 and abs(pad[3] - pad[1] - 75) <= 2, pad
    assert abs((pad[0] + pad[2]) / 2 - (hole[0] + hole[2]) / 2) <= 2, (pad, hole)
    assert 0 <= pad[0] and pad[2] <= 1280 and 0 <= pad[1] and pad[3] <= 1024, pad

    # After C the viewer shows the whole capture, fitted and centred.
    desk.key("c")
    def fitted():
        v = desk.window(cls="VorikViewer")
        image = desk.child(v, id=301)["rect"]
        l, t, r, b = v["client"]
        w, h = image[2] - image[0], image[3] - image[1]
        inside = l <= image[0] and image[2] <= r and t <= image[1] and image[3] <= b
        centred = abs((image[0] - l) - (r - image[2])) <= 2 and abs((image[1] - t) - (b - image[3])) <= 2
        shaped = abs(w - min(r - l, b - t)) <= 1 and abs(h - w * 3 / 4) <= 1
        return inside and centred and shaped and (v, image)
    desk.wait_for(fitted, what=lambda: f"the capture fitted in the viewer: {desk.window(cls='VorikViewer')}")

    press(2)  # only the cross on the right ends the program
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")


def children_by_id(win):
    """Child controls by id, with rectangles relative to the window's client area."""
    left, top = win["client"][:2]
    return {c["id"]: dict(c, at=[c["rect"][0] - left, c["rect"][1] - top,
                                 c["rect"][2] - left, c["rect"][3] - top])
            for c in harness.descendants(win)}


def overlapping_pairs(controls):
    """Pairs of controls that overlap, group boxes aside (they hold the others)."""
    boxes = [c for c in controls.values()
             if c["visible"] and not (c["class"] == "Button" and c["style"] & 0xF == GROUP_BOX)]
    pairs = set()
    for a, b in itertools.combinations(boxes, 2):
        ra, rb = a["at"], b["at"]
        if ra[0] < rb[2] and rb[0] < ra[2] and ra[1] < rb[3] and rb[1] < ra[3]:
            pairs.add(tuple(sorted((a["id"], b["id"]))))
    return pairs


def open_windows(desk, name):
    """Shows each window of the program, keeps a picture of each, and returns the options
    window's and the print dialog's controls."""
    desk.start()
    desk.wait_for(lambda: desk.caption().endswith(")"), what="the frame laid out")
    rects = {cls: desk.window(cls=cls)["rect"] for cls in ("VorikFrame", "VorikKeyPad", "VorikViewer")}
    for cls, rect in rects.items():
        keep_screenshot(desk, f"{name}-{cls[5:].lower()}", rect)
    # The frame with its key pad, as they stand together.
    frame_rect, pad_rect = rects["VorikFrame"], rects["VorikKeyPad"]
    keep_screenshot(desk, f"{name}-program", [min(frame_rect[0], pad_rect[0]), frame_rect[1],
                                              max(frame_rect[2], pad_rect[2]), pad_rect[3]])

    desk.key("o")
    options = desk.window(cls="VorikOptions")
    keep_screenshot(desk, f"{name}-options", options["rect"])
    options_controls = children_by_id(options)
    desk.close_window(options)
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="the options window closed")
    # The frame, minimised while the options window was up, must be back in front before a key
    # is typed: under X the key goes to the window holding the keyboard focus, and none does
    # until the restored frame takes it.
    desk.wait_for(lambda: not frame(desk)["minimized"] and frame(desk)["enabled"],
                  what="the frame restored")
    desk.wait_for(lambda: desk.focus()["foreground"] == frame(desk)["hwnd"],
                  what="the frame in front")

    desk.key("p")
    printing = desk.wait_for(lambda: desk.windows(cls="VorikPrint") or desk.windows(title="印刷"),
                             what="the print dialog")
    if printing[0]["class"] == "#32770":  # no printer on this machine: its message first
        desk.answer(printing[0], IDOK)
    dialog = desk.window(cls="VorikPrint")
    keep_screenshot(desk, f"{name}-print", dialog["rect"])
    print_controls = children_by_id(dialog)
    desk.probe("command", dialog["hwnd"], IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the print dialog closed")
    desk.close_window(frame(desk))
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")
    return options_controls, print_controls


def test_every_window_is_its_design_times_the_scale(desk_factory):
    desk = desk_factory(screen=LARGE)
    design = open_windows(desk, "100")
    # At 100 %, no control of the options window covers another (the print dialog's arrows
    # touch its copies box by design), and the options' texts fit their boxes in the faces the
    # program asks for.
    assert overlapping_pairs(design[0]) == set()
    assert overlapping_pairs(design[1]) <= {(306, 307), (306, 308)}
    fits = []
    for c in design[0].values():
        if not c["text"] or c["class"] not in ("Button", "Static") or c["style"] & 0xF == GROUP_BOX:
            continue
        size = desk.probe("textsize", "MS PGothic", 21, c["text"])
        room = c["at"][2] - c["at"][0] - (20 if c["class"] == "Button" and c["style"] & 0xF in (2, 3, 4, 9) else 0)
        fits.append((c["text"], size["width"], room))
    assert fits and all(width <= room for _, width, room in fits), fits

    for dpi in (120, 144, 192):
        s = dpi / 96
        desk.set_dpi(dpi)
        scaled = open_windows(desk, str(round(100 * s)))
        for want, got in zip(design, scaled):
            assert set(got) == set(want)
            for id, c in want.items():
                if c["class"] == "ComboBox":  # its closed height follows the font
                    expected = [round(v * s) for v in c["at"][:3]]
                    assert all(abs(a - b) <= 2 for a, b in zip(got[id]["at"][:3], expected)), (dpi, c["text"])
                    continue
                expected = [v * s for v in c["at"]]
                # Labels size themselves to their text, whose width follows the font's hinting.
                slack = [2, 2, 2 + 0.04 * (expected[2] - expected[0]), 2] \
                    if c["class"] == "Static" and not c["style"] & 0x00800000 else [2] * 4
                assert all(abs(a - b) <= d for a, b, d in zip(got[id]["at"], expected, slack)), \
                    (dpi, id, c["class"], c["text"], got[id]["at"], expected)
            assert overlapping_pairs(got) <= overlapping_pairs(want), dpi


WIDTH_BOX, SIZE_BUTTON = 220, 230  # the options window's size and place boxes, its change button


@pytest.mark.parametrize("dpi", [144, 192])
def test_options_boxes_and_the_smallest_frame_agree_with_the_caption(desk_factory, dpi):
    desk = desk_factory(screen=LARGE)
    desk.set_dpi(dpi)
    desk.start()
    desk.wait_for(lambda: "x" in desk.caption(), what="the frame laid out")

    def caption_numbers():
        size, place = desk.caption().split()
        return [*size.split("x"), *place.strip("()").split(",")]

    def boxes(options):
        return [desk.text(desk.child(options, id=WIDTH_BOX + i)) for i in range(4)]

    # The size and place boxes show the caption's whole pixels.
    want = caption_numbers()
    desk.key("w")
    options = desk.window(cls="VorikOptions")
    assert boxes(options) == want

    # The smallest size: where the minimum falls between two pixels (82.5 at 150 %), the frame
    # is held on the whole pixel above it, and the window, its hole, its caption and C agree.
    for i, text in enumerate(("1", "1")):
        desk.probe("settext", desk.child(options, id=WIDTH_BOX + i)["hwnd"], text)
    desk.click_button(desk.child(options, id=SIZE_BUTTON))
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")
    desk.wait_for(lambda: not frame(desk)["minimized"], what="the frame restored")
    least = (-(-360 * dpi // 1440), -(-825 * dpi // 1440))  # the minimum twips, rounded up
    desk.wait_for(lambda: (lambda r: (r[2] - r[0], r[3] - r[1]))(frame(desk)["rect"]) == least,
                  what=lambda: f"the frame {least}, have {frame(desk)['rect']}")
    hole = hole_of(frame(desk))
    width, height = hole[2] - hole[0], hole[3] - hole[1]
    desk.caption_becomes(f"{width}x{height}   ({hole[0]},{hole[1]})")
    desk.key("c")
    image = desk.wait_for(lambda: (i := desk.clipboard_image()) and i.size == (width, height) and i,
                          what=f"a {width}x{height} capture")
    assert mismatches(image, hole[0], hole[1]) == []
