"""The installed tree: `cmake --install` of the build into a scratch folder
puts every file where a desktop looks for it, the desktop entry and the
metainfo pass their validators, the man pages read, and the installed game
finds its data beside itself, also after the tree is moved.

Run by CTest with BRUMLAKI_BUILD (the build folder to install from)."""

import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ.get("BRUMLAKI_BUILD", "")
APP_ID = "org.brumlaki.Brumlaki"
DATA_FILES = ["gr.png", "mapy30.txt", "teksty.txt", "s1.wav", "s2.wav", "s3.wav", "pala.ttf", "palab.ttf",
              "solutions.txt"]
ICON_SIZES = [48, 64, 128, 256]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def listing(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not BUILD or not os.path.isdir(BUILD):
            raise unittest.SkipTest("BRUMLAKI_BUILD does not name the build folder")
        cls.scratch = tempfile.mkdtemp(prefix="brumlaki-install-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def at(self, relative):
        return os.path.join(self.prefix, relative)

    def run_game(self, game, *args, cwd=None, env=None):
        environment = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        environment.update(env or {})
        return subprocess.run([game, *args], cwd=cwd or self.scratch, env=environment,
                              capture_output=True, text=True, timeout=60)

    def test_tree_holds_every_file_where_a_desktop_looks(self):
        expected = ["bin/brumlaki", "bin/brumlaki-levels",
                    f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
                    f"share/mime/packages/{APP_ID}.xml",
                    "share/man/man6/brumlaki.6.gz", "share/man/man6/brumlaki-levels.6.gz",
                    "share/doc/brumlaki/copyright", "share/doc/brumlaki/changelog.gz"]
        expected += [f"share/brumlaki/{name}" for name in DATA_FILES]
        expected += [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
        self.assertEqual(listing(self.prefix), sorted(expected))
        for name in ("bin/brumlaki", "bin/brumlaki-levels"):
            self.assertTrue(os.access(self.at(name), os.X_OK), name)
        for n in ICON_SIZES:
            self.assertEqual(png_size(self.at(f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")), (n, n))
        # The fonts are fonts-texgyre's, linked by absolute path so they
        # resolve wherever the tree lies.
        for font in ("pala.ttf", "palab.ttf"):
            link = os.readlink(self.at(f"share/brumlaki/{font}"))
            self.assertTrue(os.path.isabs(link), link)
            self.assertTrue(os.path.isfile(self.at(f"share/brumlaki/{font}")), link)
        for name in ("gr.png", "mapy30.txt", "teksty.txt"):
            with open(self.at(f"share/brumlaki/{name}"), "rb") as installed, \
                    open(os.path.join(os.path.dirname(__file__), "..", "..", "media", name), "rb") as shipped:
                self.assertEqual(installed.read(), shipped.read(), name)

    def test_desktop_entry_metainfo_and_man_pages_pass_their_checks(self):
        entry = self.at(f"share/applications/{APP_ID}.desktop")
        checks = [["desktop-file-validate", entry],
                  ["appstreamcli", "validate", "--no-net", self.at(f"share/metainfo/{APP_ID}.metainfo.xml")]]
        for command in checks:
            result = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, f"{command[0]}:\n{result.stdout}{result.stderr}")
        with open(entry) as f:
            fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertIn("Game", fields["Categories"].split(";"))
        self.assertIn("LogicGame", fields["Categories"].split(";"))
        self.assertEqual(fields["Icon"], APP_ID)
        # A file manager hands a collection file of the installed type to the game.
        self.assertEqual(fields["Exec"], "brumlaki %f")
        self.assertIn("text/x-brumlaki-collection", fields["MimeType"].split(";"))
        with open(self.at(f"share/mime/packages/{APP_ID}.xml")) as f:
            self.assertIn('type="text/x-brumlaki-collection"', f.read())
        for page in ("brumlaki.6.gz", "brumlaki-levels.6.gz"):
            result = subprocess.run(["man", "--warnings", "-l", self.at(f"share/man/man6/{page}")],
                                    capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "", page)
        text = subprocess.run(["man", "-l", self.at("share/man/man6/brumlaki.6.gz")], capture_output=True,
                              text=True).stdout
        for section in ("OPTIONS", "CONTROLS", "FILES", "ENVIRONMENT"):
            self.assertIn(section, text)

    def test_installed_game_finds_its_data_from_anywhere_also_moved(self):
        home = os.path.join(self.scratch, "home")
        elsewhere = os.path.join(self.scratch, "elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        moved = os.path.join(self.scratch, "moved")
        shutil.copytree(self.prefix, moved, symlinks=True)
        for root in (self.prefix, moved):
            with self.subTest(root=root):
                result = self.run_game(os.path.join(root, "bin", "brumlaki"), "--help", cwd=elsewhere,
                                       env={"HOME": home})
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(f"data from     {root}/share/brumlaki/", result.stdout)
                self.assertIn(f"progress      {home}/.local/share/brumlaki/dane.txt", result.stdout)
                self.assertIn(f"window        {home}/.config/brumlaki/okno.txt", result.stdout)
        # --help touched nothing: no player's folder, nothing in the working folder.
        self.assertFalse(os.path.exists(home))
        self.assertEqual(os.listdir(elsewhere), [])

    def test_destdir_stages_the_tree(self):
        stage = os.path.join(self.scratch, "stage")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", "/opt/brumlaki"], check=True,
                       capture_output=True, env=dict(os.environ, DESTDIR=stage))
        self.assertEqual(listing(os.path.join(stage, "opt", "brumlaki")), listing(self.prefix))


if __name__ == "__main__":
    unittest.main()
