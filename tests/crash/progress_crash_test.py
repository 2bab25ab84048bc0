"""Kills the progress saver at random moments; media/dane.txt must always
unscramble to one whole set of values, the old one or the new one."""
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What the saver writes, in turn (plain progress text).
EXPECTED = {b"0.003 1 0 5 4", b"0 4 1 30 29"}
KILLS = int(os.environ.get("BRUMLAKI_CRASH_KILLS", "200"))
READY_DEADLINE = 30.0  # seconds for one start, generous for a busy machine
MAX_DELAY = 0.02       # seconds the saver runs after its first save
START_DELAY = 0.05     # seconds from start, when the kill does not wait for it


def unscramble(stored):
    return bytes((b - i) % 256 for i, b in enumerate(stored))


def start_and_kill(saver, folder, rng, wait_ready):
    proc = subprocess.Popen([saver], cwd=folder, stdout=subprocess.PIPE,
                            stdin=subprocess.DEVNULL)
    try:
        if wait_ready:
            ready, _, _ = select.select([proc.stdout], [], [], READY_DEADLINE)
            line = proc.stdout.readline() if ready else b""
            if line.strip() != b"ready":
                raise AssertionError("saver did not get ready (exit %s)" % proc.poll())
            time.sleep(rng.uniform(0.0, MAX_DELAY))
        else:
            # Somewhere in start-up or the first save over the old file.
            time.sleep(rng.uniform(0.0, START_DELAY))
        if proc.poll() is not None:
            raise AssertionError("saver stopped by itself with %s" % proc.returncode)
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        proc.stdout.close()


def main():
    saver = sys.argv[1]
    seed = int(os.environ.get("BRUMLAKI_CRASH_SEED", str(int(time.time()))))
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="brumlaki_progress_crash_")
    seen = {text: 0 for text in EXPECTED}
    bad = []
    try:
        os.mkdir(os.path.join(folder, "media"))
        for kill in range(KILLS):
            # The first run must leave a file; later ones sometimes die early.
            start_and_kill(saver, folder, rng, kill == 0 or rng.random() < 0.75)
            with open(os.path.join(folder, "media", "dane.txt"), "rb") as f:
                text = unscramble(f.read())
            if text in seen:
                seen[text] += 1
            else:
                bad.append((kill, text))
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    print("seed %d, %d kills, files seen: %s" % (
        seed, KILLS, ", ".join("%r x%d" % (t.decode(), n) for t, n in sorted(seen.items()))))
    for kill, text in bad[:10]:
        print("kill %d left a broken file: %r" % (kill, text))
    # Both texts must turn up, or the saver never got past its first save
    # and the kills tested nothing.
    unseen = [t.decode() for t, n in seen.items() if n == 0]
    if unseen:
        print("never seen: %s" % unseen)
    failed = len(bad) + (1 if unseen else 0)
    print("%d passed, %d failed" % (KILLS - len(bad), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
