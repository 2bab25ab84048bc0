"""`make bench`: the benchmark binary on its own Xvfb display, then the game's
peak resident memory while a player walks and pushes."""

import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "window"))

import harness  # noqa: E402


def run_benchmark(binary):
    command = ["xvfb-run", "-a", "-s", "-screen 0 2200x1500x24 -noreset", binary] + sys.argv[3:]
    env = dict(os.environ, ALSOFT_DRIVERS="null", BRUMLAKI_NO_DIALOGS="1")
    subprocess.run(command, cwd=ROOT, env=env, check=True)


def peak_memory(game):
    harness.GAME = os.path.abspath(game)
    with harness.GameSession("bench.peak_memory") as s:
        s.find_window()
        s.wait_still()
        s.play_keys(["Right", "Left", "Down", "Up", "BackSpace", "r"])
        with open(f"/proc/{s.game.pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        s.press("Escape")
        s.wait_exit()
    print(f"\ngame peak resident memory while playing: {fields['VmHWM'].strip()}")


if __name__ == "__main__":
    run_benchmark(sys.argv[1])
    peak_memory(sys.argv[2])
