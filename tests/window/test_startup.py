"""Start-up as a player meets it: the window, the first board, leaving, and
the failures a broken installation can cause."""

import os
import unittest

from harness import (SOURCE, WINDOW_H, WINDOW_TITLE, WINDOW_W, WindowTestCase, cell_origin,
                     close_colour, Image, read_levels)


class StartupTest(WindowTestCase):
    def test_window_shows_level_one_and_escape_leaves(self):
        with self.session() as s:
            s.find_window()
            self.assertEqual(s.window_name(), WINDOW_TITLE)
            self.assertEqual(s.window_geometry(), (WINDOW_W, WINDOW_H))

            level = read_levels(os.path.join(SOURCE, "media", "mapy30.txt"))[0]
            sheet = Image.load(os.path.join(SOURCE, "media", "gr.png"))

            def tile_pixel(code, dx, dy):
                return sheet.pixel(50 * (code % 4) + dx, 50 * (code // 4) + dy)

            # Every fully visible cell without box or worker shows its terrain tile
            # (rows under the HUD strip are left out).
            def board_matches(image):
                for c in range(1, 20):
                    for r in range(2, 14):
                        code = level[c][r]
                        if code > 4:
                            continue
                        x, y = cell_origin(c, r)
                        for dx, dy in ((8, 8), (25, 25), (40, 12)):
                            if not close_colour(image.pixel(x + dx, y + dy), tile_pixel(code, dx, dy)):
                                return False
                return True

            s.wait_picture(board_matches, "level 1's board on screen")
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
