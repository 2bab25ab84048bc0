"""Start-up as a player meets it: the window, the first board, leaving, and
the failures a broken installation can cause."""

import os
import subprocess
import unittest

from harness import (GAME, SOURCE, WINDOW_H, WINDOW_TITLE, WINDOW_W, Image, WindowTestCase, board_shows,
                     changed_from, read_levels)


# Where the game would find installed data: ../share/brumlaki from its folder.
INSTALLED_BESIDE_BUILD = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(GAME))), "share",
                                      "brumlaki") + "/"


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
            self.assertEqual(s.press_to_leave(), 0)

    def test_close_button_leaves_like_escape(self):
        with self.session() as s:
            s.find_window()
            s.request_close()
            self.assertEqual(s.wait_exit(), 0)

    def test_starts_and_leaves_without_a_sound_device(self):
        # An OpenAL driver list naming no real driver leaves no device to open.
        with self.session(env={"ALSOFT_DRIVERS": "no-such-driver"}) as s:
            s.find_window()
            start = s.wait_still()  # keys are not read while the level fades in
            s.press("Right", until=changed_from(start), what="a step")
            s.screenshot("silent")
            self.assertEqual(s.press_to_leave(), 0)

    def test_missing_or_unusable_sprite_sheet_is_reported(self):
        # Drawn from, a sheet smaller than its layout would show whatever the
        # driver gives for pixels outside a bitmap; it is as unusable as none.
        def write(data):
            def edit(media):
                with open(os.path.join(media, "gr.png"), "wb") as f:
                    f.write(data)
            return edit

        def crop(media):
            sheet = os.path.join(media, "gr.png")
            subprocess.run(["convert", sheet, "-crop", "100x100+0+0", "+repage", sheet], check=True)

        cases = {
            # With no whole media/ here and no installed game beside the
            # build, the message names both places the data was looked for.
            "missing": (lambda media: os.remove(os.path.join(media, "gr.png")),
                        "cannot load media/gr.png (looked for the game's data in media/ in the working "
                        f"directory and in {INSTALLED_BESIDE_BUILD}"),
            "100 x 100": (crop, "media/gr.png is 100 x 100 pixels"),
            "zero bytes": (write(b""), "cannot load media/gr.png: the file is damaged"),
            "no picture": (write(b"not a picture\n"), "cannot load media/gr.png: the file is damaged"),
        }
        for name, (edit, message) in cases.items():
            with self.subTest(name):
                with self.session(media_edit=edit) as s:
                    self.assertEqual(s.wait_exit(), 1)
                    self.assertFalse(os.path.exists(s.path("media/dane.txt")))
                self.assertIn(message, s.output)

    def test_larger_sprite_sheet_serves(self):
        def enlarge(media):
            sheet = os.path.join(media, "gr.png")
            # Copy keeps every pixel of the sheet as it was, half-transparent
            # ones too, and no colour chunk is added that a loader could apply.
            subprocess.run(["convert", sheet, "-background", "#ff00ff", "-compose", "Copy", "-extent", "900x900",
                            "-define", "png:exclude-chunk=gAMA,cHRM,bKGD,sRGB,date,time", sheet], check=True)

        with self.session(media_edit=enlarge) as s:
            s.find_window()
            level = read_levels(s.path("media/mapy30.txt"))[0]
            sheet = Image.load(s.path("media/gr.png"))
            self.assertEqual((sheet.width, sheet.height), (900, 900))
            s.wait_picture(lambda image: board_shows(image, level, sheet), "level 1's board on screen")
            s.screenshot("larger-sheet")
            self.assertEqual(s.press_to_leave(), 0)

    def test_missing_or_unreadable_level_file_is_reported(self):
        # Without one readable level there is nothing to play: an empty board
        # would count as solved at once and save in every pass.
        def shorten(media):
            path = os.path.join(media, "mapy30.txt")
            with open(path, "rb") as f:
                head = f.read(975)
            with open(path, "wb") as f:
                f.write(head)

        cases = {
            "missing": lambda media: os.remove(os.path.join(media, "mapy30.txt")),
            "shorter than a level": shorten,
        }
        for name, edit in cases.items():
            with self.subTest(name):
                with self.session(media_edit=edit) as s:
                    self.assertEqual(s.wait_exit(), 1)
                    self.assertFalse(os.path.exists(s.path("media/dane.txt")))
                self.assertIn("media/mapy30.txt", s.output)


if __name__ == "__main__":
    unittest.main()
