"""The pause menu and the level-select screen, used as a player uses them:
the menu button, the four items by key and by click, picking a level with
its preview, locked cells, the return button, and Escape on both screens."""

import os
import signal
import subprocess
import sys
import time
import unittest

from harness import (Image, WindowTestCase, board_shows, close_colour, complete_panel_shows, decode_progress,
                     install_progress, level_record, media_edits, read_levels, region_differs,
                     shows_clobber_colour, wait_for)

# Three levels of our own, each with a box right of the worker, laid out
# differently so their previews differ.
MENU_LEVELS = [
    (["#######",
      "#@$ . #",
      "#     #",
      "#######"], 6, 5),
    (["#########",
      "#  @$ . #",
      "#   #   #",
      "#########"], 3, 8),
    (["######",
      "#@$ .#",
      "#    #",
      "#    #",
      "######"], 12, 2),
]


def install_menu_levels(media):
    with open(os.path.join(media, "mapy30.txt"), "wb") as f:
        for rows, left, top in MENU_LEVELS:
            f.write(level_record(rows, left, top))


def with_progress(text):
    """Media edit: the menu levels and a stored progress text."""
    return media_edits(install_menu_levels, install_progress(text))


# Window positions the player points at.
MENU_BUTTON = (950, 15)
RETURN_BUTTON = (700, 450)
NOWHERE = (200, 650)  # over the board, no hotspot on any screen
MENU_KEYS = ["w", "Return", "x", "Escape"]
# A desktop ending its session waits a few seconds before it kills.
SIGNAL_EXIT_SECONDS = 3.0
# Processor seconds the game spends once it leaves its rest before the
# closing fade is surely drawing (a pass of the menu takes far less).
FADE_UNDER_WAY_CPU = 0.3
# Input is polled, so a key must stay down across a sample. The level-select
# screen redraws fifty cells and the preview in every pass, which takes far
# longer than a play-screen pass in the sanitized build: the keys of the two
# screens, and the button of a click, are held longer. None of them repeats
# an action while held.
SCREEN_KEY_HOLD = 0.25
MENU_FIELD = (0, 20, 0)
MENU_FRAME = (111, 222, 111)
LABEL_LIT, LABEL_IDLE = (200, 200, 200), (150, 150, 150)
LIGHT_GREY, DARK_GREY = (180, 180, 180), (60, 60, 60)
COUNTER = (440, 5, 521, 34)
BOARD_AREA = (0, 40, 1020, 710)
PREVIEW = (90, 200, 490, 500)


def play_screen(image, sheet):
    """True when the HUD's toolbar is drawn undimmed: the play loop runs (the
    fades draw the board alone) and no menu covers it."""
    return all(close_colour(image.pixel(x, y), sheet.pixel(x - 730, y + 189), 4)
               for x, y in ((760, 10), (860, 10), (890, 10)))  # faces of Help and Restart


def item_point(k):
    return 450, 303 + 30 * k


def cell_origin(n):
    return 500 + 45 * ((n - 1) % 10), 250 + 30 * ((n - 1) // 10)


def cell_point(n):
    x, y = cell_origin(n)
    return x + 20, y + 12


def cell_lit(image, n):
    """True when the light outline runs along the top of cell n."""
    x, y = cell_origin(n)
    return count_near(image, LIGHT_GREY, x + 10, y - 3, x + 30, y, 4) >= 20


def menu_open(image):
    return close_colour(image.pixel(350, 330), MENU_FRAME) and image.pixel(365, 400) == MENU_FIELD


def select_open(image):
    return all(image.pixel(x, y) == (0, 0, 0) for x, y in ((20, 100), (1000, 690), (300, 600), (60, 300)))


def bar_at(image, k, sheet):
    """True when the highlight bar stands behind item k (left end, clear of the label)."""
    return close_colour(image.pixel(375, 290 + 30 * k + 13), sheet.pixel(5, 162 + 13))


def count_near(image, colour, x1, y1, x2, y2, tolerance=6):
    return image.count_near(colour, tolerance, (x1, y1, x2, y2))


def mean_colour(image, x1, y1, x2, y2):
    pixels = [image.pixel(x, y) for y in range(y1, y2) for x in range(x1, x2)]
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def preview_shows(image, level, sheet, tolerance=24):
    """True when the preview box shows `level`'s terrain: the mean colour of
    every inner cell's scaled picture is near the mean of its sheet tile."""
    sx, sy = 400 / 1050, 300 / 750
    tiles = {}
    for c in range(1, 20):
        for r in range(1, 14):
            code = level[c][r]
            if code > 4:
                continue
            if code not in tiles:
                tiles[code] = mean_colour(sheet, 50 * (code % 4), 50 * (code // 4),
                                          50 * (code % 4) + 50, 50 * (code // 4) + 50)
            # Bitmap x of the cell is 50c - 15; keep a margin inside it.
            x1, y1 = int(90 + (50 * c - 10) * sx) + 1, int(200 + (50 * r - 10) * sy) + 1
            x2, y2 = int(90 + (50 * c + 30) * sx), int(200 + (50 * r + 30) * sy)
            got = mean_colour(image, x1, y1, x2, y2)
            if not all(abs(a - b) <= tolerance for a, b in zip(got, tiles[code])):
                return False
    return True


OVERLAY_X = {"solved": 350, "frontier": 390, "locked": 430, None: None}


def cell_picture(sheet_path, state):
    """Cell base with the overlay of `state` (None: absent), laid over the
    black background as the screen draws them; magenta is the sheet's
    transparent colour."""
    args = ["convert", "-size", "40x27", "xc:black",
            "(", sheet_path, "-crop", "40x27+310+140", "+repage", "-transparent", "#FF00FF", ")", "-composite"]
    if OVERLAY_X[state] is not None:
        args += ["(", sheet_path, "-crop", f"40x27+{OVERLAY_X[state]}+140", "+repage", "-transparent", "#FF00FF",
                 ")", "-composite"]
    blob = subprocess.run(args + ["-alpha", "off", "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    return Image.from_ppm(blob)


def cell_looks(image, n, picture):
    """True when cell n matches `picture` at probes clear of its number."""
    x, y = cell_origin(n)
    return all(close_colour(image.pixel(x + dx, y + dy), picture.pixel(dx, dy), 10)
               for dx, dy in ((3, 13), (5, 4), (36, 22), (20, 25), (35, 4)))


def number_shade(image, n):
    """'light' or 'dark': the grey of cell n's number."""
    x, y = cell_origin(n)
    if count_near(image, LIGHT_GREY, x + 8, y + 4, x + 33, y + 26, 12):
        return "light"
    return "dark" if count_near(image, DARK_GREY, x + 8, y + 4, x + 33, y + 26, 12) else "none"


class MenuTest(WindowTestCase):
    def setUp(self):
        self.sheet = None

    def load_sheet(self, s):
        if self.sheet is None:
            self.sheet = Image.load(s.path("media/gr.png"))
        return self.sheet

    def cell_picture(self, s, state):
        return cell_picture(s.path("media/gr.png"), state)

    def level(self, s, n):
        return read_levels(s.path("media/mapy30.txt"))[n - 1]

    def start_play(self, s):
        """Waits until the play loop reads keys (the start-up fade is over)
        and the picture is still; returns it."""
        s.find_window()
        sheet = self.load_sheet(s)
        s.wait_picture(lambda image: play_screen(image, sheet), "the play screen")
        return s.wait_still()

    def click(self, s, x, y):
        s.click(x, y, hold=SCREEN_KEY_HOLD)

    def press_and_see(self, s, key):
        """Presses `key` until the picture changes and settles; returns the
        picture before and after. Keys are polled: under load a short press
        can fall between two samples, and a lost press changes nothing."""
        before = s.wait_still()
        for _ in range(5):
            s.press(key)
            after = s.wait_still()
            if after.data != before.data:
                return before, after
        self.fail(f"{key} changed nothing")

    def open_menu(self, s):
        self.click(s, *MENU_BUTTON)
        return s.wait_picture(menu_open, "the pause menu")

    def take_item(self, s, k, how):
        if how == "key":
            s.press(MENU_KEYS[k], hold=SCREEN_KEY_HOLD)
        else:
            self.click(s, *item_point(k))

    def open_select(self, s, how="key"):
        self.open_menu(s)
        self.take_item(s, 0, how)
        return s.wait_picture(select_open, "the level-select screen")

    def wait_level(self, s, n, what=None):
        level, sheet = self.level(s, n), self.load_sheet(s)
        return s.wait_picture(lambda image: board_shows(image, level, sheet) and play_screen(image, sheet),
                              what or f"level {n}'s board")

    def saved_progress(self, s):
        with open(s.path("media/dane.txt"), "rb") as f:
            return decode_progress(f.read())

    # --- the pause menu ---------------------------------------------------
    def test_menu_opens_lights_its_items_and_resume_keeps_counter_and_history(self):
        with self.session(media_edit=install_menu_levels) as s:
            self.start_play(s)
            start, pushed = self.press_and_see(s, "Right")
            self.assertTrue(region_differs(start, pushed, *COUNTER), "the push was not counted")

            opened = self.open_menu(s)
            s.screenshot("menu-open")
            # The HUD strip is dimmed, the board around the panel is not.
            self.assertLess(sum(mean_colour(opened, 0, 0, 1020, 30)), sum(mean_colour(pushed, 0, 0, 1020, 30)) - 30)
            self.assertEqual(opened.pixel(100, 600), pushed.pixel(100, 600))
            # The opening click rests on the menu button, which is no item.
            for k in range(4):
                self.assertFalse(bar_at(opened, k, self.load_sheet(s)), f"item {k} lit without the pointer")
                self.assertGreater(count_near(opened, LABEL_IDLE, 400, 295 + 30 * k, 625, 318 + 30 * k), 0)

            for k in range(4):
                s.xdotool("mousemove", "--window", s.window, *item_point(k))
                lit = s.wait_picture(lambda image: bar_at(image, k, self.sheet), f"the bar behind item {k}")
                s.screenshot(f"menu-item-{k}-lit")
                for j in range(4):
                    lit_pixels = count_near(lit, LABEL_LIT, 400, 295 + 30 * j, 625, 318 + 30 * j)
                    if j == k:
                        self.assertGreater(lit_pixels, 0, f"label {j} not lit under the pointer")
                    else:
                        self.assertFalse(bar_at(lit, j, self.sheet), f"bar behind item {j} while on {k}")
                        self.assertEqual(lit_pixels, 0, f"label {j} lit while the pointer is on {k}")

            s.xdotool("mousemove", "--window", s.window, *NOWHERE)
            s.wait_picture(lambda image: not bar_at(image, 3, self.sheet), "the bar to go")
            s.press("Return", hold=SCREEN_KEY_HOLD)
            resumed = s.wait_picture(lambda image: not menu_open(image), "the play screen")
            resumed = s.wait_still()
            s.screenshot("resumed")
            self.assertFalse(region_differs(pushed, resumed, *COUNTER), "resume changed the push counter")
            self.assertFalse(region_differs(pushed, resumed, *BOARD_AREA), "resume changed the board")

            # The undo history survived: the push is taken back.
            _, undone = self.press_and_see(s, "BackSpace")
            self.assertFalse(region_differs(start, undone, *BOARD_AREA), "Backspace did not take the push back")

    def test_resume_by_click(self):
        with self.session(media_edit=install_menu_levels) as s:
            self.start_play(s)
            _, pushed = self.press_and_see(s, "Right")
            self.open_menu(s)
            self.click(s, *item_point(1))
            # The play screen comes back at once, not after the player's next move.
            resumed = s.wait_still()
            self.assertFalse(menu_open(resumed), "the menu stays on screen after resume")
            self.assertFalse(region_differs(pushed, resumed, *COUNTER))
            self.assertFalse(region_differs(pushed, resumed, *BOARD_AREA))

    def test_new_game_starts_level_one_with_the_counter_at_zero(self):
        for how in ("key", "click"):
            with self.subTest(how=how), self.session(media_edit=with_progress("0.002 2 0 2 2")) as s:
                self.start_play(s)
                self.wait_level(s, 2)
                fresh, pushed = self.press_and_see(s, "Right")
                self.assertTrue(region_differs(fresh, pushed, *COUNTER))
                self.open_menu(s)
                self.take_item(s, 2, how)
                self.wait_level(s, 1)
                s.xdotool("mousemove", "--window", s.window, *NOWHERE)
                new_game = s.wait_still()
                s.screenshot(f"new-game-by-{how}")
                self.assertFalse(region_differs(fresh, new_game, *COUNTER), "the counter is not 0")
                s.press("Escape", hold=SCREEN_KEY_HOLD)
                self.assertEqual(s.wait_exit(), 0)
                self.assertEqual(self.saved_progress(s), "0.002 2 0 1 1")

    def test_exit_item_ends_the_game_and_saves(self):
        for how in ("key", "click"):
            with self.subTest(how=how), self.session(media_edit=install_menu_levels) as s:
                self.start_play(s)
                self.press_and_see(s, "s")  # speed 3, so the save has something to show
                self.open_menu(s)
                self.take_item(s, 3, how)
                self.assertEqual(s.wait_exit(), 0)
                self.assertEqual(self.saved_progress(s), "0.001 3 0 1 1")

    # --- the level-select screen -----------------------------------------
    def test_picked_level_previews_starts_and_leads_back_to_the_frontier(self):
        with self.session(media_edit=with_progress("0.002 2 0 3 1")) as s:
            self.start_play(s)
            self.wait_level(s, 3)
            sheet = self.load_sheet(s)
            shown = self.open_select(s, "key")
            s.screenshot("select-open")
            # The level in play is shown on entry; cells 1, 2 solved, 3 the frontier.
            self.assertTrue(preview_shows(shown, self.level(s, 3), sheet), "no preview of the level in play")
            for n, state in ((1, "solved"), (2, "solved"), (3, "frontier"), (4, None), (50, None)):
                self.assertTrue(cell_looks(shown, n, self.cell_picture(s, state)), f"cell {n} is not {state}")
            # Beyond the preview of the window-sized bitmap the box stays black.
            self.assertEqual(count_near(shown, (0, 0, 0), 480, 200, 490, 500, 0), 10 * 300)
            self.assertEqual(count_near(shown, (0, 0, 0), 90, 486, 490, 500, 0), 400 * 14)

            for n in (2, 1):
                s.xdotool("mousemove", "--window", s.window, *cell_point(n))
                image = s.wait_picture(lambda image: preview_shows(image, self.level(s, n), sheet),
                                       f"the preview of level {n}")
                s.screenshot(f"select-preview-{n}")
                x, y = cell_origin(n)
                self.assertTrue(cell_lit(image, n), f"cell {n} not highlighted")

            self.click(s, *cell_point(1))
            self.wait_level(s, 1, "the picked level in play")
            s.xdotool("mousemove", "--window", s.window, *NOWHERE)
            s.wait_still()
            s.screenshot("picked-level-1")

            # Solve it; the level-complete panel waits for Enter, and Escape
            # on it hands the key on to the play loop, which saves and leaves.
            self.press_and_see(s, "Right")
            for attempt in range(3):
                s.press("Right")
                try:
                    s.wait_picture(complete_panel_shows, "the level-complete panel", timeout=8)
                    break
                except AssertionError:
                    if attempt == 2:
                        raise
            s.screenshot("picked-level-solved")
            s.press("Escape", hold=SCREEN_KEY_HOLD)
            self.assertEqual(s.wait_exit(), 0)
            # Picked, not in sequence: frontier = solved_count + 1, solved_count kept.
            self.assertEqual(self.saved_progress(s), "0.002 2 0 2 1")

    def test_locked_cell_does_nothing_and_return_goes_to_the_frontier(self):
        with self.session(media_edit=with_progress("0.002 2 0 2 2")) as s:
            self.start_play(s)
            self.wait_level(s, 2)
            sheet = self.load_sheet(s)
            shown = self.open_select(s, "click")
            s.screenshot("select-locked")
            for n, state in ((1, "solved"), (2, "frontier"), (3, "locked"), (4, None), (27, None)):
                self.assertTrue(cell_looks(shown, n, self.cell_picture(s, state)), f"cell {n} is not {state}")
            for n, shade in ((1, "light"), (2, "light"), (3, "light"), (4, "dark"), (50, "dark")):
                self.assertEqual(number_shade(shown, n), shade, f"number of cell {n}")

            s.xdotool("mousemove", "--window", s.window, *cell_point(1))
            s.wait_picture(lambda image: preview_shows(image, self.level(s, 1), sheet), "the preview of level 1")
            self.click(s, *cell_point(3))
            still = s.wait_still()
            s.screenshot("locked-cell-clicked")
            self.assertTrue(select_open(still), "a locked cell left the screen")
            self.assertTrue(preview_shows(still, self.level(s, 1), sheet), "a locked cell changed the preview")
            self.assertFalse(cell_lit(still, 3), "a locked cell lit up")

            s.xdotool("mousemove", "--window", s.window, *RETURN_BUTTON)
            # The one-pixel highlight lies on the outer half of the two-pixel frame.
            lit = s.wait_picture(lambda image: close_colour(image.pixel(634, 450), LIGHT_GREY)
                                 and close_colour(image.pixel(700, 438), LIGHT_GREY),
                                 "the return button's highlight")
            s.screenshot("return-lit")
            self.assertTrue(close_colour(shown.pixel(634, 450), DARK_GREY) and close_colour(shown.pixel(635, 450), DARK_GREY),
                            "the return button has no frame, or it is lit")
            self.assertTrue(region_differs(shown, lit, 630, 430, 770, 470))
            self.click(s, *RETURN_BUTTON)
            self.wait_level(s, 2, "the frontier level")
            s.press("Escape", hold=SCREEN_KEY_HOLD)
            self.assertEqual(s.wait_exit(), 0)
            self.assertEqual(self.saved_progress(s), "0.002 2 0 2 2")

    def test_escape_on_level_select_ends_the_game_and_saves(self):
        for together in (False, True):
            with self.subTest(w_and_escape_together=together), self.session(media_edit=install_menu_levels) as s:
                self.start_play(s)
                self.press_and_see(s, "s")
                if together:
                    # The level-select item wins, and that screen leaves at once on Escape.
                    self.open_menu(s)
                    s.xdotool("keydown", "w", "Escape")
                    code = s.wait_exit()
                    s.xdotool("keyup", "w", "Escape")
                else:
                    self.open_select(s)
                    s.press("Escape", hold=SCREEN_KEY_HOLD)
                    code = s.wait_exit()
                self.assertEqual(code, 0)
                self.assertEqual(self.saved_progress(s), "0.001 3 0 1 1")

    def test_close_button_on_menu_and_level_select_ends_the_game(self):
        for screen in ("menu", "select"):
            with self.subTest(screen=screen), self.session(media_edit=install_menu_levels) as s:
                self.start_play(s)
                self.press_and_see(s, "s")
                if screen == "menu":
                    self.open_menu(s)
                else:
                    self.open_select(s)
                s.request_close()
                self.assertEqual(s.wait_exit(), 0)
                self.assertEqual(self.saved_progress(s), "0.001 3 0 1 1")

    def test_signal_on_play_screen_and_menu_ends_the_game_and_saves(self):
        """SIGTERM counts like the close button, also on a screen that rests
        waiting for input, and a second signal during the exit sequence
        changes nothing: both stored files come out whole."""
        for screen in ("play", "menu"):
            with self.subTest(screen=screen), self.session(media_edit=install_menu_levels) as s:
                self.start_play(s)
                self.press_and_see(s, "s")
                if screen == "menu":
                    self.open_menu(s)
                s.wait_resting()
                mark = s.exit_clock()
                s.game.send_signal(signal.SIGTERM)
                if screen == "menu":
                    # A second signal while the closing fade runs: the game
                    # has left its rest and is busy drawing the fade.
                    cpu = s.clocks()[1]
                    wait_for(lambda: s.game.poll() is not None or s.clocks()[1] - cpu > FADE_UNDER_WAY_CPU,
                             interval=0.01, what="the closing fade")
                    s.game.send_signal(signal.SIGHUP)
                code, took, starved = s.wait_exit_timed(mark)
                print(f"signal on the {screen} screen: exit after {took:.2f} s "
                      f"({starved:.2f} s of it waiting for a processor)", file=sys.stderr)
                self.assertEqual(code, 0)
                self.assertLess(took - starved, SIGNAL_EXIT_SECONDS)
                self.assertEqual(self.saved_progress(s), "0.001 3 0 1 1")
                with open(s.path("media/okno.txt")) as f:
                    self.assertEqual(f.read(), "1020 710 0\n")
                leftovers = [name for name in os.listdir(s.path("media")) if name.endswith(".tmp")]
                self.assertEqual(leftovers, [])
                self.assertFalse(os.path.exists(s.path("xh.txt")))

    def test_both_screens_need_no_kept_back_buffer(self):
        env = {"BRUMLAKI_CLOBBER_BACKBUFFER": "1"}
        with self.session(media_edit=with_progress("0.002 2 0 2 2"), env=env) as s:
            self.start_play(s)
            self.wait_level(s, 2)
            opened = self.open_menu(s)
            s.xdotool("mousemove", "--window", s.window, *item_point(2))
            lit = s.wait_picture(lambda image: bar_at(image, 2, self.load_sheet(s)), "the bar behind item 2")
            s.screenshot("clobber-menu")
            for name, image in (("opened", opened), ("lit", lit)):
                self.assertFalse(shows_clobber_colour(image), name)
                self.assertTrue(menu_open(image), f"the panel is gone ({name})")

            s.press("w", hold=SCREEN_KEY_HOLD)
            s.wait_picture(select_open, "the level-select screen")
            s.xdotool("mousemove", "--window", s.window, *cell_point(1))
            previewed = s.wait_picture(lambda image: preview_shows(image, self.level(s, 1), self.sheet),
                                       "the preview of level 1")
            s.screenshot("clobber-select")
            self.assertFalse(shows_clobber_colour(previewed))


if __name__ == "__main__":
    unittest.main()
