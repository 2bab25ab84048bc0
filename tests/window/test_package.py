"""The Debian package as a player gets it: unpacked into a scratch root, the
game started from there with a home of its own and the working folder
somewhere else. It shows its title, plays the shipped level 1, leaves with
Escape, and has written its files in the player's folders and nowhere else.

The package comes from BRUMLAKI_PACKAGE, which CTest builds first."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import (WindowTestCase, complete_panel_shows, decode_progress, shipped_solution,
                     title_card_shows)

PACKAGE = os.environ.get("BRUMLAKI_PACKAGE", "")
KEYS = {"u": "Up", "d": "Down", "l": "Left", "r": "Right"}


def snapshot(root):
    """Every path under `root` with what it is: kind, size and change time."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            found[os.path.relpath(path, root)] = (info.st_mode, info.st_size, info.st_mtime_ns)
    return found


class PackageTest(WindowTestCase):
    def setUp(self):
        if not PACKAGE or not os.path.exists(PACKAGE):
            self.skipTest("BRUMLAKI_PACKAGE does not name a built package")
        self.scratch = tempfile.mkdtemp(prefix="brumlaki-package-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def test_unpacked_package_plays_from_anywhere_and_saves_in_the_players_folder(self):
        solution = shipped_solution(self)
        root = os.path.join(self.scratch, "root")
        home = os.path.join(self.scratch, "home")
        os.makedirs(home)
        subprocess.run(["dpkg-deb", "-x", PACKAGE, root], check=True)
        game = os.path.join(root, "usr", "games", "brumlaki")
        installed = snapshot(root)
        # A desktop session has a runtime folder; without one the sound
        # library keeps its own runtime link in the player's home.
        runtime = os.path.join(self.scratch, "run")
        os.makedirs(runtime, mode=0o700)
        env = {"HOME": home, "XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None, "XDG_RUNTIME_DIR": runtime}
        with self.session(game=game, copy_media=False, env=env) as s:
            s.find_window(first_frame=False)
            s.wait_picture(title_card_shows, "the title card")
            s.screenshot("title")
            s.wait_picture(lambda image: image.lit_share() > 0.5, "level 1")
            s.wait_still()
            moves = [KEYS[letter.lower()] for letter in solution]
            s.play_keys(moves[:-1])
            s.press(moves[-1], until=complete_panel_shows, what="the level-complete panel")
            s.screenshot("level-1-solved")
            self.assertEqual(s.press_to_leave(), 0)
            self.assertEqual(os.listdir(s.workdir), [], "the game wrote into its working folder")
        self.assertNotIn("cannot", s.output)

        self.assertEqual(snapshot(root), installed, "the game changed its installed tree")
        self.assertEqual(sorted(snapshot(home)), [
            ".config", ".config/brumlaki", ".config/brumlaki/okno.txt",
            ".local", ".local/share", ".local/share/brumlaki", ".local/share/brumlaki/dane.txt",
            ".local/share/brumlaki/records.txt"])
        with open(os.path.join(home, ".local/share/brumlaki/dane.txt"), "rb") as f:
            self.assertEqual(decode_progress(f.read()), "0.002 2 0 2 2")
        with open(os.path.join(home, ".local/share/brumlaki/records.txt")) as f:
            self.assertEqual(len(f.read().splitlines()), 2, "the header and level 1's best result")
        with open(os.path.join(home, ".config/brumlaki/okno.txt")) as f:
            self.assertEqual(f.read(), "1020 710 0\n")


if __name__ == "__main__":
    unittest.main()
