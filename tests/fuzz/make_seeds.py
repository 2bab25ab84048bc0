#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets from the shipped files: small,
valid inputs the fuzzers start from. Run from the repository root; inputs the
fuzzers found (crash-* and the like) are kept beside the seeds and left alone."""
import os
import re
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
RECORD = 977  # bytes per level record


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(*parts):
    with open(os.path.join(ROOT, *parts), "rb") as f:
        return f.read()


def level_file_seeds():
    levels = read("media", "mapy30.txt")
    two = levels[:2 * RECORD]
    write("level_file", "seed-level1-of-two", struct.pack("<i", 1) + two)
    write("level_file", "seed-level2-of-two", struct.pack("<i", 2) + two)
    write("level_file", "seed-level2-lf-only", struct.pack("<i", 2) + two.replace(b"\r\n", b"\n"))
    write("level_file", "seed-level3-beyond", struct.pack("<i", 3) + two)


def scramble(plain):
    return bytes((b + i) % 256 for i, b in enumerate(plain))


def progress_seeds():
    for name, plain in [("defaults", b"0.002 2 0 1 1"), ("slow-muted", b"0.003 1 1 5 4"),
                        ("fastest-all-solved", b"0 4 0 30 29"), ("speed3", b"0.001 3 0 12 11")]:
        write("progress", "seed-" + name, scramble(plain))


def texts_seeds():
    write("texts", "seed-shipped", read("media", "teksty.txt"))
    write("texts", "seed-formats", b"Level %d\r\nPushes:%5d\r\n100%% sure: %-3i|\r\nplain % text\r\n")


def level_import_seeds():
    source = read("levels", "brumlaki.txt").decode()
    blocks = [b for b in re.split(r"\n\s*\n", source) if "#" in b and not b.lstrip().startswith("; Brumlaki")]
    for k, block in enumerate(blocks[:3], 1):
        write("level_import", f"seed-level{k}", (block.strip("\n") + "\n").encode())
    write("level_import", "seed-two-levels", ("\n\n".join(blocks[:2]) + "\n").encode())


def collection_seeds():
    # Sources of our own in the common notation, one feature each.
    seeds = {
        "plain": "; Corner\n#####\n#@$.#\n#####\n",
        "on-targets": "; Start solved in part\n#######\n#+*$$.#\n#     #\n#######\n",
        "run-length-and-bars": "; One line\n5#|#@$.#|5#\n\n--7#\n__#@2$2.#\n--7#\n",
        "turned": "; Tall\n###\n#@#\n#$#\n#.#\n" + "# #\n" * 12 + "###\n",
        "left-out": "; No worker\n#####\n# $.#\n#####\n\n; Open\n#####\n#@$.\n#####\n\n; Good\n#####|#@$.#|#####\n",
        "crlf-bom-title": "\ufeff; Caf\u00e9\r\n#####\r\n#@$.#\r\n#####\r\n",
    }
    for name, text in seeds.items():
        write("collection", "seed-" + name, text.encode())


def window_settings_seeds():
    for name, text in [("default", b"1020 710 0\n"), ("fullscreen", b"1280 800 1\n"),
                       ("smallest", b"255 177 0")]:
        write("window_settings", "seed-" + name, text)


def solutions_seeds():
    shipped = read("media", "solutions.txt").decode().splitlines()
    write("solutions", "seed-shipped-head", ("\n".join(shipped[:5]) + "\n").encode())
    # The fuzz target's own level: the first line solves it, the others do not.
    write("solutions", "seed-small-level", b"1 6 dRRRlDldRR\n2 1 R\n3 0 udlr\r\n; done\n")


def level_records_seeds():
    header = b"brumlaki records 1\n"
    write("level_records", "seed-two-levels",
          header + b"00000000000000a1 6 9 PPLGDDPPP\nffffffffffffffff 12 3 LLD\n")
    write("level_records", "seed-damaged",
          header + b"00000000000000a1 6 8 PPLGDDPPP\nzz 1 1 P\n00000000000000b2 7 2 PX\n")


if __name__ == "__main__":
    window_settings_seeds()
    level_file_seeds()
    progress_seeds()
    texts_seeds()
    level_import_seeds()
    collection_seeds()
    solutions_seeds()
    level_records_seeds()
