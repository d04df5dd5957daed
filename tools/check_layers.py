#!/usr/bin/env python3
"""Fails on any #include that points up or sideways against the layer order.

The layers, lowest first: each may include its own headers and those of the layers before it.
The backend (the service and its SQLite store) sits on the engine alone, so the game's layers
may use it for the embedded backend; its PostgreSQL store is seen by the server alone. The SDL
back end sits on the engine alone. The executables may include everything.

Usage: check_layers.py [SOURCE_ROOT]   (default: the repository this script lives in)
"""
import pathlib
import re
import sys

# Folder under src/ (or app/) -> the folders its files may include.
ORDER = [
    "engine", "backend", "services", "content", "profile", "board", "combat", "online", "screens", "driver",
    "sim"
]
ALLOWED = {layer: set(ORDER[: i + 1]) for i, layer in enumerate(ORDER)}
ALLOWED["platform/sdl"] = {"engine", "platform/sdl"}
ALLOWED["backend/postgres"] = {"engine", "backend", "backend/postgres"}
# The backend server puts HTTP in front of the backend; no game layer sees it.
ALLOWED["server"] = {"engine", "backend", "backend/postgres", "server"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative: str) -> str | None:
    """The layer a path under src/ belongs to, or None."""
    for nested in ("platform/sdl", "backend/postgres"):
        if relative.startswith(nested + "/"):
            return nested
    head = relative.split("/", 1)[0]
    return head if head in ALLOWED else None


def check(root: pathlib.Path) -> list[str]:
    problems = []
    src = root / "src"
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        own = layer_of(path.relative_to(src).as_posix())
        if own is None:
            problems.append(f"{path.relative_to(root)}: not in any layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and target not in ALLOWED[own]:
                problems.append(f"{path.relative_to(root)}:{number}: {own} includes "
                                f"\"{match.group(1)}\" of the {target} layer above it")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1]
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer order", file=sys.stderr)
        return 1
    print("check-layers: every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
