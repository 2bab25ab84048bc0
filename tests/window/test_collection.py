"""A collection file given on the command line: its left-out level is told
on screen and on stderr, its levels are played in file order (a turned one
and one with a box already home among them), the window title names it,
and its progress is kept beside the designed progress, which stays as it was."""

import os
import unittest

from harness import (WindowTestCase, complete_panel_shows, encode_progress, install_progress,
                     media_edits)

COLLECTION_NAME = "my rooms.txt"
# Level 2 has no worker and is left out; level 3 is taller than the board
# and is turned; level 4 starts with one of its boxes home.
COLLECTION = """; First room
#######
#@ $. #
#######

; Broken room
#####
# $.#
#####

; Tall room
###
#@#
#$#
""" + "# #\n" * 12 + """#.#
###

; Home start
#######
#@$.* #
#######
"""
OLD_PROGRESS = "0.003 1 0 7 7"
PANEL_GREEN = (111, 222, 111)


def content_hash(data):
    """The collection's identity: FNV-1a over its bytes, 64 bits."""
    value = 0xcbf29ce484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def write_collection(media):
    with open(os.path.join(os.path.dirname(media), COLLECTION_NAME), "w") as f:
        f.write(COLLECTION)


def left_out_panel_shows(image):
    return image.count_near(PANEL_GREEN, 10) > 1000


class CollectionTest(WindowTestCase):
    def test_collection_is_told_played_and_kept_apart(self):
        setup = media_edits(write_collection, install_progress(OLD_PROGRESS))
        with self.session(media_edit=setup, args=[COLLECTION_NAME],
                          title_pattern="^Brumlaki QZ v1.1 - my rooms\\.txt$") as s:
            s.find_window(first_frame=False)
            s.wait_picture(left_out_panel_shows, "the left-out panel")
            s.wait_still()
            s.screenshot("left-out-panel")
            s.press("Return", until=lambda image: not left_out_panel_shows(image) and image.lit_share() > 0.5,
                    what="the first level")
            s.wait_still()
            s.screenshot("level-1")
            s.play_keys(["Right"])
            s.press("Right", until=complete_panel_shows, what="the level-complete panel")
            s.press("Return", until=lambda image: not complete_panel_shows(image), what="the panel to go")
            s.wait_still()
            s.screenshot("level-2-turned")
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(f.read(), encode_progress(OLD_PROGRESS))
            with open(s.path(COLLECTION_NAME), "rb") as f:
                key = content_hash(f.read())
            with open(s.path("media/collections.txt")) as f:
                self.assertEqual(f.read(), f"brumlaki collections 1\n{key} 2\n")
        self.assertIn("level 2 (Broken room): no worker", s.output)


if __name__ == "__main__":
    unittest.main()
