"""The game at rest, as a player meets it: wherever it waits for the player
it answers the window's close button at once, a hint asked for during a
click walk shows as the walk ends, a key held while the focus goes to
another window neither freezes the game nor keeps the worker walking, an
uncovered window is drawn again, and the sound icon stays out of the
pictures that open over the play screen."""

import sys
import time
import unittest

from harness import (Image, WindowTestCase, changed_from, complete_panel_shows, install_levels,
                     results_table_shows, wait_for)
from test_aids import cell_centre, cell_rect, hint_pixels, worker_at
from test_menus import MENU_BUTTON, NOWHERE, menu_open, select_open

LEFT, TOP = 6, 5  # where install_levels puts the level's first character
# A long free row for walking, a crate two pushes from solved below it. The
# only level, so solving it leads through the results.
ROOMY_LEVEL = [
    "##############",
    "#@           #",
    "#            #",
    "#  $.        #",
    "##############",
]
install_roomy_level = install_levels([ROOMY_LEVEL])
START, FAR_END, CRATE = (LEFT + 1, TOP + 1), (LEFT + 12, TOP + 1), (LEFT + 3, TOP + 3)
SOLVING_KEYS = ["Down", "Down", "Right", "Right"]

# The close button and a hint must act well before the longest rest (2 s)
# could run out; counted in time the game had the processor (see had_time).
PROMPT = 0.5
# The sound icon's corner of the HUD strip, and a part of the strip a whole
# number of tiles to its left where nothing of the HUD is drawn.
ICON_STRIP = (580, 0, 630, 30)
PLAIN_STRIP = (280, 0, 330, 30)


def strip_without_icon(image):
    """True when the strip under the icon's place looks like a plain part of
    it: the board's top row is one tile all along, 50 pixels wide."""
    return image.crop(*ICON_STRIP).data == image.crop(*PLAIN_STRIP).data


def board_cell_at(image, sheet, row, columns):
    """The column of `columns` where the standing worker shows in `row`, or None."""
    return next((c for c in columns if worker_at(image, sheet, c, row)), None)


class RestingTest(WindowTestCase):
    latencies = {}

    @classmethod
    def tearDownClass(cls):
        for screen, seconds in cls.latencies.items():
            print(f"close button on the resting {screen}: acted after {seconds:.3f} s", file=sys.stderr)

    def wait_resting(self, s, span=0.3):
        """Waits until the game has used next to no processor time for
        `span` seconds: it is in its rest, waiting for the player."""
        def resting():
            s.assert_running()
            before = s.clocks()
            time.sleep(span)
            after = s.clocks()
            return after[1] - before[1] < 0.1 * span
        wait_for(resting, what="the game to rest", interval=0)

    def promptly(self, s, what, predicate):
        """Waits until predicate() holds; fails once the game has had PROMPT
        seconds of its time without it. Returns the seconds it took."""
        since = s.clocks()

        def check():
            if predicate():
                return True
            if s.had_time(since, PROMPT):
                raise AssertionError(f"{what} took longer than {PROMPT} s")
            return False
        wait_for(check, what=what, interval=0.01)
        return time.monotonic() - since[0]

    def close_promptly(self, s, screen):
        """The close button on a resting screen: the game must start its exit
        (the fade-out changes the picture) or be gone within PROMPT."""
        self.wait_resting(s)
        still = s.grab()

        def leaving():
            if s.game.poll() is not None:
                return True
            try:
                return s.grab().data != still.data
            except Exception:
                return True  # the window went away between the check and the grab
        s.request_close()
        self.latencies[screen] = self.promptly(s, f"the close on the {screen}", leaving)
        self.assertEqual(s.wait_exit(), 0)

    def test_keys_held_across_a_focus_change_and_the_resting_play_screen(self):
        with self.session(media_edit=install_roomy_level) as s:
            s.find_window()
            sheet = Image.load(s.path("media/gr.png"))
            start = s.wait_still()
            row, columns = START[1], range(START[0], FAR_END[0] + 1)

            # An arrow held while the focus goes elsewhere and let go there:
            # the worker ends the step he is in and stands.
            s._input(True, key="Right")
            try:
                s.wait_picture(changed_from(start), "the first step", interval=0)
                other = s.other_window(0, 720, 300, 60)
                s.focus(other)
            finally:
                s._input(False, key="Right")
            stood = s.wait_still()
            s.screenshot("arrow-released-elsewhere")
            column = board_cell_at(stood, sheet, row, columns)
            self.assertIsNotNone(column, "the worker does not stand in his row")
            self.assertLessEqual(column, START[0] + 3, "the worker walked on after the focus went away")

            # S held likewise: the speed key's wait for its release ends, and
            # the game answers keys once it has the focus again.
            s.focus(None)
            s._input(True, key="s")
            try:
                since = s.clocks()
                wait_for(lambda: s.had_time(since), what="the game to take S")
                s.focus(other)
            finally:
                s._input(False, key="s")
            s.focus(None)
            before = s.wait_still()
            s.press("Down", until=changed_from(before), what="a step after the focus came back")
            s.wait_still()

            # Uncovered while it rests, the window shows its picture again.
            # The pointer stays clear of the cover, so only the uncovering
            # itself can end the rest.
            s.xdotool("mousemove", "--window", s.window, 900, 650)
            still = s.wait_still()
            self.wait_resting(s)
            cover = s.other_window(100, 100, 600, 400)
            s.remove_window(cover)
            self.promptly(s, "the uncovered window's picture", lambda: s.grab().data == still.data)

            self.close_promptly(s, "play screen")
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertTrue(f.read(), "nothing saved")

    def test_pause_menu_opens_over_a_strip_without_the_sound_icon_and_closes_at_rest(self):
        with self.session(media_edit=install_roomy_level) as s:
            s.find_window()
            play = s.wait_still()
            self.assertFalse(strip_without_icon(play), "no sound icon on the play screen to begin with")
            s.click(*MENU_BUTTON)
            s.xdotool("mousemove", "--window", s.window, *NOWHERE)
            s.wait_picture(menu_open, "the pause menu")
            menu = s.wait_still()
            s.screenshot("menu")
            self.assertTrue(strip_without_icon(menu), "the sound icon shows through the menu's strip")
            self.close_promptly(s, "pause menu")

    def test_hint_asked_during_a_click_walk_shows_as_the_walk_ends_and_level_select_closes_at_rest(self):
        with self.session(media_edit=install_roomy_level) as s:
            s.find_window()
            sheet = Image.load(s.path("media/gr.png"))
            start = s.wait_still()
            # The pointer stays where it clicked: nothing but the request
            # keeps the game from resting when the walk ends.
            s.click(*cell_centre(*FAR_END), until=changed_from(start), what="the walk")
            s.press("h")
            self.assertFalse(worker_at(s.grab(), sheet, *FAR_END), "the walk ended before H was let go")
            wait_for(lambda: worker_at(s.grab(), sheet, *FAR_END), what="the walk's end", interval=0)
            self.promptly(s, "the hint after the walk",
                          lambda: hint_pixels(s.grab(), cell_rect(*CRATE)) > 60)
            s.screenshot("hint-after-walk")

            s.click(*MENU_BUTTON)
            s.wait_picture(menu_open, "the pause menu")
            s.press("w")
            s.xdotool("mousemove", "--window", s.window, *NOWHERE)
            s.wait_picture(select_open, "the level-select screen")
            s.wait_still()
            self.close_promptly(s, "level-select screen")

    def test_solved_panel_screenshot_without_the_sound_icon_and_the_panel_closes_at_rest(self):
        with self.session(media_edit=install_roomy_level) as s:
            s.find_window()
            s.play_keys(SOLVING_KEYS[:-1])
            s.press(SOLVING_KEYS[-1], until=complete_panel_shows, what="the solved panel")
            shot = Image.load(s.path("ekran.png"))
            self.assertTrue(complete_panel_shows(shot), "the screenshot holds no panel")
            self.assertTrue(strip_without_icon(shot), "the sound icon is in the screenshot")
            # The only level: Enter leads through the results, after which
            # nothing moves on the panel until Enter brings level 1.
            s.press("Return", hold=0.1)
            s.wait_picture(results_table_shows, "the results")
            s.wait_still()
            s.screenshot("results")
            self.close_promptly(s, "level-complete screen")


if __name__ == "__main__":
    unittest.main()
