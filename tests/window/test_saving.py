"""Saving where the disk says no: a read-only media/ folder and a full disk.
The game plays on, the stored files keep what they held, nothing is left
behind, and the failure is said on stderr rather than passed off as a save.

The failures are injected through BRUMLAKI_STORE_FAULT, which works
everywhere; where mounting is allowed, media/ is also made read-only for
real, which stops root as well (permission bits would not)."""

import os
import subprocess
import tempfile
import unittest

from harness import (Image, WindowTestCase, board_shows, complete_panel_shows, decode_progress,
                     encode_progress, install_levels, install_progress, media_edits, read_levels,
                     TWO_PUSH_LEVELS)

# Level 1 is solved by two pushes to the right; level 2 shows the game went on.
LEVELS = TWO_PUSH_LEVELS
OLD_PROGRESS = "0.003 1 0 1 1"
OLD_WINDOW = "1020 710 0\n"  # the designed size, which the picture checks expect


def old_window_settings(media):
    with open(os.path.join(media, "okno.txt"), "w") as f:
        f.write(OLD_WINDOW)


SETUP = media_edits(install_levels(LEVELS), install_progress(OLD_PROGRESS), old_window_settings)

# Run by `sh -c` in a mount namespace of the game's own, then replaced by the
# game ($0): the mount ends with the game, however the test ends.
READ_ONLY_MEDIA = 'mount --bind media media && mount -o remount,bind,ro media && exec "$0"'


def read_only_mount_wrapper():
    """The command that starts the game with media/ mounted read-only, or
    None where this machine does not allow mounting."""
    folder = tempfile.mkdtemp(prefix="brumlaki-mount-probe-")
    try:
        probe = subprocess.run(
            ["unshare", "--mount", "sh", "-c", 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0"', folder],
            capture_output=True)
    except OSError:
        return None
    finally:
        os.rmdir(folder)
    return ["unshare", "--mount", "sh", "-c", READ_ONLY_MEDIA] if probe.returncode == 0 else None


class SavingTest(WindowTestCase):
    def read(self, s, relative):
        with open(s.path(relative), "rb") as f:
            return f.read()

    def media_listing(self, s):
        return sorted(os.listdir(s.path("media")))

    def solve_level_1_and_go_on(self, s):
        """Solves level 1 (a save), goes on to level 2 and waits for its board."""
        s.find_window()
        s.wait_still()
        s.play_keys(["Right"])
        s.press("Right", until=complete_panel_shows, what="the level-complete panel")
        level_two = read_levels(s.path("media/mapy30.txt"))[1]
        sheet = Image.load(s.path("media/gr.png"))
        s.press("Return", until=lambda image: not complete_panel_shows(image), what="the panel to go")
        s.wait_picture(lambda image: board_shows(image, level_two, sheet), "level 2's board")
        s.wait_still()

    def test_read_only_media_folder_keeps_its_files_and_the_game_plays_on(self):
        cases = {
            "injected": {"env": {"BRUMLAKI_STORE_FAULT": "create"}},
            "read-only mount": {"wrapper": read_only_mount_wrapper()},
        }
        for name, options in cases.items():
            with self.subTest(name):
                if options.get("wrapper", ()) is None:
                    self.skipTest("mounting is not allowed on this machine")
                with self.session(media_edit=SETUP, **options) as s:
                    before = self.media_listing(s)
                    window_file = os.stat(s.path("media/okno.txt")).st_ino
                    self.solve_level_1_and_go_on(s)
                    s.screenshot("level-2-" + name.replace(" ", "-"))
                    self.assertEqual(s.press_to_leave(), 0)
                    self.assertEqual(self.read(s, "media/dane.txt"), encode_progress(OLD_PROGRESS))
                    self.assertEqual(self.read(s, "media/okno.txt"), OLD_WINDOW.encode())
                    self.assertEqual(os.stat(s.path("media/okno.txt")).st_ino, window_file, "replaced")
                    self.assertEqual(self.media_listing(s), before, "a file was left in media/")
                    self.assertFalse(os.path.exists(s.path("xh.txt")))
                # Once when the level was solved, once on the way out.
                said = "media/dane.txt was not saved (cannot create media/dane.txt.tmp: Read-only file system)"
                self.assertEqual(s.output.count(said), 2, s.output)
                self.assertIn("media/okno.txt was not saved (cannot create media/okno.txt.tmp: "
                              "Read-only file system)", s.output)
                self.assertIn("media/records.txt was not saved (cannot create media/records.txt.tmp: "
                              "Read-only file system)", s.output)

    def test_full_disk_keeps_the_old_progress_and_the_next_save_goes_through(self):
        # The disk is full for the save of the solved level, half the bytes
        # written; by the time the player leaves there is room again.
        with self.session(media_edit=SETUP, env={"BRUMLAKI_STORE_FAULT": "write:1"}) as s:
            before = self.media_listing(s)
            self.solve_level_1_and_go_on(s)
            self.assertEqual(self.read(s, "media/dane.txt"), encode_progress(OLD_PROGRESS))
            # The solve's best result, saved right after, finds room again.
            after = sorted(before + ["records.txt"])
            self.assertEqual(self.media_listing(s), after, "a file was left in media/")
            self.assertEqual(s.press_to_leave(), 0)
            self.assertEqual(decode_progress(self.read(s, "media/dane.txt")), "0.003 1 0 2 2")
            self.assertEqual(self.media_listing(s), after)
        said = "media/dane.txt was not saved (cannot write media/dane.txt.tmp: No space left on device)"
        self.assertEqual(s.output.count(said), 1, s.output)
        self.assertNotIn("okno.txt was not saved", s.output)


if __name__ == "__main__":
    unittest.main()
