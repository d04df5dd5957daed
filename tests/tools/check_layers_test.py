#!/usr/bin/env python3
"""The layer check passes a tree whose includes point down, and fails a planted upward or
sideways include, naming the file and line."""
import pathlib
import subprocess
import sys
import tempfile

CHECKER = sys.argv[1]


def run(files: dict[str, str]) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, CHECKER, str(root)], capture_output=True, text=True)


def expect(condition: bool, message: str) -> None:
    if not condition:
        print("FAILED:", message)
        sys.exit(1)


clean = {
    "engine/node.h": "#pragma once\n",
    "content/weapon_data.h": '#pragma once\n#include "engine/node.h"\n#include <vector>\n',
    "screens/menu.cpp": '#include "content/weapon_data.h"\n#include "screens/menu.h"\n',
    "screens/menu.h": "#pragma once\n",
    "platform/sdl/window.cpp": '#include "engine/node.h"\n',
    "backend/backend_service.h": "#pragma once\n",
    "server/request_handler.cpp": '#include "backend/backend_service.h"\n',
}
result = run(clean)
expect(result.returncode == 0, "a clean tree passes: " + result.stderr)

cases = [
    ("content/weapon_data.h", '#pragma once\n\n#include "profile/user_data.h"\n', 3, "profile"),
    ("board/card.cpp", '#include "engine/node.h"\n#include "combat/combat_engine.h"\n', 2, "combat"),
    ("platform/sdl/window.cpp", '#include "screens/menu.h"\n', 1, "screens"),
    ("engine/node.h", '#pragma once\n#include "platform/sdl/window.h"\n', 2, "platform/sdl"),
    ("server/request_handler.cpp", '#include "content/weapon_data.h"\n', 1, "content"),
    ("screens/menu.cpp", '#include "server/request_handler.h"\n', 1, "server"),
    ("backend/backend_service.h", '#pragma once\n#include "services/client_api.h"\n', 2, "services"),
    ("services/local_client.cpp", '#include "backend/postgres/store.h"\n', 1, "backend/postgres"),
]
for name, text, line, target in cases:
    result = run({**clean, name: text})
    expect(result.returncode != 0, f"{name} including {target} fails")
    expect(f"src/{name}:{line}:" in result.stderr, f"the report names {name}:{line}: {result.stderr}")
    expect(target in result.stderr, f"the report names the {target} layer")
print("check_layers_test: passed")
