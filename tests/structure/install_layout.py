#!/usr/bin/env python3
"""Installs the build into a temporary prefix and checks the layout: the
program folder with the executable, its modules and the themes, bin/rastoccmd
as a relative link that runs, the man page rendering without warnings, and
the desktop entry naming an installed icon."""
import os
import subprocess
import sys
import tempfile


def main():
    build = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, capture_output=True)
        program = os.path.join(prefix, "lib", "rastoccmd")
        for name in ["rastoccmd", "librastoc-window.so", "librastoc-drawing.so", "gfx/handdrawn.zip", "gfx/flat.zip"]:
            if not os.path.isfile(os.path.join(program, name)):
                problems.append(f"lib/rastoccmd/{name} is not installed")
        link = os.path.join(prefix, "bin", "rastoccmd")
        if not os.path.islink(link):
            problems.append("bin/rastoccmd is not a link")
        elif os.readlink(link) != "../lib/rastoccmd/rastoccmd":
            problems.append(f"bin/rastoccmd points at {os.readlink(link)}")
        else:
            env = dict(os.environ, XDG_RUNTIME_DIR=prefix, ASAN_OPTIONS="detect_leaks=0")
            run = subprocess.run([link, "-v"], capture_output=True, text=True, env=env, cwd="/")
            if run.returncode != 0 or run.stdout != "2.3\n":
                problems.append(f"bin/rastoccmd -v gave {run.returncode} {run.stdout!r} {run.stderr!r}")

        page = os.path.join(prefix, "share", "man", "man1", "rastoccmd.1")
        if not os.path.isfile(page):
            problems.append("the man page is not installed")
        else:
            render = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", page], capture_output=True, text=True)
            if render.returncode != 0 or render.stderr:
                problems.append(f"the man page renders with warnings: {render.stderr.strip()}")

        entry = os.path.join(prefix, "share", "applications", "rastoccmd.desktop")
        if not os.path.isfile(entry):
            problems.append("the desktop entry is not installed")
        else:
            with open(entry, encoding="utf-8") as f:
                keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
            if keys.get("Exec") != "rastoccmd" or keys.get("Type") != "Application":
                problems.append(f"the desktop entry starts {keys.get('Exec')!r}")
            for size in ["48x48", "128x128", "256x256"]:
                icon = os.path.join(prefix, "share", "icons", "hicolor", size, "apps", keys.get("Icon", "") + ".png")
                if not os.path.isfile(icon):
                    problems.append(f"no {size} icon named {keys.get('Icon')!r}")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
