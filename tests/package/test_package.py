"""The Debian package itself: what it installs where, what it depends on,
and what lintian says of it (no error; the warnings are listed).

Run by CTest with BRUMLAKI_PACKAGE, the package built just before."""

import os
import subprocess
import unittest

PACKAGE = os.environ.get("BRUMLAKI_PACKAGE", "")


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not PACKAGE or not os.path.exists(PACKAGE):
            raise unittest.SkipTest("BRUMLAKI_PACKAGE does not name a built package")

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", PACKAGE, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    def test_installs_under_usr_and_depends_on_what_the_game_loads(self):
        contents = subprocess.run(["dpkg-deb", "-c", PACKAGE], check=True, capture_output=True,
                                  text=True).stdout.splitlines()
        paths = [line.split()[5] for line in contents]
        self.assertTrue(all(p.startswith("./usr/") for p in paths), paths)
        for wanted in ("./usr/games/brumlaki", "./usr/games/brumlaki-levels",
                       "./usr/share/games/brumlaki/mapy30.txt",
                       "./usr/share/applications/org.brumlaki.Brumlaki.desktop"):
            self.assertIn(wanted, paths)
        depends = [d.split()[0] for d in self.field("Depends").split(", ")]
        for library in ("liballegro5.2", "liballegro-image5.2", "liballegro-ttf5.2", "liballegro-audio5.2",
                        "liballegro-acodec5.2", "liballegro-dialog5.2", "fonts-texgyre"):
            self.assertIn(library, depends)
        self.assertEqual(self.field("Section"), "games")

    def test_lintian_finds_no_error(self):
        result = subprocess.run(["lintian", "--allow-root", "--info", PACKAGE], capture_output=True, text=True)
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:")]
        print("lintian:\n  " + "\n  ".join(tags or ["(nothing)"]))
        self.assertEqual([tag for tag in tags if tag.startswith("E:")], [], result.stdout)


if __name__ == "__main__":
    unittest.main()
