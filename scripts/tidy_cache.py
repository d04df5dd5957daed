#!/usr/bin/env python3
"""Remembers which translation units clang-tidy found clean, so an unchanged unit is not
checked again.

A unit is known by what clang-tidy would read: the unit preprocessed (so every header it
includes, whatever changed in it), its compile flags, the .clang-tidy configuration and
clang-tidy's version. Only a whole run with no finding marks its units clean.

  tidy_cache.py stale BUILD_DIR SOURCES_REGEX KEYS_FILE  prints the units to check, one a line,
                                                         and keeps their keys in KEYS_FILE
  tidy_cache.py mark KEYS_FILE                           marks those units clean
"""

import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

CLANG = "clang++-14"
TIDY = "clang-tidy-14"


def cache_dir() -> pathlib.Path:
    base = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
    return pathlib.Path(base) / "torchward" / "tidy"


def unit_arguments(entry: dict) -> list[str]:
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def preprocess_command(arguments: list[str]) -> list[str]:
    """The unit's own command, run by clang as the preprocessor only."""
    command = [CLANG]
    skip = False
    for argument in arguments[1:]:
        if skip:
            skip = False
            continue
        if argument == "-o":
            skip = True
            continue
        if argument == "-c":
            continue
        command.append(argument)
    return command + ["-E", "-P", "-w", "-Wno-unknown-warning-option"]


def flags_without_output(arguments: list[str]) -> list[str]:
    flags, skip = [], False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        else:
            flags.append(argument)
    return flags


ROOT = pathlib.Path(__file__).resolve().parent.parent


def unit_key(entry: dict, shared: bytes) -> str | None:
    arguments = unit_arguments(entry)
    try:
        text = subprocess.run(preprocess_command(arguments), cwd=entry["directory"],
                              capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None  # not known: it is checked
    # The same sources in another clone are the same unit: the folder's own path is left out.
    root = str(ROOT).encode()
    digest = hashlib.sha256(shared)
    digest.update("\0".join(flags_without_output(arguments)).encode().replace(root, b"@"))
    digest.update(text.replace(root, b"@"))
    return digest.hexdigest()


def shared_part(build_dir: pathlib.Path) -> bytes:
    config = (ROOT / ".clang-tidy").read_bytes()
    version = subprocess.run([TIDY, "--version"], capture_output=True, check=True).stdout
    return config + b"\0" + version


def stale(build_dir: pathlib.Path, sources: str, keys_file: pathlib.Path) -> None:
    entries = json.loads((build_dir / "compile_commands.json").read_text())
    pattern = re.compile(sources)
    units = [entry for entry in entries if pattern.search(entry["file"])]
    shared = shared_part(build_dir)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        keys = list(pool.map(lambda entry: unit_key(entry, shared), units))
    known = cache_dir()
    to_check = [(entry["file"], key) for entry, key in zip(units, keys)
                if key is None or not (known / key).exists()]
    keys_file.write_text("".join(f"{key}\n" for _, key in to_check if key is not None))
    for file, _ in to_check:
        print(file)


def mark(keys_file: pathlib.Path) -> None:
    known = cache_dir()
    known.mkdir(parents=True, exist_ok=True)
    for key in keys_file.read_text().split():
        (known / key).touch()


def main() -> int:
    if len(sys.argv) == 5 and sys.argv[1] == "stale":
        stale(pathlib.Path(sys.argv[2]), sys.argv[3], pathlib.Path(sys.argv[4]))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "mark":
        mark(pathlib.Path(sys.argv[2]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
