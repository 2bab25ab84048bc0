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
# Input is polled, so a key or button must stay down until a pass has sampled
# it, and a pass of the sanitized build on a busy machine can take 0.2 s. The
# wall clock alone says nothing: a game kept from the processor makes no
# passes. So a press that shows nothing while held stays down KEY_HOLD seconds
# and until the game has had its time since (`GameSession.had_time`): it used
# SEEN_CPU seconds of processor time, several passes' work even of the
# sanitized build, or its threads spent at most STARVED_SHARE of the time
# waiting for a processor, so any pass it wanted to make, it made (a game
# resting until input comes uses next to no processor time).
KEY_HOLD = 0.25
SEEN_CPU = 0.15
STARVED_SHARE = 0.25
# A game resting until input comes uses less than this share of a processor.
RESTING_CPU_SHARE = 0.05
GRAB_TIMEOUT = 10.0  # seconds for one window grab by `import`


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
    for y in range(y1, y2):
        start, end = 3 * (y * a.width + x1), 3 * (y * a.width + x2)
        if a.data[start:end] != b.data[start:end]:
            return True
    return False


def changed_from(before):
    """A picture predicate: anything differs from `before`."""
    return lambda image: image.data != before.data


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


# Two small levels many tests share: level 1 is solved by pushing right
# twice, level 2 by pushing right once.
TWO_PUSH_LEVELS = [
    [
        "#######",
        "#@$ . #",
        "#     #",
        "#######",
    ],
    [
        "#######",
        "# @$. #",
        "#######",
    ],
]

SHIPPED_LEVELS = os.path.join(SOURCE, "media", "mapy30.txt")


def shipped_solution(test, n=1):
    """The level tool's solution of shipped level `n` (a letter a step,
    capitals push); skips `test` where the tool was not built."""
    tool = os.environ.get("BRUMLAKI_LEVEL_TOOL", "")
    if not tool or not os.path.exists(tool):
        test.skipTest("the level tool was not built")
    return subprocess.run([tool, "solve", SHIPPED_LEVELS, str(n)], check=True, capture_output=True,
                          text=True).stdout.split()[-1]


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


# The two lines of text of the strip under the level-complete panel: the
# player's best result (gold when this solve set it), then the fewest pushes
# possible (gold when the player matched them); teal otherwise.
BEST_STRIP_TEXT = (356, 434, 660, 456)
FEWEST_STRIP_TEXT = (356, 457, 660, 480)
FEWEST_GOLD = (200, 200, 111)
FEWEST_TEAL = (100, 180, 180)


def strip_line_is(test, panel, rect, gold):
    """Asserts that the strip's line in `rect` is written in gold (a mark) or teal."""
    marked, plain = panel.count_near(FEWEST_GOLD, 6, rect), panel.count_near(FEWEST_TEAL, 6, rect)
    test.assertGreater(marked if gold else plain, 20)
    test.assertEqual(plain if gold else marked, 0)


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


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_x11 = None


def _xlib():
    """libX11 with the signatures used here. Its default error handler ends
    the process; ours ignores errors, and a failed call returns nothing."""
    global _x11
    if _x11 is None:
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                            ctypes.c_ulong]
        x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XSetErrorHandler.argtypes = [_X_ERROR_HANDLER]
        x11._ignore_errors = _X_ERROR_HANDLER(lambda display, event: 0)  # kept alive here
        x11.XSetErrorHandler(x11._ignore_errors)
        _x11 = x11
    return _x11


_xtst = None


def _xtest():
    """libXtst, which makes the input events (as xdotool does), or None."""
    global _xtst
    if _xtst is None:
        name = ctypes.util.find_library("Xtst")
        _xtst = ctypes.CDLL(name) if name else False
        if _xtst:
            _xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
            _xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return _xtst or None


def grab_window(dpy, window):
    """The window's pixels as an Image straight from the X server, or None.
    Many times faster than `import`, so a held key is released soon after
    the game shows that it took it."""
    x11 = _xlib()
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    if not x11.XGetGeometry(dpy, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                            ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
        return None
    width, height = w.value, h.value
    ximage = x11.XGetImage(dpy, window, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    if not ximage:
        return None
    try:
        im = ximage.contents
        if im.bits_per_pixel != 32 or im.byte_order != 0 or im.red_mask != 0xFF0000:
            return None
        line = im.bytes_per_line
        raw = ctypes.string_at(im.data, line * height)
    finally:
        x11.XDestroyImage(ximage)
    if line != 4 * width:
        raw = b"".join(raw[y * line:y * line + 4 * width] for y in range(height))
    rgb = bytearray(3 * width * height)
    rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]  # pixels are B, G, R, unused
    return Image(width, height, bytes(rgb))


def send_delete_window(display_name, window):
    x11 = _xlib()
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
    media before start-up; extra environment entries go in `env` (None unsets
    one); `wrapper` is a command the game is started through (it must exec
    the game, given as its last argument, in the same process). `game` runs
    another build of the game; without `copy_media` the working folder
    stays empty, as for an installed game started from anywhere. `args`
    follow the game on its command line; `title_pattern` is the window
    title looked for when it is not the designed one. The game's output is
    kept outside the working folder.
    """

    def __init__(self, test_name, media_edit=None, env=None, start_game=True, screen="1280x800",
                 window_manager=False, wrapper=(), game=None, copy_media=True, args=(),
                 title_pattern=None):
        self.test_name = test_name
        self.window_manager = window_manager
        self.wm = None
        self.wrapper = list(wrapper)
        self.screen = screen
        self.media_edit = media_edit
        self.game_path = game or GAME
        self.copy_media = copy_media
        self.args = list(args)
        self.title_pattern = title_pattern or "^" + WINDOW_TITLE + "$"
        self.extra_env = env or {}
        self.start_game = start_game
        self.xvfb = None
        self.game = None
        self.window = None
        self.shot_count = 0
        self.xdpy = None  # our own X connection, see x_connection

    # --- lifecycle -------------------------------------------------------
    def __enter__(self):
        try:
            self.workdir = tempfile.mkdtemp(prefix="brumlaki-window-")
            self.logdir = tempfile.mkdtemp(prefix="brumlaki-log-")
            if self.copy_media:
                shutil.copytree(os.path.join(SOURCE, "media"), os.path.join(self.workdir, "media"),
                                ignore=shutil.ignore_patterns("dane.txt"))
            if self.media_edit:
                self.media_edit(os.path.join(self.workdir, "media"))
            self._start_xvfb()
            if self.window_manager:
                self._start_window_manager()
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
        if self.xdpy:
            _xlib().XCloseDisplay(self.xdpy)
            self.xdpy = None
        # The game leaves through its exit sequence on SIGTERM; a test that
        # ended without its exit ends it at once, as it always did.
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
        for proc in (self.game, self.wm, self.xvfb):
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
        shutil.rmtree(self.logdir, ignore_errors=True)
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

    def _start_window_manager(self):
        """A real window manager, for what bare Xvfb cannot do: a fullscreen
        request is a message to the manager, which then sizes the window."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.environment(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.environment(),
            capture_output=True, text=True).stdout, what="the window manager")

    def environment(self):
        env = dict(os.environ)
        env.update({"DISPLAY": self.display, "ALSOFT_DRIVERS": "null", "BRUMLAKI_NO_DIALOGS": "1"})
        env.update(self.extra_env)
        return {k: v for k, v in env.items() if v is not None}

    def launch(self):
        self.log_path = os.path.join(self.logdir, "game.log")
        self.log = open(self.log_path, "wb")
        self.game = subprocess.Popen(self.wrapper + [self.game_path] + self.args, cwd=self.workdir, env=self.environment(),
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
            found = self.xdotool("search", "--name", self.title_pattern, check=False)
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

    def exit_clock(self):
        """A mark to time the game's ending from (see wait_exit_timed)."""
        return time.monotonic(), self._main_thread_waiting()

    def wait_exit_timed(self, since, timeout=DEADLINE):
        """Waits for the game to end; returns (exit code, seconds it took
        since the mark `since`, seconds of those the game's main thread waited
        for a processor that other programs held), so a busy machine is not
        taken for a slow game."""
        start, first = since
        last = first
        while self.game.poll() is None:
            if time.monotonic() - start > timeout:
                raise AssertionError("the game did not end")
            now = self._main_thread_waiting()
            last = now if now is not None else last
            time.sleep(0.02)
        took = time.monotonic() - start
        starved = 0.0 if first is None or last is None else last - first
        return self.game.returncode, took, starved

    def _main_thread_waiting(self):
        try:
            with open(f"/proc/{self.game.pid}/task/{self.game.pid}/schedstat") as f:
                return int(f.read().split()[1]) / 1e9
        except (OSError, ValueError, IndexError):
            return None

    def clocks(self):
        """(wall, processor, waiting) seconds now: the game's processor time
        and the time its threads spent waiting for a processor, summed over
        its threads; waiting is None where the kernel keeps no such count."""
        cpu, waiting = 0, 0
        try:
            for task in os.listdir(f"/proc/{self.game.pid}/task"):
                with open(f"/proc/{self.game.pid}/task/{task}/schedstat") as f:
                    run_ns, wait_ns = f.read().split()[:2]
                cpu, waiting = cpu + int(run_ns), waiting + int(wait_ns)
        except (OSError, ValueError):
            waiting = None
        if waiting is None:  # processor time from the coarser tick count
            try:
                with open(f"/proc/{self.game.pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                cpu = (int(fields[11]) + int(fields[12])) * 1e9 / os.sysconf("SC_CLK_TCK")
            except OSError:
                cpu = 0
        return time.monotonic(), cpu / 1e9, None if waiting is None else waiting / 1e9

    def had_time(self, since, least=KEY_HOLD):
        """True when at least `least` seconds have passed since `since` (an
        earlier clocks()) and the game has had the processor enough to take
        in what it was sent then (see SEEN_CPU and STARVED_SHARE)."""
        wall, cpu, waiting = self.clocks()
        elapsed = wall - since[0]
        if elapsed < least:
            return False
        if cpu - since[1] >= SEEN_CPU:
            return True
        return waiting is None or since[2] is None or waiting - since[2] <= STARVED_SHARE * elapsed

    # --- input -----------------------------------------------------------
    def x_connection(self):
        """Our own connection to the display, for grabs and input events."""
        if not self.xdpy:
            self.xdpy = _xlib().XOpenDisplay(self.display.encode())
        return self.xdpy

    def _input(self, down, key=None, button=None):
        """A key (named as xdotool names it) or a pointer button goes down or
        up at once: sent over our own connection, not by starting an xdotool
        run, which can take most of a second on a busy machine while a held
        key acts again. xdotool stays the way for what has no key code here."""
        x11, xtst, dpy = _xlib(), _xtest(), self.x_connection()
        if xtst and dpy:
            if button is not None:
                sent = xtst.XTestFakeButtonEvent(dpy, button, int(down), 0)
            else:
                code = x11.XKeysymToKeycode(dpy, x11.XStringToKeysym(key.encode()))
                sent = code and xtst.XTestFakeKeyEvent(dpy, code, int(down), 0)
            if sent:
                x11.XSync(dpy, 0)  # the server has made the event
                return
        if button is not None:
            self.xdotool("mousedown" if down else "mouseup", button)
        else:
            self.xdotool("keydown" if down else "keyup", key)

    def _hold(self, until, what, timeout, hold=KEY_HOLD):
        """What keeps a key or button down: with `until`, grabs until
        until(image) holds and returns that image; without, waits until the
        game has had its time to sample the input (`had_time`)."""
        if until is not None:
            return self.wait_picture(until, what, timeout, interval=0)
        since = self.clocks()

        def seen():
            self.assert_running()
            return self.had_time(since, hold)
        wait_for(seen, timeout, interval=0.02, what=f"the game to sample {what}")
        return None

    def press(self, key, until=None, what=None, timeout=DEADLINE, hold=KEY_HOLD, modifier=None):
        """Holds `key` down until the game has seen it, then lets it go.

        With `until`, a predicate on the picture, the key stays down until a
        grab shows what the press brings, and that grab is returned. Use it
        for keys that act again while held (an arrow walks on, Backspace
        takes more steps back): the key goes up as soon as the change shows.
        Without it the key is held at least `hold` seconds and until the game
        has had its time (`had_time`); for keys whose effect shows only after
        release, such as S and M, which wait for it.

        A `modifier` (say "Shift_L") goes down before the key and up after
        it, so no pass sees the key without it."""
        if modifier:
            self._input(True, key=modifier)
        try:
            self._input(True, key=key)
            try:
                return self._hold(until, what or f"key {key}", timeout, hold)
            finally:
                self._input(False, key=key)
        finally:
            if modifier:
                self._input(False, key=modifier)

    def press_to_leave(self, key="Escape", timeout=DEADLINE):
        """Holds `key` until the game has ended; returns its exit code."""
        self._input(True, key=key)
        try:
            return self.wait_exit(timeout)
        finally:
            self._input(False, key=key)

    def click(self, x, y, until=None, what=None, timeout=DEADLINE, hold=KEY_HOLD):
        """Primary button over window position (x, y), held like a key (see
        `press`). The game tests the pointer one pass late, so the pointer
        first rests there until a pass has sampled it."""
        self.xdotool("mousemove", "--window", self.window, x, y)
        self._hold(None, f"the pointer at {x}, {y}", timeout)
        self._input(True, button=1)
        try:
            return self._hold(until, what or f"a click at {x}, {y}", timeout, hold)
        finally:
            self._input(False, button=1)

    def other_window(self, x=0, y=0, width=400, height=300):
        """Maps a plain white window of our own at (x, y), above the game's,
        as another program's window; returns its id. It lives on our own
        connection, so it goes when the session ends at the latest."""
        x11, dpy = _xlib(), self.x_connection()
        window = x11.XCreateSimpleWindow(dpy, x11.XDefaultRootWindow(dpy), x, y, width, height, 0, 0,
                                         0xFFFFFF)
        x11.XMapRaised(dpy, window)
        x11.XSync(dpy, 0)
        return window

    def remove_window(self, window):
        x11, dpy = _xlib(), self.x_connection()
        x11.XDestroyWindow(dpy, window)
        x11.XSync(dpy, 0)

    def focus(self, window):
        """Gives the keyboard focus to `window` (the game's when None), as a
        player clicking another window does; keys then go there."""
        if window is None:
            self.xdotool("windowfocus", "--sync", self.window)
            return
        x11, dpy = _xlib(), self.x_connection()
        x11.XSetInputFocus(dpy, window, 2, 0)  # RevertToParent, CurrentTime
        x11.XSync(dpy, 0)

    # --- pictures --------------------------------------------------------
    def grab(self):
        if self.x_connection():
            image = grab_window(self.xdpy, int(self.window))
            if image is not None:
                return image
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

    def wait_picture(self, predicate, what, timeout=DEADLINE, interval=0.05):
        """Grabs until `predicate(image)` holds; returns that image."""
        def check():
            self.assert_running()
            image = self.grab()
            return image if predicate(image) else None
        return wait_for(check, timeout, interval=interval, what=what)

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

    def wait_resting(self, settle=0.3, timeout=DEADLINE):
        """Waits until the game uses next to no processor time over `settle`
        seconds: it is resting in its wait for input, not drawing passes."""
        def resting():
            self.assert_running()
            since = self.clocks()
            time.sleep(settle)
            now = self.clocks()
            return now[1] - since[1] < RESTING_CPU_SHARE * (now[0] - since[0])
        wait_for(resting, timeout, interval=0, what="the game to rest")

    def wait_still(self, settle=0.25, timeout=DEADLINE):
        """Waits until grabs over at least `settle` seconds are equal while
        the game had its time (`had_time`): it was free to make passes and
        drew nothing new, so the worker has finished its step. Returns the
        still picture."""
        previous = [self.grab(), self.clocks()]

        def still():
            self.assert_running()
            time.sleep(settle)
            image = self.grab()
            if image.data != previous[0].data:
                previous[:] = [image, self.clocks()]
                return None
            return image if self.had_time(previous[1], settle) else None
        return wait_for(still, timeout, interval=0, what="the picture to settle")

    def play_keys(self, keys):
        """Presses each key in turn and lets its step finish before the next.
        Every key must move the worker."""
        still = self.wait_still()
        for key in keys:
            self.press(key, until=changed_from(still), what=f"a step after key {key}")
            still = self.wait_still()

    # --- files -----------------------------------------------------------
    def path(self, relative):
        return os.path.join(self.workdir, relative)


class WindowTestCase(unittest.TestCase):
    """Base for window tests: the game binary must exist."""

    @classmethod
    def setUpClass(cls):
        if not GAME or not os.path.exists(GAME):
            raise unittest.SkipTest("BRUMLAKI_GAME does not name the built game")

    def session(self, run="", **kwargs):
        """A game start; `run` names a later start of the same test, so its
        pictures go to a folder of their own instead of replacing the first's."""
        name = f"{type(self).__name__}.{self._testMethodName}" + (f".{run}" if run else "")
        return GameSession(name, **kwargs)
