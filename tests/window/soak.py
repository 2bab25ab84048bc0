"""Long random play: the game driven by random keys, clicks and window sizes
across every screen, killed with SIGKILL at random moments (saves and fades
included) and started again, over and over.

After every life the progress file must decode to a well-formed text whose
values lie in their ranges, and be one of the saves the game could have
made, never a torn mixture; every life ended by Escape must end promptly;
the sanitized game must report nothing.

    python3 soak.py [seconds]        (the game binary from BRUMLAKI_GAME)
"""

import os
import random
import re
import signal
import sys
import time

import harness
from harness import (GameSession, complete_panel_shows, decode_progress, help_panel_shows,
                     install_levels, results_table_shows)

# Three levels of one push each, so random play solves them often and
# reaches the level-complete panel and the results.
LEVELS = [
    ["#######", "#@$.  #", "#     #", "#######"],
    ["#######", "#  @$.#", "#     #", "#######"],
    ["######", "#@   #", "#$   #", "#.   #", "######"],
]
KEYS = ["Left", "Right", "Up", "Down", "BackSpace", "r", "s", "m", "i", "h", "Return", "KP_Enter",
        "w", "x", "F11"]
CLICK_SPOTS = [(765, 15), (860, 15), (950, 15),            # toolbar: help, restart, menu
               (515, 303), (515, 333), (515, 363),          # menu items
               (520, 262), (565, 262), (610, 262),          # level cells 1-3
               (520, 292), (700, 450)]                      # a locked cell, the return button
SIZES = [(1020, 710), (1530, 1065), (800, 700), (1400, 720)]
PLAIN = re.compile(r"^(\S+) (-?\d+) (-?\d+) (-?\d+) (-?\d+)$")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
ESCAPE_DEADLINE = 10.0  # generous for the sanitized build on a busy machine


def progress_problem(blob):
    """None when `blob` is a whole progress file the game could have written."""
    text = decode_progress(blob)
    m = PLAIN.match(text)
    if not m:
        return f"torn or malformed progress text {text!r}"
    delay = float(m.group(1))
    speed, muted, unlocked, solved = (int(m.group(k)) for k in range(2, 6))
    if delay not in (0.0, 0.001, 0.002, 0.003):
        return f"step delay {delay} out of range"
    if not 1 <= speed <= 4 or muted not in (0, 1) or not 1 <= unlocked <= 30 or not 0 <= solved <= 30:
        return f"value out of range in {text!r}"
    return None


class Soak:
    def __init__(self, seconds, seed=None):
        self.seconds = seconds
        self.random = random.Random(seed)
        self.failures = []
        self.screens = set()
        self.kills = self.lives = self.escapes = 0
        self.saves_seen = set()
        self.longest_escape = 0.0

    def act_key(self, s):
        key = self.random.choice(KEYS)
        s.xdotool("keydown", key)
        time.sleep(self.random.uniform(0.03, 0.4))
        s.xdotool("keyup", key)

    def act(self, s):
        roll = self.random.random()
        if roll < 0.65:
            self.act_key(s)
        elif roll < 0.93:
            x, y = self.random.choice(CLICK_SPOTS) if self.random.random() < 0.7 else (
                self.random.randrange(0, 1020), self.random.randrange(0, 710))
            s.xdotool("mousemove", "--window", s.window, x, y)
            time.sleep(0.05)
            s.xdotool("mousedown", 1)
            time.sleep(self.random.uniform(0.03, 0.3))
            s.xdotool("mouseup", 1)
        else:
            # A short spell at another size, then back, so the screens can be told apart.
            s.xdotool("windowsize", s.window, *self.random.choice(SIZES[1:]), check=False)
            self.screens.add("resized window")
            for _ in range(3):
                self.act_key(s)
            s.xdotool("windowsize", s.window, *SIZES[0], check=False)

    def look(self, s):
        try:
            image = s.grab()
        except Exception:
            return
        if image.width != 1020 or image.height != 710:
            return
        for name, shows in (("help panel", help_panel_shows), ("level complete", complete_panel_shows),
                            ("results", results_table_shows)):
            if shows(image):
                self.screens.add(name)
        # The menu's dark item field, the select screen's black background.
        if image.count_near((0, 20, 0), 2, (362, 292, 658, 404)) > 20000:
            self.screens.add("pause menu")
        if image.count_near((0, 0, 0), 0, (0, 0, 1020, 180)) > 150000:
            self.screens.add("level select")

    def check_life(self, s, ended_by):
        s.log.flush()
        with open(s.log_path, "rb") as f:
            log = f.read().decode("utf-8", "replace")
        for mark in SANITIZER_MARKS:
            if mark in log:
                self.failures.append(f"life {self.lives} ({ended_by}): sanitizer report: "
                                     f"{log[log.index(mark):][:300]!r}")
        path = s.path("media/dane.txt")
        if os.path.exists(path):
            with open(path, "rb") as f:
                blob = f.read()
            problem = progress_problem(blob)
            if problem:
                self.failures.append(f"life {self.lives} ({ended_by}): {problem}")
            else:
                self.saves_seen.add(blob)
        if os.path.exists(s.path("xh.txt")):
            self.failures.append(f"life {self.lives} ({ended_by}): xh.txt left behind")

    def life(self, s):
        self.lives += 1
        s.find_window()
        s.xdotool("windowfocus", "--sync", s.window, check=False)
        length = self.random.uniform(20, 60) if self.seconds >= 120 else self.random.uniform(8, 20)
        end = time.monotonic() + length
        while time.monotonic() < end and s.game.poll() is None:
            self.act(s)
            if self.random.random() < 0.2:
                self.look(s)
        if s.game.poll() is not None:
            # The player left by a menu item or Escape among the random keys.
            code = s.game.returncode
            self.screens.add("exit")
            if code != 0:
                self.failures.append(f"life {self.lives}: the game ended with exit code {code}")
            self.check_life(s, "left by play")
            return
        if self.random.random() < 0.7:
            # Killed at a random moment; sometimes right after Escape, inside
            # the closing fade or the save.
            if self.random.random() < 0.5:
                s.xdotool("keydown", "Escape")
                time.sleep(self.random.uniform(0.0, 1.5))
                s.xdotool("keyup", "Escape")
            if s.game.poll() is None:
                os.kill(s.game.pid, signal.SIGKILL)
                s.game.wait()
                self.kills += 1
            self.check_life(s, "killed")
        else:
            began = time.monotonic()
            s.xdotool("keydown", "Escape")
            try:
                s.game.wait(ESCAPE_DEADLINE)
                self.longest_escape = max(self.longest_escape, time.monotonic() - began)
                self.escapes += 1
            except Exception:
                self.failures.append(f"life {self.lives}: Escape not answered within {ESCAPE_DEADLINE} s")
                os.kill(s.game.pid, signal.SIGKILL)
                s.game.wait()
            finally:
                s.xdotool("keyup", "Escape")
            self.check_life(s, "Escape")

    def run(self):
        started = time.monotonic()
        with GameSession("soak", media_edit=install_levels(LEVELS), screen="2200x1500") as s:
            while time.monotonic() - started < self.seconds and len(self.failures) < 5:
                if s.game is None or s.game.poll() is not None:
                    if s.game is not None:
                        s.log.close()
                    s.launch()
                self.life(s)
            if s.game.poll() is None:
                os.kill(s.game.pid, signal.SIGKILL)
                s.game.wait()
        minutes = (time.monotonic() - started) / 60
        print(f"soak: {minutes:.1f} minutes played over {self.lives} lives")
        print(f"soak: screens visited: {', '.join(sorted(self.screens)) or 'none'}")
        print(f"soak: distinct progress files seen: {len(self.saves_seen)}; kills survived: {self.kills}; "
              f"clean exits by Escape: {self.escapes} (longest {self.longest_escape:.2f} s)")
        print(f"soak: failures: {len(self.failures)}")
        for failure in self.failures:
            print("  " + failure)
        return not self.failures


if __name__ == "__main__":
    if not harness.GAME:
        sys.exit("set BRUMLAKI_GAME to the game binary")
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 600
    sys.exit(0 if Soak(seconds).run() else 1)
