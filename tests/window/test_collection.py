"""A collection file given on the command line: its left-out level is told
on screen and on stderr, its levels are played in file order (a turned one
and one with a box already home among them), the window title names it,
the fewest pushes proven while a level is played show when it is solved,
and its progress is kept beside the designed progress, which stays as it was."""

import os
import unittest

from harness import (BEST_STRIP_TEXT, FEWEST_STRIP_TEXT, WindowTestCase, close_colour,
                     complete_panel_shows, encode_progress, install_progress,
                     last_level_panel_shows, media_edits, results_table_shows, strip_line_is, wait_for)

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


# 65 one-push rooms: parts of 30, 30 and 5.
LONG_NAME = "sixty-five.txt"
LONG_COLLECTION = "".join(f"; Room {n}\n#######\n#@ $. #\n#######\n\n" for n in range(1, 66))
MENU_BUTTON = (950, 15)
MENU_FRAME = (111, 222, 111)
HOLD = 0.1


def long_collection_at_its_30th_level(media):
    """The long collection, with progress that stands at level 30 of part 1."""
    with open(os.path.join(os.path.dirname(media), LONG_NAME), "w") as f:
        f.write(LONG_COLLECTION)
    with open(os.path.join(media, "collections.txt"), "w") as f:
        f.write(f"brumlaki collections 1\n{content_hash(LONG_COLLECTION.encode())} 30\n")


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
            panel = s.press("Right", until=complete_panel_shows, what="the level-complete panel")
            s.screenshot("level-1-complete")
            # The search proved the fewest pushes while the level was played;
            # one push matched them, so the strip says so in gold, under the
            # first solve's best result, gold too.
            strip_line_is(self, panel, BEST_STRIP_TEXT, gold=True)
            strip_line_is(self, panel, FEWEST_STRIP_TEXT, gold=True)
            s.press("Return", until=lambda image: not complete_panel_shows(image), what="the panel to go")
            s.wait_still()
            s.screenshot("level-2-turned")
            # Its proof soon ends, and the game waits for the player again.
            s.wait_resting()
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(f.read(), encode_progress(OLD_PROGRESS))
            with open(s.path(COLLECTION_NAME), "rb") as f:
                key = content_hash(f.read())
            with open(s.path("media/collections.txt")) as f:
                self.assertEqual(f.read(), f"brumlaki collections 1\n{key} 2\n")
        self.assertIn("level 2 (Broken room): no worker", s.output)

    def test_parts_follow_one_another_and_page_keys_reach_only_parts_reached(self):
        title = "^Brumlaki QZ v1\\.1 - sixty-five\\.txt - part "
        with self.session(media_edit=long_collection_at_its_30th_level, args=[LONG_NAME],
                          title_pattern=title + "1 of 3$") as s:
            s.find_window()
            s.wait_still()
            s.play_keys(["Right"])
            s.press("Right", until=last_level_panel_shows, what="the last-level panel of part 1")
            s.press("Return", hold=HOLD)
            s.wait_picture(results_table_shows, "the results of part 1")
            s.press("Return", hold=HOLD)
            wait_for(lambda: s.window_name().endswith("part 2 of 3"), what="part 2 in the title")
            s.wait_still()
            s.screenshot("part-2-level-1")

            s.click(*MENU_BUTTON, until=lambda image: close_colour(image.pixel(350, 330), MENU_FRAME),
                    what="the pause menu")
            s.press("w", hold=HOLD)
            s.wait_still()
            s.screenshot("select-part-2")
            s.press("Prior", until=lambda image: s.window_name().endswith("part 1 of 3"), what="part 1")
            s.wait_still()
            s.screenshot("select-part-1")
            s.press("Next", until=lambda image: s.window_name().endswith("part 2 of 3"), what="part 2 again")
            # Part 3 has not been reached: the key changes nothing.
            s.press("Next", hold=HOLD)
            s.wait_still()
            self.assertTrue(s.window_name().endswith("part 2 of 3"), s.window_name())
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/collections.txt")) as f:
                key = content_hash(LONG_COLLECTION.encode())
                self.assertEqual(f.read(), f"brumlaki collections 1\n{key} 31 1 0\n")

    def test_a_file_that_gives_nothing_to_play_ends_the_start_naming_it(self):
        cases = {
            "empty": ("", "empty.txt: the file is empty"),
            "binary": ("#####\n\x00\x01\n", "binary.txt: not a level collection"),
            "nothing_playable": ("#####\n# $.#\n#####\n", "nothing_playable.txt: not one of its levels"),
            "folder": (None, "folder.txt"),
            "missing": (False, "missing.txt"),
        }
        for name, (text, said) in cases.items():
            with self.subTest(name):
                def write(media, name=name, text=text):
                    path = os.path.join(os.path.dirname(media), name + ".txt")
                    if text is None:
                        os.mkdir(path)
                    elif text is not False:
                        with open(path, "w") as f:
                            f.write(text)
                setup = media_edits(write, install_progress(OLD_PROGRESS))
                with self.session(media_edit=setup, args=[name + ".txt"]) as s:
                    self.assertEqual(s.wait_exit(), 1)
                    with open(s.path("media/dane.txt"), "rb") as f:
                        self.assertEqual(f.read(), encode_progress(OLD_PROGRESS))
                self.assertIn("Brumlaki: " + said, s.output)


if __name__ == "__main__":
    unittest.main()
