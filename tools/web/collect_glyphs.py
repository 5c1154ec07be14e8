#!/usr/bin/env python3
"""Writes every character the app can show: printable ASCII (numbers and names are built at run
time) plus each other character found in the given text sources."""
import sys


def main() -> int:
    out, sources = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            chars.update(ch for ch in f.read() if ch.isprintable())
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
