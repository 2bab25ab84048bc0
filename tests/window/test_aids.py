"""The play aids as a player uses them: walking by click, the red mark on a
stranded crate, and the hint key on a shipped level."""

import unittest

from harness import (Image, WindowTestCase, cell_origin, changed_from, install_levels,
                     install_progress, media_edits, read_levels, region_differs, shipped_solution,
                     SHIPPED_LEVELS)

LEFT, TOP = 6, 5  # where a level's first character lands on the board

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
install_aid_levels = install_levels(AID_LEVELS)
# Level 2 unlocked and played at speed 4.
start_at_level_two = media_edits(install_aid_levels, install_progress("0 4 0 2 1"))

HINT_COLOUR = (255, 214, 0)
NO_LINE_BAND = (300, 660, 720, 705)  # where the hint's line shows
COUNTER = (440, 5, 521, 34)


def board_cell(c, r):
    """Board cell of level cell (c, r)."""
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


def hint_pixels(image, rect):
    return image.count_near(HINT_COLOUR, tolerance=40, rect=rect)


class AidsTest(WindowTestCase):
    def test_a_click_walks_the_worker_there_and_backspace_takes_his_last_step_back(self):
        with self.session(media_edit=install_aid_levels) as s:
            s.find_window()
            sheet = Image.load(s.path("media/gr.png"))
            start = s.wait_still()
            self.assertTrue(worker_at(start, sheet, *board_cell(1, 1)), "the worker is not on his start cell")

            # Eight steps along the corridor: right four, down two, left two.
            s.click(*cell_centre(*board_cell(3, 3)), until=changed_from(start), what="the walk")
            s.xdotool("mousemove", "--window", s.window, 300, 650)
            s.wait_picture(lambda image: worker_at(image, sheet, *board_cell(3, 3)), "the worker at (3, 3)")
            arrived = s.wait_still()
            s.screenshot("arrived")
            self.assertTrue(worker_at(arrived, sheet, *board_cell(3, 3)), "the worker walked on past the cell")
            self.assertFalse(worker_at(arrived, sheet, *board_cell(1, 1)))
            # Walking pushes nothing: the crate and the counter stay as they were.
            self.assertFalse(region_differs(start, arrived, *cell_rect(*board_cell(2, 3))), "the crate moved")
            self.assertFalse(region_differs(start, arrived, *COUNTER), "the push counter changed")

            # Held, Backspace takes a step back in every idle pass, each shown a
            # pass after it is taken: the first picture that changes is one step back.
            back = s.press("BackSpace", until=changed_from(arrived), what="the step back")
            s.screenshot("steps-back")
            self.assertTrue(worker_at(back, sheet, *board_cell(4, 3)), "his last step was not the first taken back")
            self.assertFalse(worker_at(back, sheet, *board_cell(3, 3)))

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
        with self.session(media_edit=start_at_level_two) as s:
            s.find_window()
            start = s.wait_still()
            crate, corner = board_cell(2, 1), board_cell(1, 1)
            plain = redness(start, *crate)

            s.press("Left", until=changed_from(start), what="the push")
            pushed = s.wait_still()
            s.screenshot("crate-in-corner")
            self.assertGreater(redness(pushed, *corner), 1.5 * plain, "the stranded crate is not red")

            # H from here says there is no solution; the mark stays.
            told = s.press("h", until=lambda image: region_differs(pushed, image, *NO_LINE_BAND),
                           what="the no-solution line")
            s.screenshot("no-solution-line")
            self.assertGreater(redness(told, *corner), 1.5 * plain)
            s.wait_picture(lambda image: not region_differs(pushed, image, *NO_LINE_BAND),
                           "the line to go after a while")

            s.press("BackSpace", until=lambda image: not region_differs(start, image, *cell_rect(*crate)),
                    what="the crate back")
            undone = s.wait_still()
            s.screenshot("undone")
            self.assertFalse(region_differs(start, undone, *cell_rect(*crate)), "the crate came back marked")
            self.assertFalse(region_differs(start, undone, 0, 40, 1020, 660), "something is left on the board")

    def test_h_on_a_shipped_level_marks_the_crate_the_optimal_line_pushes_first(self):
        solution = shipped_solution(self)
        level = read_levels(SHIPPED_LEVELS)[0]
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
            hinted = s.press("h", until=lambda image: hint_pixels(image, cell_rect(*crate)) > 60,
                             what="the hint's frame on the crate")
            s.screenshot("hint")
            self.assertGreater(hint_pixels(hinted, cell_rect(*beyond)), 30, "no arrow the way it goes")
            for other in crates:
                if other != crate:
                    self.assertLess(hint_pixels(hinted, cell_rect(*other)), 10, f"crate {other} marked")

            # The worker's next step takes the hint down.
            key = {(0, -1): "Up", (0, 1): "Down", (-1, 0): "Left", (1, 0): "Right"}
            free = next(d for d in key if level[worker[0] + d[0]][worker[1] + d[1]] in (0, 1, 2, 3))
            moved = s.press(key[free], until=lambda image: region_differs(start, image, *cell_rect(*worker)),
                            what="the worker's step")
            self.assertLess(hint_pixels(moved, cell_rect(*crate)), 10, "the hint outlived the step")


if __name__ == "__main__":
    unittest.main()
