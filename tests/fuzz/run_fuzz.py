#!/usr/bin/env python3
"""Runs every fuzz target for a set time, one after the other, from its
committed seed corpus, and prints per target the executions, executions per
second, coverage (libFuzzer's final cov: and ft:), corpus size and crashes.

    run_fuzz.py BUILD_DIR SECONDS [TARGET...]

New inputs go to BUILD_DIR/fuzz-corpus/<target>/ (kept between runs, never
committed); crashing inputs to BUILD_DIR/fuzz-artifacts/<target>/. Exits 1
when any target found a crash, a leak, a timeout or ran out of memory."""
import glob
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEEDS = os.path.join(HERE, "corpus")
STATUS = re.compile(r"^#(\d+)\s+\w+\s+cov: (\d+) ft: (\d+) corp: (\d+)/")
STAT = re.compile(r"^stat::(\w+):\s+(\d+)")


def run_target(build, name, seconds):
    program = os.path.join(build, "tests", "fuzz", "brumlaki-fuzz-" + name)
    corpus = os.path.join(build, "fuzz-corpus", name)
    artifacts = os.path.join(build, "fuzz-artifacts", name)
    os.makedirs(corpus, exist_ok=True)
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    log_path = os.path.join(build, "fuzz-" + name + ".log")
    command = [program, f"-max_total_time={seconds}", "-print_final_stats=1", "-timeout=10",
               "-rss_limit_mb=2048", "-max_len=8192", f"-artifact_prefix={artifacts}/", corpus,
               os.path.join(SEEDS, name)]
    env = dict(os.environ)
    symbolizer = shutil.which("llvm-symbolizer")
    if symbolizer:
        env.setdefault("ASAN_SYMBOLIZER_PATH", symbolizer)
    # The progress target writes its file on every run: memory is ten times
    # faster than the disk for that.
    if os.access("/dev/shm", os.W_OK):
        env.setdefault("TMPDIR", "/dev/shm")
    print(f"fuzzing {name} for {seconds} s ...", flush=True)
    with open(log_path, "w") as log:
        code = subprocess.run(command, cwd=build, env=env, stdout=log, stderr=subprocess.STDOUT).returncode

    result = {"name": name, "code": code, "log": log_path, "cov": "-", "ft": "-", "corpus": "-",
              "runs": "-", "rate": "-", "found": sorted(glob.glob(os.path.join(artifacts, "*")))}
    with open(log_path, errors="replace") as log:
        for line in log:
            status = STATUS.match(line)
            if status:
                result["runs"], result["cov"], result["ft"], result["corpus"] = status.groups()
            stat = STAT.match(line)
            if stat and stat.group(1) == "number_of_executed_units":
                result["runs"] = stat.group(2)
            if stat and stat.group(1) == "average_exec_per_sec":
                result["rate"] = stat.group(2)
    return result


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    build, seconds = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    names = sys.argv[3:] or sorted(os.listdir(SEEDS))
    results = [run_target(build, name, seconds) for name in names]

    print(f"\n{'target':<16}{'seconds':>8}{'executions':>12}{'exec/s':>8}{'cov':>7}{'ft':>8}{'corpus':>8}  crashes")
    failed = False
    for r in results:
        bad = r["found"] or r["code"] != 0
        failed = failed or bad
        crashes = ", ".join(os.path.basename(p) for p in r["found"]) or ("none" if not bad else f"exit {r['code']}")
        print(f"{r['name']:<16}{seconds:>8}{r['runs']:>12}{r['rate']:>8}{r['cov']:>7}{r['ft']:>8}{r['corpus']:>8}  {crashes}")
    for r in results:
        if r["found"] or r["code"] != 0:
            print(f"\n{r['name']}: see {r['log']}; keep each fixed input in {os.path.join(SEEDS, r['name'])}/")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
