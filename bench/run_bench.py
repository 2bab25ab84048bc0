"""`make bench`: the benchmark binary on its own Xvfb display, then the game's
processor share on screens that wait for the player and while the worker
walks, and its peak resident memory while a player walks and pushes."""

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
        s.press_to_leave()
    print(f"\ngame peak resident memory while playing: {fields['VmHWM'].strip()}")


# One small level: a box right of the worker, its target beyond, room to walk.
IDLE_LEVEL = [["#######",
               "#@$.  #",
               "#     #",
               "#######"]]
IDLE_COLLECTION = "idle.txt"
MEASURE_SECONDS = 5.0
MENU_BUTTON = (950, 15)
STILL_POINTER = (300, 650)


def write_idle_collection(media):
    with open(os.path.join(os.path.dirname(media), IDLE_COLLECTION), "w") as f:
        f.write("".join(row + "\n" for row in IDLE_LEVEL[0]))


def processor_share(session, seconds=MEASURE_SECONDS, during=None):
    """The game's processor time over `seconds` of wall time, as a share of one core."""
    wall0, cpu0, _ = session.clocks()
    if during:
        during(seconds)
    else:
        harness.time.sleep(seconds)
    wall1, cpu1, _ = session.clocks()
    return 100.0 * (cpu1 - cpu0) / (wall1 - wall0)


def walk_to_and_fro(session):
    def walk(seconds):
        end = harness.time.monotonic() + seconds
        key = "Down"
        while harness.time.monotonic() < end:
            session.xdotool("keydown", key)
            harness.time.sleep(0.4)
            session.xdotool("keyup", key)
            key = "Up" if key == "Down" else "Down"
    return walk


def idle_shares(game):
    harness.GAME = os.path.abspath(game)
    shares = []
    with harness.GameSession("bench.idle", media_edit=harness.install_levels(IDLE_LEVEL)) as s:
        s.find_window()
        s.xdotool("mousemove", "--window", s.window, *STILL_POINTER)
        s.wait_still()
        shares.append(("play screen, worker at rest", processor_share(s)))
        shares.append(("play screen, worker walking", processor_share(s, during=walk_to_and_fro(s))))
        s.wait_still()
        s.click(*MENU_BUTTON)
        s.xdotool("mousemove", "--window", s.window, *STILL_POINTER)
        s.wait_still()
        shares.append(("pause menu", processor_share(s)))
        s.press("w")
        s.wait_still()
        shares.append(("level-select screen, pointer still", processor_share(s)))
        s.press_to_leave()
    with harness.GameSession("bench.idle_results", media_edit=harness.install_levels(IDLE_LEVEL)) as s:
        s.find_window()
        s.wait_still()
        s.press("Right", until=harness.complete_panel_shows, what="the solved panel")
        # Enter still held when the results end would start level 1 at once.
        s.press("Return", hold=0.1)
        s.wait_picture(harness.results_table_shows, "the results")
        s.wait_still()
        shares.append(("level-complete screen after the results", processor_share(s)))
        s.press_to_leave()
    # A collection's level: its fewest pushes are proven in the first passes,
    # then the play screen waits for the player as with a designed level.
    with harness.GameSession("bench.idle_collection", media_edit=write_idle_collection,
                             args=[IDLE_COLLECTION], title_pattern=f"^{harness.WINDOW_TITLE} - ") as s:
        s.find_window()
        s.xdotool("mousemove", "--window", s.window, *STILL_POINTER)
        s.wait_still()
        shares.append(("play screen, collection level proven", processor_share(s)))
        s.press_to_leave()
    print("\nprocessor share of one core (target at most 5 % while waiting):")
    for name, share in shares:
        print(f"  {name:42s} {share:5.1f} %")


def signal_exit_times(game):
    """Seconds from SIGTERM to the game's end, through its exit sequence
    (closing fade and saves), on screens that rest waiting for the player."""
    harness.GAME = os.path.abspath(game)
    times = []
    for screen in ("play screen", "pause menu"):
        with harness.GameSession("bench.signal_exit", media_edit=harness.install_levels(IDLE_LEVEL)) as s:
            s.find_window()
            s.wait_still()
            if screen == "pause menu":
                s.click(*MENU_BUTTON)
                s.xdotool("mousemove", "--window", s.window, *STILL_POINTER)
                s.wait_still()
            s.wait_resting()
            mark = s.exit_clock()
            s.game.send_signal(harness.signal.SIGTERM)
            code, took, starved = s.wait_exit_timed(mark)
            times.append((screen, code, took, starved))
    print("\nSIGTERM to exit (target under 3 s), resting screens:")
    for screen, code, took, starved in times:
        print(f"  {screen:42s} {took:5.2f} s  (exit code {code}, {starved:.2f} s waiting for a processor)")


if __name__ == "__main__":
    run_benchmark(sys.argv[1])
    idle_shares(sys.argv[2])
    signal_exit_times(sys.argv[2])
    peak_memory(sys.argv[2])
