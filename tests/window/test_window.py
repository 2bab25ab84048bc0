"""The window at other sizes, as a player meets it: resized by hand, opened at
a remembered size, and the picture scaled to fit with the pointer following."""

import os
import time
import unittest

from harness import SOURCE, Image, WindowTestCase, changed_from, close_colour, read_levels, wait_for
from test_menus import MENU_BUTTON, menu_open
from test_play import install_test_levels

SETTINGS = "media/okno.txt"
SCALED = (1530, 1065)  # one and a half times the designed size


def write_settings(text):
    def edit(media):
        install_test_levels(media)
        with open(os.path.join(media, "okno.txt"), "w") as f:
            f.write(text)
    return edit


def mean_colour(image, x1, y1, x2, y2):
    n = (x2 - x1) * (y2 - y1)
    sums = [0, 0, 0]
    for y in range(y1, y2):
        for x in range(x1, x2):
            for k, v in enumerate(image.pixel(x, y)):
                sums[k] += v
    return tuple(v / n for v in sums)


def scaled_board_shows(image, level, sheet, scale, left=0, top=0):
    """True when the inner part of every fully visible terrain cell has, on
    average, the colour of its tile: a test that smoothing does not upset."""
    checked = 0
    for c in range(1, 20, 3):
        for r in range(2, 14, 2):
            code = level[c][r]
            if code > 4:
                continue
            sx, sy = 50 * (code % 4), 50 * (code // 4)
            want = mean_colour(sheet, sx + 10, sy + 10, sx + 40, sy + 40)
            x, y = -15 + 50 * c, -15 + 50 * r
            got = mean_colour(image, left + int((x + 10) * scale), top + int((y + 10) * scale),
                              left + int((x + 40) * scale), top + int((y + 40) * scale))
            if not close_colour(got, want, tolerance=6):
                return False
            checked += 1
    return checked > 20


class WindowTest(WindowTestCase):
    def test_resized_window_scales_the_picture_and_the_pointer(self):
        with self.session(media_edit=install_test_levels, screen="2200x1500") as s:
            s.find_window()
            start = s.wait_still()
            s.xdotool("windowsize", s.window, *SCALED)
            wait_for(lambda: s.window_geometry() == SCALED, what="the window to take its new size")
            level = read_levels(s.path("media/mapy30.txt"))[0]
            sheet = Image.load(s.path("media/gr.png"))
            s.wait_picture(lambda image: image.width == SCALED[0] and
                           scaled_board_shows(image, level, sheet, 1.5), "the board scaled by 1.5")
            s.screenshot("scaled")

            # A step, then the restart button at its scaled place brings the start back.
            s.press("Down", until=changed_from(s.wait_still()), what="a step down")
            moved = s.wait_still()
            s.click(int(860 * 1.5), int(15 * 1.5))
            s.xdotool("mousemove", "--window", s.window, 300, 900)
            restarted = s.wait_picture(lambda image: image.data != moved.data, "the restart")
            restarted = s.wait_still()
            s.xdotool("windowsize", s.window, 1020, 710)
            wait_for(lambda: s.window_geometry() == (1020, 710), what="the designed size again")
            back = s.wait_still()
            self.assertEqual(back.data, start.data, "the designed size is no longer pixel for pixel")

            s.xdotool("windowsize", s.window, *SCALED)
            wait_for(lambda: s.window_geometry() == SCALED, what="the larger size again")
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path(SETTINGS)) as f:
                self.assertEqual(f.read().split(), ["1530", "1065", "0"])

    def test_pointer_over_a_bar_hits_nothing(self):
        # A window wider than the picture's proportions: bars left and right.
        with self.session(media_edit=write_settings("1400 710 0"), screen="2200x1500") as s:
            s.find_window()
            self.assertEqual(s.window_geometry(), (1400, 710))
            start = s.wait_still()
            self.assertEqual(start.pixel(5, 300), start.pixel(1395, 300), "no even bars")
            # The picture is 1020 wide at x 190; window x 100 is on the bar, at the
            # height of the toolbar: nothing lights up and a click does nothing.
            s.click(100, 15)
            s.xdotool("mousemove", "--window", s.window, 100, 600)
            self.assertEqual(s.wait_still().data, start.data)
            self.assertEqual(s.press_to_leave(), 0)

    def test_remembered_size_opens_the_window_at_that_size(self):
        with self.session(media_edit=write_settings("1530 1065 0\n"), screen="2200x1500") as s:
            s.find_window()
            self.assertEqual(s.window_geometry(), SCALED)
            level = read_levels(s.path("media/mapy30.txt"))[0]
            sheet = Image.load(s.path("media/gr.png"))
            s.wait_picture(lambda image: scaled_board_shows(image, level, sheet, 1.5), "the board at 1.5")
            self.assertEqual(s.press_to_leave(), 0)

    def test_damaged_settings_give_the_designed_window(self):
        with self.session(media_edit=write_settings("99999 -4 7 junk"), screen="2200x1500") as s:
            s.find_window()
            self.assertEqual(s.window_geometry(), (1020, 710))
            s.wait_still()
            self.assertEqual(s.press_to_leave(), 0)

    def test_fullscreen_with_f11_and_back_with_alt_enter_which_leaves_the_menu_open(self):
        # Fullscreen is a request to the window manager, so this one runs under a real one.
        screen = (1600, 1000)
        with self.session(media_edit=install_test_levels, screen="%dx%d" % screen, window_manager=True) as s:
            s.find_window()
            s.wait_still()
            level = read_levels(s.path("media/mapy30.txt"))[0]
            sheet = Image.load(s.path("media/gr.png"))
            scale = min(screen[0] / 1020, screen[1] / 710)
            left = int((screen[0] - 1020 * scale) / 2)
            full = s.press("F11", until=lambda image: (image.width, image.height) == screen and
                           scaled_board_shows(image, level, sheet, scale, left=left),
                           what="the whole screen with the board scaled")
            s.screenshot("fullscreen")
            self.assertTrue(close_colour(full.pixel(left // 2, 500), (12, 12, 14)), "no bar beside the picture")

            s.click(left + int(MENU_BUTTON[0] * scale), int(MENU_BUTTON[1] * scale),
                    until=lambda image: image.count_near((111, 222, 111), 12, (left, 0, screen[0] - left, screen[1])) > 200,
                    what="the pause menu over the whole screen")
            # Alt+Enter gives the window back; its Enter is not the menu's Resume.
            s._input(True, key="Alt_L")
            try:
                s.press("Return", until=lambda image: (image.width, image.height) == (1020, 710),
                        what="the designed window again")
            finally:
                s._input(False, key="Alt_L")
            time.sleep(0.5)
            s.screenshot("window_again")
            self.assertTrue(menu_open(s.wait_still()), "Alt+Enter also resumed the game")
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path(SETTINGS)) as f:
                self.assertEqual(f.read().split()[2], "0")

    def test_resting_play_screen_answers_a_key_at_once(self):
        # The game waits for input while nothing moves; a key must end that wait
        # at once, well before the longest wait (2 s) would run out.
        with self.session(media_edit=install_test_levels) as s:
            s.find_window()
            start = s.wait_still()
            time.sleep(3)
            s.xdotool("keydown", "Down")
            began = time.monotonic()
            try:
                s.wait_picture(lambda image: image.data != start.data, "the step", timeout=1.5)
            finally:
                s.xdotool("keyup", "Down")
            self.assertLess(time.monotonic() - began, 1.5)
            self.assertEqual(s.press_to_leave(), 0)


if __name__ == "__main__":
    unittest.main()
