"""CMakePresets.json read as CMake reads it, whatever its layout: a preset's field is its
own or else the first that the presets it inherits give, in their order, each with its
own inheritance; a map such as cacheVariables or environment is merged, the preset's own
entries first. The release presets are the configure presets of the workflows that make
release files (a package step, or the web page), and release itself, the README's build.

Usage: tests/presets.py release
    prints the release presets, one a line"""
import json
import os
import sys

FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "CMakePresets.json")


def load(path=FILE):
    with open(path, encoding="utf-8") as text:
        return json.load(text)


def field(presets, kind, name, key):
    """The value of key for the preset name of kind ("configurePresets", ...), or None."""
    preset = next(p for p in presets[kind] if p["name"] == name)
    parents = preset.get("inherits", [])
    found = [field(presets, kind, parent, key) for parent in ([parents] if isinstance(parents, str) else parents)]
    own = preset.get(key)
    if isinstance(own, dict) or any(isinstance(value, dict) for value in found):
        merged = {}
        for value in reversed([own] + found):
            merged.update(value or {})
        return merged
    return next((value for value in [own] + found if value is not None), None)


def release(presets):
    names = ["release"]
    for workflow in presets["workflowPresets"]:
        steps = workflow["steps"]
        if steps[-1]["type"] == "package" or workflow["name"] == "web":
            names.append(steps[0]["name"])
    return list(dict.fromkeys(names))


if __name__ == "__main__":
    if sys.argv[1:] != ["release"]:
        sys.exit(__doc__)
    print("\n".join(release(load())))
