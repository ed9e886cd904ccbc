#!/usr/bin/env python3
"""Fails when the executable loads a GUI library (a command-line run must
not), when the window module defines a global record the executable also
defines (it would be a second copy the executable never sees), or when the
module does not take the shared records from the executable."""
import subprocess
import sys

# Records that start-up and the window must share.
SHARED = ["ConversionSettings", "ConversionJob"]
GUI_LIBRARIES = ["libQt6Gui", "libQt6Widgets"]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def dynamic_symbols(path):
    """Name -> (type, binding, section) of the dynamic symbol table."""
    symbols = {}
    for line in run("readelf", "--dyn-syms", "--wide", path).splitlines():
        fields = line.split()
        if len(fields) < 8 or not fields[0].endswith(":"):
            continue
        kind, binding, section, name = fields[3], fields[4], fields[6], fields[7].split("@")[0]
        symbols[name] = (kind, binding, section)
    return symbols


def defined_objects(symbols):
    # Ordinary global data; unique and weak ones are merged by the loader.
    return {n for n, (kind, binding, section) in symbols.items()
            if kind == "OBJECT" and binding == "GLOBAL" and section != "UND"}


def main():
    executable, module = sys.argv[1], sys.argv[2]
    problems = []
    loaded = run("ldd", executable)
    for library in GUI_LIBRARIES:
        if library in loaded:
            problems.append(f"{executable} loads {library}")

    exe_symbols = dynamic_symbols(executable)
    module_symbols = dynamic_symbols(module)
    for name in sorted(defined_objects(exe_symbols) & defined_objects(module_symbols)):
        problems.append(f"{name} is defined by both the executable and the module")
    for name in SHARED:
        if name not in defined_objects(exe_symbols):
            problems.append(f"the executable does not export {name}")
        if module_symbols.get(name, ("", "", ""))[2] != "UND":
            problems.append(f"the module does not take {name} from the executable")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
