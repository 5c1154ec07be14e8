#!/usr/bin/env python3
"""Writes every character the app can show, for cutting its fonts: printable ASCII (numbers and
names are built at run time) plus every other printable character the given text sources hold.

JSON files count by their parsed strings (so "\\u2026" counts as the ellipsis it stands for),
C++ files by their string and character literals with escapes decoded (so "\\xE2\\x96\\xB8" counts
as the triangle it spells), and every file by its raw text as well.

Usage: collect_glyphs.py OUT SOURCE...   (OUT is left untouched when its text would not change)"""
import json
import re
import sys

IDENT = re.compile(r"[A-Za-z0-9_]")
SIMPLE_ESCAPES = {"n": 10, "t": 9, "r": 13, "a": 7, "b": 8, "f": 12, "v": 11, "0": 0}


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)


def decode_escapes(body):
    """The UTF-8 bytes a narrow literal's body stands for."""
    out = bytearray()
    i = 0
    while i < len(body):
        ch = body[i]
        if ch != "\\" or i + 1 == len(body):
            out += ch.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            if m:
                out.append(int(m.group(0), 16) & 0xFF)
                i += 2 + m.end()
                continue
        elif e in "uU":
            width = 4 if e == "u" else 8
            digits = body[i + 2:i + 2 + width]
            if re.fullmatch(r"[0-9A-Fa-f]{%d}" % width, digits):
                out += chr(int(digits, 16)).encode("utf-8", "surrogatepass")
                i += 2 + width
                continue
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + m.end()
            continue
        out.append(SIMPLE_ESCAPES.get(e, ord(e) if ord(e) < 0x80 else 0x3F))
        i += 2
    return bytes(out)


# Comments, raw strings, strings and character literals, in the order they come. A quote right
# after a digit or a name separates digits (1'000) rather than opening a character literal.
CPP_TOKEN = re.compile(r"""
    //[^\n]* | /\*.*?\*/
  | (?<![A-Za-z0-9_])(?:u8|u|U|L)?R"(?P<delim>[^(\s"]*)\((?P<raw>.*?)\)(?P=delim)"
  | (?:(?<![A-Za-z0-9_])(?:u8|u|U|L))?"(?P<str>(?:[^"\\\n]|\\.)*)"
  | (?:(?<![A-Za-z0-9_])(?:u8|u|U|L)|(?<![A-Za-z0-9_]))'(?P<chr>(?:[^'\\\n]|\\.)*)'
""", re.S | re.X)


def cpp_literals(text):
    """The decoded text of each run of string literals (adjacent ones join, as the compiler
    joins them) and of each character literal; comments are skipped."""
    runs = []
    joinable_end = None  # where the last string literal ended, while a next one could join it
    for m in CPP_TOKEN.finditer(text):
        if m.group("raw") is not None:
            body = m.group("raw").encode("utf-8")
        elif m.group("str") is not None:
            body = decode_escapes(m.group("str"))
        elif m.group("chr") is not None:
            runs.append(decode_escapes(m.group("chr")))
            joinable_end = None
            continue
        else:
            joinable_end = None  # a comment
            continue
        if joinable_end is not None and text[joinable_end:m.start()].strip() == "":
            runs[-1] += body
        else:
            runs.append(body)
        joinable_end = m.end()
    return [r.decode("utf-8", "replace") for r in runs]


def source_texts(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    yield text
    if path.endswith(".json"):
        yield from json_strings(json.loads(text))
    elif path.endswith((".cpp", ".h")):
        yield from cpp_literals(text)


def main() -> int:
    out, sources = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        for text in source_texts(path):
            chars.update(ch for ch in set(text) if ch.isprintable() and ch != "\ufffd")
    glyphs = "".join(sorted(chars))
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == glyphs:
                return 0
    except FileNotFoundError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(glyphs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
