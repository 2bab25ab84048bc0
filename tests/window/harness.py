"""Window-test harness: runs the real game in a real window under Xvfb and
drives it like a player, with key presses, clicks and screenshots.

Every session gets its own Xvfb display and its own working directory holding
a copy of media/, so tests never touch the repository's progress file. All
processes started here are ended when the session closes, also on failure.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

GAME = os.environ.get("BRUMLAKI_GAME", "")
SOURCE = os.environ.get("BRUMLAKI_SOURCE", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
ARTIFACTS = os.environ.get("BRUMLAKI_ARTIFACTS", os.path.join(tempfile.gettempdir(), "brumlaki-window-artifacts"))

WINDOW_TITLE = "Brumlaki QZ v1.1"
WINDOW_W, WINDOW_H = 1020, 710
TILE, ORIGIN = 50, -15
DEADLINE = 30.0  # seconds for anything a healthy game does promptly
KEY_HOLD = 0.03  # input is polled: a key must stay down across a pass
GRAB_TIMEOUT = 10.0  # seconds for one window grab


def wait_for(condition, timeout=DEADLINE, interval=0.05, what="condition"):
    """Polls `condition` until it returns a true value, which is returned."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Image:
    """An RGB picture read from a binary PPM."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maxval; '#' comments allowed
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, blob[pos + 1:pos + 1 + 3 * width * height])

    @staticmethod
    def load(path):
        """Any picture ImageMagick reads, as RGB."""
        blob = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        return Image.from_ppm(blob)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def crop(self, x1, y1, x2, y2):
        """The rectangle [x1, x2) x [y1, y2) as an image of its own."""
        rows = [self.data[3 * (y * self.width + x1):3 * (y * self.width + x2)] for y in range(y1, y2)]
        return Image(x2 - x1, y2 - y1, b"".join(rows))

    def count_near(self, colour, tolerance=0, rect=None):
        """How many pixels (of `rect`, if given) lie within `tolerance` of
        `colour` in every channel. Fast enough to run on every grab."""
        image = self.crop(*rect) if rect else self
        hits = -1  # all bits set: every pixel a candidate
        for channel, value in enumerate(colour):
            table = bytes(1 if abs(v - value) <= tolerance else 0 for v in range(256))
            hits &= int.from_bytes(image.data[channel::3].translate(table), "big")
        return bin(hits).count("1") if hits > 0 else 0

    def lit_share(self):
        """Share of sampled pixels that are not near black."""
        samples = [max(self.data[i:i + 3]) for i in range(0, len(self.data), 3 * 997)]
        return sum(1 for v in samples if v > 24) / len(samples)

    def mean_brightness(self):
        samples = self.data[::3 * 97 + 1]
        return sum(samples) / len(samples)

    def count_colour(self, colour, tolerance=0):
        """How many pixels lie within `tolerance` of `colour` in every channel."""
        r0, g0, b0 = colour
        count = 0
        data = self.data
        for i in range(0, len(data), 3):
            if abs(data[i] - r0) <= tolerance and abs(data[i + 1] - g0) <= tolerance and abs(data[i + 2] - b0) <= tolerance:
                count += 1
        return count


def close_colour(a, b, tolerance=8):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def read_levels(path):
    """Level k of a level file as grid[col][row] of codes (977-byte records)."""
    with open(path, "rb") as f:
        blob = f.read()
    levels = []
    for start in range(0, len(blob), 977):
        codes = [int(t) for t in blob[start:start + 977].split()][:315]
        if len(codes) < 315:
            break
        levels.append([[codes[r * 21 + c] for r in range(15)] for c in range(21)])
    return levels


def cell_origin(c, r):
    return ORIGIN + TILE * c, ORIGIN + TILE * r


def board_shows(image, level, sheet):
    """True when every fully visible cell without box or worker shows its
    terrain tile from `sheet` (rows under the HUD strip are left out)."""
    for c in range(1, 20):
        for r in range(2, 14):
            code = level[c][r]
            if code > 4:
                continue
            x, y = cell_origin(c, r)
            for dx, dy in ((8, 8), (25, 25), (40, 12)):
                want = sheet.pixel(50 * (code % 4) + dx, 50 * (code // 4) + dy)
                if not close_colour(image.pixel(x + dx, y + dy), want):
                    return False
    return True


def region_differs(a, b, x1, y1, x2, y2):
    """True when any pixel of the rectangle [x1, x2) x [y1, y2) differs."""
    return any(a.pixel(x, y) != b.pixel(x, y) for y in range(y1, y2) for x in range(x1, x2))


def encode_progress(text):
    """The stored form of a plain progress text: byte i shifted up by i."""
    return bytes((b + i) % 256 for i, b in enumerate(text.encode("ascii")))


def decode_progress(blob):
    return bytes((b - i) % 256 for i, b in enumerate(blob)).decode("ascii", "replace")


# --- level-file and progress fixtures ------------------------------------

LEVEL_CODES = {"#": "4", " ": "2", "$": "5", ".": "3", "@": "6"}


def level_record(rows, left=6, top=5):
    """One 977-byte record of a level drawn as text rows (# wall, $ box,
    . target, @ worker), placed with its top-left at cell (left, top)."""
    grid = [["0"] * 21 for _ in range(15)]
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            grid[top + r][left + c] = LEVEL_CODES[ch]
    text = "".join("".join(code + "  " for code in line) + "\r\n" for line in grid) + "\r\n"
    assert len(text) == 977
    return text.encode("ascii")


def install_levels(levels):
    """A media edit that replaces the level file by `levels` (lists of rows)."""
    def edit(media):
        with open(os.path.join(media, "mapy30.txt"), "wb") as f:
            for rows in levels:
                f.write(level_record(rows))
    return edit


def install_progress(text):
    """A media edit that stores `text` as the progress file."""
    def edit(media):
        with open(os.path.join(media, "dane.txt"), "wb") as f:
            f.write(encode_progress(text))
    return edit


def media_edits(*edits):
    def edit(media):
        for one in edits:
            one(media)
    return edit


# --- what the screens show -----------------------------------------------

CLOBBER_COLOUR = (255, 0, 200)


def shows_clobber_colour(image):
    return image.count_near(CLOBBER_COLOUR, tolerance=2) > 0


def title_card_shows(image):
    """The game's name in its teal over black, near full strength."""
    return image.count_near((100, 180, 180), tolerance=14, rect=(380, 345, 720, 380)) > 150


def help_panel_shows(image):
    """The help panel's green inner frame along its top and bottom edges."""
    green = (111, 222, 111)
    return (image.count_near(green, 12, (310, 198, 705, 203)) > 300 and
            image.count_near(green, 12, (310, 514, 705, 519)) > 300)


def complete_panel_shows(image):
    """The level-complete panel: its heading's colour and its black outer frame."""
    return (image.count_near((200, 200, 111), 6, (360, 262, 656, 305)) > 40 and
            image.count_near((0, 0, 0), 4, (360, 246, 656, 249)) > 500)


def last_level_panel_shows(image):
    """The panel after the last level: a static frame of full green."""
    return complete_panel_shows(image) and image.count_near((0, 200, 50), 4, (360, 248, 656, 253)) > 600


def results_table_shows(image):
    """The results column: its heading and the rows of levels and counts."""
    return (image.count_near((122, 166, 122), 6, (880, 60, 980, 670)) > 300 and
            image.count_near((222, 222, 222), 6, (880, 38, 980, 62)) > 20)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display_name.encode())
    if not dpy:
        raise AssertionError("cannot open the X display")
    try:
        event = _XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


class GameSession:
    """One run of the game on its own Xvfb display in its own working folder.

    Use as a context manager. `media_edit(path_to_media)` may change the copied
    media before start-up; extra environment entries go in `env`.
    """

    def __init__(self, test_name, media_edit=None, env=None, start_game=True, screen="1280x800"):
        self.test_name = test_name
        self.screen = screen
        self.media_edit = media_edit
        self.extra_env = env or {}
        self.start_game = start_game
        self.xvfb = None
        self.game = None
        self.window = None
        self.shot_count = 0

    # --- lifecycle -------------------------------------------------------
    def __enter__(self):
        try:
            self.workdir = tempfile.mkdtemp(prefix="brumlaki-window-")
            shutil.copytree(os.path.join(SOURCE, "media"), os.path.join(self.workdir, "media"),
                            ignore=shutil.ignore_patterns("dane.txt"))
            if self.media_edit:
                self.media_edit(os.path.join(self.workdir, "media"))
            self._start_xvfb()
            if self.start_game:
                self.launch()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.game is not None and self.game.poll() is None:
            try:
                self.screenshot("failure")
            except Exception:
                pass
        for proc in (self.game, self.xvfb):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        if self.game is not None:
            self._save_log()
        shutil.rmtree(self.workdir, ignore_errors=True)
        return False

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen + "x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number
        # Let the server finish coming up before a client depends on it.
        wait_for(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.environment(),
                                        capture_output=True).returncode == 0,
                 what="the X server")

    def environment(self):
        env = dict(os.environ)
        env.update({"DISPLAY": self.display, "ALSOFT_DRIVERS": "null", "BRUMLAKI_NO_DIALOGS": "1"})
        env.update(self.extra_env)
        return {k: v for k, v in env.items() if v is not None}

    def launch(self):
        self.log_path = os.path.join(self.workdir, "game.log")
        self.log = open(self.log_path, "wb")
        self.game = subprocess.Popen([GAME], cwd=self.workdir, env=self.environment(),
                                     stdout=self.log, stderr=subprocess.STDOUT)

    def _save_log(self):
        self.log.close()
        with open(self.log_path, "rb") as f:
            self.output = f.read().decode("utf-8", "replace")
        folder = self.artifact_folder()
        with open(os.path.join(folder, "game.log"), "w") as f:
            f.write(self.output)

    def artifact_folder(self):
        folder = os.path.join(ARTIFACTS, self.test_name)
        if not getattr(self, "_artifacts_fresh", False):
            # Pictures of an earlier run of the same test would mix with these.
            shutil.rmtree(folder, ignore_errors=True)
            self._artifacts_fresh = True
        os.makedirs(folder, exist_ok=True)
        return folder

    # --- the window ------------------------------------------------------
    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *map(str, args)], env=self.environment(), check=check,
                              capture_output=True, text=True).stdout.strip()

    def find_window(self, timeout=DEADLINE, first_frame=True):
        """Finds and focuses the game window. With `first_frame`, also waits
        until the first level is fading in: the window maps before the game
        draws into it, and the title card before it is mostly black."""
        def search():
            self.assert_running()
            found = self.xdotool("search", "--name", "^" + WINDOW_TITLE + "$", check=False)
            return found.split()[0] if found else None
        self.window = wait_for(search, timeout, what="the game window")
        self.xdotool("windowfocus", "--sync", self.window)
        if first_frame:
            self.wait_picture(lambda image: image.lit_share() > 0.5, "the first level's picture")
        return self.window

    def window_geometry(self):
        info = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in info.splitlines() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def window_name(self):
        return self.xdotool("getwindowname", self.window)

    def request_close(self):
        """What a window manager sends when the title bar's close button is
        clicked: a WM_DELETE_WINDOW client message (Xvfb has no manager)."""
        send_delete_window(self.display, int(self.window))

    def assert_running(self):
        if self.game.poll() is not None:
            raise AssertionError(f"the game ended early with exit code {self.game.returncode}")

    def wait_exit(self, timeout=DEADLINE):
        try:
            return self.game.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not end")

    # --- input -----------------------------------------------------------
    def press(self, key, hold=KEY_HOLD):
        """Key down, a short hold so at least one pass sees it, key up."""
        self.xdotool("keydown", key)
        time.sleep(hold)
        self.xdotool("keyup", key)

    def click(self, x, y, hold=0.15):
        """Primary button over window position (x, y). The game tests the
        pointer one pass late, so the pointer rests there first."""
        self.xdotool("mousemove", "--window", self.window, x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        time.sleep(hold)
        self.xdotool("mouseup", 1)

    # --- pictures --------------------------------------------------------
    def grab(self):
        # import can wait forever for a window that is destroyed under it,
        # holding the X server; the timeout ends it and frees the server.
        blob = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.environment(),
                              check=True, capture_output=True, timeout=GRAB_TIMEOUT).stdout
        return Image.from_ppm(blob)

    def screenshot(self, label):
        """Grabs the window, keeps a PNG in the test's artifact folder, returns the image."""
        self.shot_count += 1
        path = os.path.join(self.artifact_folder(), f"{self.shot_count:02d}-{label}.png")
        subprocess.run(["import", "-window", self.window, path], env=self.environment(), check=True,
                       capture_output=True, timeout=GRAB_TIMEOUT)
        return Image.load(path)

    def wait_picture(self, predicate, what, timeout=DEADLINE):
        """Grabs until `predicate(image)` holds; returns that image."""
        def check():
            self.assert_running()
            image = self.grab()
            return image if predicate(image) else None
        return wait_for(check, timeout, interval=0.1, what=what)

    def grab_until_exit(self, timeout=DEADLINE):
        """Grabs the window over and over until the game ends; returns the
        grabs taken while it was still there."""
        images = []
        end = time.monotonic() + timeout
        while self.game.poll() is None:
            if time.monotonic() > end:
                raise AssertionError("the game did not end")
            try:
                images.append(self.grab())
            except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
                break  # the window went away between the check and the grab
        return images

    def wait_still(self, settle=0.25, timeout=DEADLINE):
        """Waits until two grabs `settle` seconds apart are equal: the worker
        has finished its step. Returns the still picture."""
        previous = [self.grab()]

        def still():
            self.assert_running()
            time.sleep(settle)
            image = self.grab()
            same = image.data == previous[0].data
            previous[0] = image
            return image if same else None
        return wait_for(still, timeout, interval=0, what="the picture to settle")

    def play_keys(self, keys):
        """Presses each key in turn and lets its step finish before the next."""
        for key in keys:
            self.press(key)
            self.wait_still()

    # --- files -----------------------------------------------------------
    def path(self, relative):
        return os.path.join(self.workdir, relative)


class WindowTestCase(unittest.TestCase):
    """Base for window tests: the game binary must exist."""

    @classmethod
    def setUpClass(cls):
        if not GAME or not os.path.exists(GAME):
            raise unittest.SkipTest("BRUMLAKI_GAME does not name the built game")

    def session(self, **kwargs):
        return GameSession(f"{type(self).__name__}.{self._testMethodName}", **kwargs)
