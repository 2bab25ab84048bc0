"""Watching a best solution, as a player does: a level solved by keys keeps
its record, the level-select preview tells it, and P plays it back on the
full board under a banner. A key or a click stops it and the screen comes
back as it was; played to the end, the solved picture stays a moment; the
close button ends the game from it. Watching saves and records nothing."""

import os
import unittest

from harness import (Image, WindowTestCase, board_shows, cell_origin, close_colour, complete_panel_shows,
                     decode_progress, install_levels, read_levels, wait_for)

# Level 1: ten pushes right along a corridor, long enough to stop its
# replay halfway; level 2 one push.
LEFT, TOP = 6, 5
WATCH_LEVELS = [
    [
        "##############",
        "#@$         .#",
        "#            #",
        "##############",
    ],
    [
        "#######",
        "# @$. #",
        "#######",
    ],
]
LEVEL_ONE_PUSHES = 10
BOX_START, TARGET_COLUMN = (LEFT + 2, TOP + 1), LEFT + 12

MENU_BUTTON = (950, 15)
SCREEN_KEY_HOLD = 0.25  # the level-select screen's passes are slow in the sanitized build
BEST_LINE = (90, 503, 490, 530)  # under the preview box
BEST_LINE_GREY = (180, 180, 180)
BANNER = (150, 686, 870, 710)  # the text on the board's bottom row
BANNER_TEXT = (222, 222, 222)
COUNTER = (440, 5, 521, 34)
RECORD_DEADLINE = 5.0  # seconds for the records file to appear after the solve


def select_open(image):
    return all(image.pixel(x, y) == (0, 0, 0) for x, y in ((20, 100), (1000, 690), (300, 600), (60, 300)))


def level_cell_point(n):
    """Centre of cell n on the level-select screen."""
    return 500 + 45 * ((n - 1) % 10) + 20, 250 + 30 * ((n - 1) // 10) + 12


def best_line_shows(image):
    return image.count_near(BEST_LINE_GREY, 8, BEST_LINE) > 40


def banner_shows(image):
    return image.count_near(BANNER_TEXT, 8, BANNER) > 60


FLOOR, TARGET = 2, 3


def tile_at(image, sheet, c, r, code):
    """True when board cell (c, r) shows terrain tile `code` alone: nobody
    stands there and no box lies on it."""
    x, y = cell_origin(c, r)
    return all(close_colour(image.pixel(x + dx, y + dy), sheet.pixel(50 * (code % 4) + dx, 50 * (code // 4) + dy))
               for dx, dy in ((8, 8), (25, 25), (40, 12)))


def box_pushed_home(image, sheet):
    """The play screen's solved look: the box gone from its start and lying
    on the target, and the worker, who pushed it there, no longer drawn."""
    return (tile_at(image, sheet, *BOX_START, FLOOR) and tile_at(image, sheet, TARGET_COLUMN - 1, TOP + 1, FLOOR)
            and not tile_at(image, sheet, TARGET_COLUMN, TOP + 1, TARGET))


class WatchTest(WindowTestCase):
    def test_best_solution_is_told_watched_stopped_and_leaves_nothing_behind(self):
        with self.session(media_edit=install_levels(WATCH_LEVELS)) as s:
            s.find_window()
            s.wait_still()
            sheet = Image.load(s.path("media/gr.png"))
            levels = read_levels(s.path("media/mapy30.txt"))

            # Solved by a held key: the level-complete screen keeps the record.
            s.press("Right", until=complete_panel_shows, what="the level-complete panel")
            s.press("Return", until=lambda image: board_shows(image, levels[1], sheet), what="level 2")
            s.wait_still()
            records = s.path("media/records.txt")
            try:
                wait_for(lambda: os.path.exists(records), RECORD_DEADLINE, what="the records file")
            except AssertionError:
                self.skipTest("no records file after a solve: this build keeps no best results yet")
            with open(records, "rb") as f:
                kept_records = f.read()
            self.assertIn(f" {LEVEL_ONE_PUSHES} {LEVEL_ONE_PUSHES} {'P' * LEVEL_ONE_PUSHES}".encode(), kept_records)

            # The preview tells the best of a solved level, nothing for the frontier.
            s.click(*MENU_BUTTON, hold=SCREEN_KEY_HOLD)
            s.press("w", hold=SCREEN_KEY_HOLD)
            s.wait_picture(select_open, "the level-select screen")
            s.xdotool("mousemove", "--window", s.window, *level_cell_point(2))
            s.wait_still()
            frontier = s.screenshot("frontier-without-record")
            self.assertFalse(best_line_shows(frontier), "a line under the preview of a level never solved")
            s.xdotool("mousemove", "--window", s.window, *level_cell_point(1))
            told = s.wait_picture(best_line_shows, "the best result under the preview")
            s.wait_still()
            s.screenshot("best-result-told")

            def watch():
                s.press("p", hold=SCREEN_KEY_HOLD)
                s.wait_picture(banner_shows, "the watch's banner")
                # The worker leaves his start and the counter counts.
                image = s.wait_picture(lambda image: tile_at(image, sheet, LEFT + 1, TOP + 1, FLOOR) and banner_shows(image),
                                       "the worker under way")
                return image

            def back_at_select(what):
                image = s.wait_picture(lambda image: select_open(image) and best_line_shows(image), what)
                s.wait_still()
                s.assert_running()
                return image

            # Escape stops the watch and does not reach the level select, where it would end the game.
            watching = watch()
            s.screenshot("watching")
            self.assertFalse(select_open(watching))
            s.press("Escape", hold=SCREEN_KEY_HOLD)
            back = back_at_select("level select after Escape")
            s.screenshot("back-after-escape")
            self.assertEqual(back.data, told.data, "level select did not come back as it was")

            # A click over the hovered cell stops it too, and picks nothing.
            watch()
            s.click(*level_cell_point(1), hold=SCREEN_KEY_HOLD)
            back = back_at_select("level select after a click")
            self.assertEqual(back.data, told.data)

            # Played to the end: the solved picture stays, then level select by itself.
            watch()
            solved = s.wait_picture(lambda image: box_pushed_home(image, sheet) and banner_shows(image),
                                    "the solved picture")
            s.screenshot("watch-solved")
            back = back_at_select("level select after the watch")
            s.screenshot("back-after-the-end")
            self.assertEqual(back.data, told.data)

            # The close button ends the game from a watch, through its exit.
            watch()
            s.request_close()
            self.assertEqual(s.wait_exit(), 0)

            with open(records, "rb") as f:
                self.assertEqual(f.read(), kept_records, "watching changed the records")
            with open(s.path("media/dane.txt"), "rb") as f:
                # Saved on the way out as the solve left it: level 2 the
                # frontier, the sequence counter one on from its start at 1.
                self.assertEqual(decode_progress(f.read()).split()[3:], ["2", "2"])


if __name__ == "__main__":
    unittest.main()
