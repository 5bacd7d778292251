"""What a Windows program's manifest says, read as XML from the program's resources
(unpacked by 7z): the level of rights it asks for, its description, in which NSIS names
itself and its version, and whether it declares itself DPI-aware.

Usage: tests/manifest.py PROGRAM FIELD...
    FIELD: level, description or dpiAware; prints each on a line of its own, empty
    where the manifest has none"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

FIELDS = {"level": ("requestedExecutionLevel", "level"), "description": ("description", None),
          "dpiAware": ("dpiAware", None)}


def read(program):
    """The manifest's fields by name; a field that it lacks is None."""
    found = dict.fromkeys(FIELDS)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["7z", "x", "-y", "-tPE", "-o" + folder, program], stdout=subprocess.DEVNULL, check=True)
        resources = os.path.join(folder, ".rsrc", "MANIFEST")
        for name in sorted(os.listdir(resources)):
            for element in ElementTree.parse(os.path.join(resources, name)).iter():
                tag = element.tag.rsplit("}", 1)[-1]
                for field, (wanted, attribute) in FIELDS.items():
                    if tag == wanted and found[field] is None:
                        found[field] = element.get(attribute) if attribute else (element.text or "").strip()
    return found


if __name__ == "__main__":
    if len(sys.argv) < 3 or not set(sys.argv[2:]) <= set(FIELDS):
        sys.exit(__doc__)
    found = read(sys.argv[1])
    print("\n".join(found[field] or "" for field in sys.argv[2:]))
