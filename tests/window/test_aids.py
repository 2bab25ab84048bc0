"""The play aids as a player uses them: walking by click, the red mark on a
stranded crate, and the hint key on a shipped level."""

import os
import subprocess
import unittest

from harness import SOURCE, Image, WindowTestCase, cell_origin, read_levels, region_differs
from test_play import level_record

LEFT, TOP = 6, 5  # where level_record puts a level's first character

# Level 1: a corridor that bends twice; the crate shuts the last cell off.
# Level 2: a crate one push from the top-left corner, its target further right.
AID_LEVELS = [
    [
        "#######",
        "#@    #",
        "##### #",
        "#.$   #",
        "#######",
    ],
    [
        "#######",
        "# $@ .#",
        "#     #",
        "#######",
    ],
]

HINT_COLOUR = (255, 214, 0)


def tap(s, key, hold=0.08):
    """Key down and up in one xdotool run: on a busy machine starting a second
    run can take most of a second, and a held Backspace takes back a step
    every 0.1 s. Tapped while the game rests, the key wakes it at once."""
    s.xdotool("keydown", key, "sleep", hold, "keyup", key)


def install_aid_levels(media):
    with open(os.path.join(media, "mapy30.txt"), "wb") as f:
        for rows in AID_LEVELS:
            f.write(level_record(rows))


def start_at_level(level):
    """A progress file that opens the game on `level` (unlocked, speed 4)."""
    def edit(media):
        install_aid_levels(media)
        text = f"0 4 0 {level} {level - 1}"
        with open(os.path.join(media, "dane.txt"), "wb") as f:
            f.write(bytes((b + i) % 256 for i, b in enumerate(text.encode("ascii"))))
    return edit


def board_cell(c, r):
    """Window cell of level cell (c, r)."""
    return LEFT + c, TOP + r


def cell_centre(c, r):
    x, y = cell_origin(c, r)
    return x + 25, y + 25


def cell_rect(c, r, inset=2):
    x, y = cell_origin(c, r)
    return x + inset, y + inset, x + 50 - inset, y + 50 - inset


def worker_at(image, sheet, c, r):
    """True when the standing worker's opaque pixels show in cell (c, r)."""
    x0, y0 = cell_origin(c, r)
    matched = total = 0
    for dy in range(0, 50, 2):
        for dx in range(0, 50, 2):
            want = sheet.pixel(dx, 100 + dy)
            if want == (255, 0, 255):
                continue
            total += 1
            got = image.pixel(x0 + dx, y0 + dy)
            matched += all(abs(a - b) <= 8 for a, b in zip(got, want))
    return matched >= 0.9 * total


def redness(image, c, r):
    """Red over green in the cell: a plain crate is far below a tinted one."""
    x1, y1, x2, y2 = cell_rect(c, r, inset=8)
    red = green = 0
    for y in range(y1, y2):
        for x in range(x1, x2):
            p = image.pixel(x, y)
            red += p[0]
            green += p[1]
    return red / max(green, 1)


def colour_count(image, rect, colour, tolerance=40):
    x1, y1, x2, y2 = rect
    return sum(1 for y in range(y1, y2) for x in range(x1, x2)
               if all(abs(a - b) <= tolerance for a, b in zip(image.pixel(x, y), colour)))


class AidsTest(WindowTestCase):
    def test_a_click_walks_the_worker_there_and_backspace_takes_his_last_step_back(self):
        with self.session(media_edit=install_aid_levels) as s:
            s.find_window()
            sheet = Image.load(s.path("media/gr.png"))
            start = s.wait_still()
            self.assertTrue(worker_at(start, sheet, *board_cell(1, 1)), "the worker is not on his start cell")

            # Eight steps along the corridor: right four, down two, left two.
            s.click(*cell_centre(*board_cell(3, 3)))
            s.xdotool("mousemove", "--window", s.window, 300, 650)
            arrived = s.wait_picture(lambda image: worker_at(image, sheet, *board_cell(3, 3)), "the worker at (3, 3)")
            s.screenshot("arrived")
            still = s.wait_still()
            self.assertTrue(worker_at(still, sheet, *board_cell(3, 3)), "the worker walked on past the cell clicked")
            self.assertFalse(worker_at(arrived, sheet, *board_cell(1, 1)))
            # Walking pushes nothing: the crate and the counter stay as they were.
            self.assertFalse(region_differs(start, still, *cell_rect(*board_cell(2, 3))), "the crate moved")
            self.assertFalse(region_differs(start, still, 440, 5, 521, 34), "the push counter changed")

            tap(s, "BackSpace")
            back = s.wait_picture(lambda image: worker_at(image, sheet, *board_cell(4, 3)), "one step back")
            s.screenshot("one-step-back")
            self.assertFalse(worker_at(back, sheet, *board_cell(3, 3)))
            self.assertTrue(worker_at(s.wait_still(), sheet, *board_cell(4, 3)), "more than one step went back")

    def test_clicks_on_a_wall_a_crate_a_cell_out_of_reach_or_the_hud_do_nothing(self):
        with self.session(media_edit=install_aid_levels) as s:
            s.find_window()
            sheet = Image.load(s.path("media/gr.png"))
            start = s.wait_still()
            targets = [("wall", cell_centre(*board_cell(3, 2))),
                       ("crate", cell_centre(*board_cell(2, 3))),
                       ("out of reach", cell_centre(*board_cell(1, 3))),
                       ("hud strip", (300, 15))]
            for label, (x, y) in targets:
                with self.subTest(label):
                    s.click(x, y)
                    s.xdotool("mousemove", "--window", s.window, 300, 650)
                    after = s.wait_still()
                    s.screenshot("after-" + label.replace(" ", "-"))
                    self.assertTrue(worker_at(after, sheet, *board_cell(1, 1)), "the worker left his cell")
                    self.assertFalse(region_differs(start, after, 0, 30, 1020, 710), "the board changed")

    def test_a_crate_pushed_into_a_corner_turns_red_and_backspace_takes_the_mark_away(self):
        with self.session(media_edit=start_at_level(2)) as s:
            s.find_window()
            start = s.wait_still()
            crate, corner = board_cell(2, 1), board_cell(1, 1)
            plain = redness(start, *crate)

            tap(s, "Left")
            pushed = s.wait_still()
            s.screenshot("crate-in-corner")
            self.assertGreater(redness(pushed, *corner), 1.5 * plain, "the stranded crate is not red")

            # H from here says there is no solution; the mark stays.
            tap(s, "h")
            told = s.wait_picture(lambda image: region_differs(pushed, image, 300, 660, 720, 705),
                                  "the no-solution line")
            s.screenshot("no-solution-line")
            self.assertGreater(redness(told, *corner), 1.5 * plain)
            s.wait_picture(lambda image: not region_differs(pushed, image, 300, 660, 720, 705),
                           "the line to go after a while")

            tap(s, "BackSpace")
            undone = s.wait_picture(lambda image: not region_differs(start, image, *cell_rect(*crate)),
                                    "the crate back")
            s.screenshot("undone")
            self.assertFalse(region_differs(start, undone, *cell_rect(*crate)), "the crate came back marked")
            self.assertFalse(region_differs(start, undone, 0, 40, 1020, 660), "something is left on the board")

    def test_h_on_a_shipped_level_marks_the_crate_the_optimal_line_pushes_first(self):
        tool = os.environ.get("BRUMLAKI_LEVEL_TOOL", "")
        if not tool or not os.path.exists(tool):
            self.skipTest("the level tool was not built")
        shipped = os.path.join(SOURCE, "media", "mapy30.txt")
        solution = subprocess.run([tool, "solve", shipped, "1"], check=True, capture_output=True,
                                  text=True).stdout.split()[-1]
        level = read_levels(shipped)[0]
        worker = next((c, r) for c in range(21) for r in range(15) if level[c][r] == 6)
        steps = {"u": (0, -1), "d": (0, 1), "l": (-1, 0), "r": (1, 0)}
        c, r = worker
        for letter in solution:
            dc, dr = steps[letter.lower()]
            if letter.isupper():
                crate, beyond = (c + dc, r + dr), (c + 2 * dc, r + 2 * dr)
                break
            c, r = c + dc, r + dr
        crates = [(c, r) for c in range(21) for r in range(15) if level[c][r] == 5]

        with self.session() as s:
            s.find_window()
            start = s.wait_still()
            tap(s, "h")
            hinted = s.wait_picture(lambda image: colour_count(image, cell_rect(*crate), HINT_COLOUR) > 60,
                                    "the hint's frame on the crate")
            s.screenshot("hint")
            self.assertGreater(colour_count(hinted, cell_rect(*beyond), HINT_COLOUR), 30, "no arrow the way it goes")
            for other in crates:
                if other != crate:
                    self.assertLess(colour_count(hinted, cell_rect(*other), HINT_COLOUR), 10, f"crate {other} marked")

            # The worker's next step takes the hint down.
            key = {(0, -1): "Up", (0, 1): "Down", (-1, 0): "Left", (1, 0): "Right"}
            free = next(d for d in key if level[worker[0] + d[0]][worker[1] + d[1]] in (0, 1, 2, 3))
            s.press(key[free])
            moved = s.wait_picture(lambda image: region_differs(start, image, *cell_rect(*worker)),
                                   "the worker to step away")
            self.assertLess(colour_count(moved, cell_rect(*crate), HINT_COLOUR), 10, "the hint outlived the step")


if __name__ == "__main__":
    unittest.main()
