"""Start-up as a player meets it: the window, the first board, leaving, and
the failures a broken installation can cause."""

import os
import unittest

from harness import (SOURCE, WINDOW_H, WINDOW_TITLE, WINDOW_W, Image, WindowTestCase, board_shows,
                     read_levels)


class StartupTest(WindowTestCase):
    def test_window_shows_level_one_and_escape_leaves(self):
        with self.session() as s:
            s.find_window()
            self.assertEqual(s.window_name(), WINDOW_TITLE)
            self.assertEqual(s.window_geometry(), (WINDOW_W, WINDOW_H))

            level = read_levels(os.path.join(SOURCE, "media", "mapy30.txt"))[0]
            sheet = Image.load(os.path.join(SOURCE, "media", "gr.png"))

            s.wait_picture(lambda image: board_shows(image, level, sheet), "level 1's board on screen")
            s.screenshot("level-1")
            s.press("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_close_button_leaves_like_escape(self):
        with self.session() as s:
            s.find_window()
            s.request_close()
            self.assertEqual(s.wait_exit(), 0)

    def test_starts_and_leaves_without_a_sound_device(self):
        # An OpenAL driver list naming no real driver leaves no device to open.
        with self.session(env={"ALSOFT_DRIVERS": "no-such-driver"}) as s:
            s.find_window()
            s.wait_still()  # keys are not read while the level fades in
            s.press("Right", hold=0.2)
            s.screenshot("silent")
            s.press("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_missing_sprite_sheet_is_reported(self):
        with self.session(media_edit=lambda media: os.remove(os.path.join(media, "gr.png"))) as s:
            self.assertEqual(s.wait_exit(), 1)
        self.assertIn("media/gr.png", s.output)


if __name__ == "__main__":
    unittest.main()
