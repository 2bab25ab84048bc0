"""The screens around play, met as a player meets them: the title card, the
help panel, the level-complete panel and its screenshot, the results after
the last level, the fades, and all of it on a display that drops its back
buffer after every flip."""

import os
import time
import unittest

from harness import (Image, WindowTestCase, board_shows, complete_panel_shows, decode_progress,
                     help_panel_shows, install_levels, last_level_panel_shows, media_edits,
                     read_levels, region_differs, results_table_shows, shows_clobber_colour,
                     title_card_shows, wait_for, TWO_PUSH_LEVELS)

# Two levels of one push each: level 1 is solved by pushing right twice,
# level 2 by pushing right once.
TWO_LEVELS = TWO_PUSH_LEVELS
ONE_LEVEL = TWO_LEVELS[1:]

COUNTER = (440, 5, 521, 34)
PANEL_FRAME_BAND = (352, 248, 664, 253)
HELP_BUTTON = (765, 15)
CLOBBER = {"BRUMLAKI_CLOBBER_BACKBUFFER": "1"}
# Long enough for a busy machine's pass to see the key, short enough that a
# held arrow starts one step only and Enter has gone before the next screen.
HOLD = 0.1


def screenshot_folder_in_the_way(media):
    """A folder where the screenshot should go: it can be neither written nor
    read as a picture, whoever runs the game."""
    os.mkdir(os.path.join(os.path.dirname(media), "ekran.png"))


class Player:
    """What a player does on these screens, with the pictures it saw kept
    for the back-buffer check."""

    def __init__(self, session):
        self.s = session
        self.levels = read_levels(session.path("media/mapy30.txt"))
        self.sheet = Image.load(session.path("media/gr.png"))
        self.seen = []

    def look(self, image):
        self.seen.append(image)
        return image

    def wait(self, predicate, what):
        return self.look(self.s.wait_picture(predicate, what))

    def wait_level(self, k):
        level = self.levels[k - 1]
        self.wait(lambda image: board_shows(image, level, self.sheet), f"level {k}'s board")
        return self.look(self.s.wait_still())

    def solve_level_1(self):
        self.s.press("Right", hold=HOLD)
        self.look(self.s.wait_still())
        return self.solve_with("Right")

    def solve_with(self, last_push):
        self.s.press(last_push, hold=HOLD)
        return self.wait(complete_panel_shows, "the level-complete panel")

    def results_animation(self):
        """Enter on the last-level panel: grabs the stages until the table shows."""
        self.s.press("Return", hold=HOLD)
        stages = []

        def table():
            image = self.s.grab()
            stages.append(image)
            return image if results_table_shows(image) else None
        wait_for(table, what="the results table", interval=0)
        self.seen.extend(stages)
        return stages


class ScreensTest(WindowTestCase):
    def test_title_card_fades_in_and_out_before_the_first_level_and_the_exit_fades_out(self):
        with self.session(media_edit=install_levels(TWO_LEVELS)) as s:
            s.find_window(first_frame=False)
            player = Player(s)
            card = player.wait(title_card_shows, "the title card")
            s.screenshot("title-card")
            self.assertLess(card.lit_share(), 0.2, "the card lies on black, not on the board")
            player.wait(lambda image: not title_card_shows(image), "the title card to fade")
            board = player.wait_level(1)
            self.assertFalse(title_card_shows(board))

            s.press("Escape", hold=HOLD)
            fading = s.grab_until_exit()
            self.assertEqual(s.wait_exit(), 0)
            self.assertTrue(fading, "no picture of the closing fade")
            darkest = min(image.mean_brightness() for image in fading)
            self.assertLess(darkest, 0.4 * board.mean_brightness(), "the exit does not fade out")

    def test_help_panel_shows_while_i_or_the_help_button_is_held(self):
        with self.session(media_edit=install_levels(TWO_LEVELS)) as s:
            s.find_window()
            player = Player(s)
            board = player.wait_level(1)
            self.assertFalse(help_panel_shows(board))

            s.xdotool("keydown", "i")
            try:
                player.wait(help_panel_shows, "the help panel while I is held")
                s.screenshot("help-key")
            finally:
                s.xdotool("keyup", "i")
            released = player.wait(lambda image: not help_panel_shows(image), "the panel to go")
            self.assertFalse(region_differs(board, released, 0, 40, 1020, 710))

            s.xdotool("mousemove", "--window", s.window, *HELP_BUTTON)
            time.sleep(0.1)
            s.xdotool("mousedown", 1)
            try:
                player.wait(help_panel_shows, "the help panel while its button is held")
                s.screenshot("help-button")
            finally:
                s.xdotool("mouseup", 1)
            player.wait(lambda image: not help_panel_shows(image), "the panel to go after the click")

    def test_solved_level_shows_the_panel_and_enter_leads_to_the_next_level(self):
        with self.session(media_edit=install_levels(TWO_LEVELS)) as s:
            s.find_window()
            player = Player(s)
            start = player.wait_level(1)
            panel = player.solve_level_1()
            s.screenshot("level-complete")
            self.assertTrue(os.path.isfile(s.path("ekran.png")), "no screenshot written")
            self.assertEqual(Image.load(s.path("ekran.png")).width, 1020)
            # The frame pulses while the panel waits.
            player.wait(lambda image: region_differs(panel, image, *PANEL_FRAME_BAND) and
                        complete_panel_shows(image), "the panel frame to pulse")

            s.press("Return", hold=HOLD)
            level_2 = player.wait_level(2)
            s.screenshot("level-2")
            self.assertFalse(complete_panel_shows(level_2))
            self.assertFalse(region_differs(start, level_2, *COUNTER), "the push counter is not 0")

            # Level 2 is the last: Escape on its panel leaves with the advance kept.
            player.solve_with("Right")
            player.wait(last_level_panel_shows, "the last-level panel")
            s.screenshot("last-level-panel")
            s.press("Escape", hold=HOLD)
            self.assertEqual(s.wait_exit(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.002 2 0 3 3")
            self.assertFalse(os.path.exists(s.path("ekran.png")), "the screenshot outlived the game")

    def test_last_level_leads_through_the_results_back_to_level_one(self):
        with self.session(media_edit=install_levels(ONE_LEVEL)) as s:
            s.find_window()
            player = Player(s)
            start = player.wait_level(1)
            player.solve_with("Right")
            player.wait(last_level_panel_shows, "the last-level panel")
            s.screenshot("last-level-panel")

            stages = player.results_animation()
            s.screenshot("results")
            # Keep a few pictures of the way there: the covering and the growing picture.
            for k, image in enumerate(stages[:: max(1, len(stages) // 6)]):
                path = os.path.join(s.artifact_folder(), f"results-stage-{k:02d}.ppm")
                with open(path, "wb") as f:
                    f.write(b"P6 %d %d 255\n" % (image.width, image.height) + image.data)
            self.assertGreater(len(stages), 3, "the results appeared at once")

            s.press("Return", hold=HOLD)
            level_1 = player.wait_level(1)
            s.screenshot("level-1-again")
            self.assertFalse(region_differs(start, level_1, 0, 0, 1020, 710))
            s.press("Escape", hold=HOLD)
            self.assertEqual(s.wait_exit(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.002 2 0 1 0")

    def test_panel_and_next_level_without_a_writable_screenshot(self):
        edit = media_edits(install_levels(TWO_LEVELS), screenshot_folder_in_the_way)
        with self.session(media_edit=edit) as s:
            s.find_window()
            player = Player(s)
            player.wait_level(1)
            player.solve_level_1()
            s.screenshot("panel-without-screenshot")
            s.press("Return", hold=HOLD)
            player.wait_level(2)
            s.press("Escape", hold=HOLD)
            self.assertEqual(s.wait_exit(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.002 2 0 2 2")

    def test_every_screen_without_a_kept_back_buffer(self):
        # Title, help, both panels, the results and the fades on a display
        # that fills its back buffer with a loud colour after every flip.
        with self.session(media_edit=install_levels(TWO_LEVELS), env=CLOBBER) as s:
            s.find_window(first_frame=False)
            player = Player(s)
            player.wait(title_card_shows, "the title card")
            s.screenshot("clobber-title")
            player.wait_level(1)
            s.xdotool("keydown", "i")
            try:
                player.wait(help_panel_shows, "the help panel")
            finally:
                s.xdotool("keyup", "i")
            player.solve_level_1()
            s.screenshot("clobber-panel")
            s.press("Return", hold=HOLD)
            player.wait_level(2)
            player.solve_with("Right")
            player.wait(last_level_panel_shows, "the last-level panel")
            s.screenshot("clobber-last-panel")
            player.results_animation()
            s.screenshot("clobber-results")
            s.press("Return", hold=HOLD)
            player.wait_level(1)
            s.press("Escape", hold=HOLD)
            player.seen.extend(s.grab_until_exit())
            self.assertEqual(s.wait_exit(), 0)
            loud = [k for k, image in enumerate(player.seen) if shows_clobber_colour(image)]
            self.assertEqual(loud, [], f"{len(loud)} of {len(player.seen)} pictures show the clobber colour")


if __name__ == "__main__":
    unittest.main()
