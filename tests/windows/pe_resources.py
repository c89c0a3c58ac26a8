#!/usr/bin/env python3
"""Reads the resources of a Windows module back (through wrestool of icoutils) and checks
them against what is expected:

    pe_resources.py FILE [--string ID=TEXT]... [--icon-sizes 16,32,...]
                         [--version KEY=VALUE]... [--version-present KEY]...

--string      string resource ID holds TEXT (a string table block holds 16 strings, each
              a UTF-16 length and its characters)
--icon-sizes  the module's first icon group holds exactly these sizes, all 32-bit
--version     the version information's string table has KEY with the value VALUE
--version-present  the version information's string table has KEY with a value not empty

Prints each check with "ok" or "FAILED"; exits 1 when any failed.
"""
import argparse
import struct
import subprocess
import sys


def resource(path, rtype, name=None, raw=True):
    cmd = ["wrestool", "-x", "-t", str(rtype)]
    if name is not None:
        cmd += ["-n", str(name)]
    if raw:
        cmd.append("--raw")
    cmd.append(path)
    out = subprocess.run(cmd, capture_output=True, check=False).stdout
    return out


def string_resource(path, ident):
    block = resource(path, 6, ident // 16 + 1)
    if not block:
        return None
    pos = 0
    for index in range(16):
        if pos + 2 > len(block):
            return None
        (length,) = struct.unpack_from("<H", block, pos)
        pos += 2
        text = block[pos:pos + 2 * length].decode("utf-16-le")
        pos += 2 * length
        if index == ident % 16:
            return text if length else None
    return None


def icon_sizes(path):
    """The sizes of the first icon group, from its directory (GRPICONDIR)."""
    listing = subprocess.run(["wrestool", "-l", "-t", "14", path], capture_output=True,
                             text=True, check=False).stdout.split("\n")
    names = [part.split("=", 1)[1] for line in listing for part in line.split()
             if part.startswith("--name=")]
    if not names:
        return []
    group = resource(path, 14, names[0].strip("'"))
    if len(group) < 6:
        return []
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    sizes = []
    for i in range(count):
        width, height, _colours, _r, _planes, bits, _size, _id = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * i)
        sizes.append((width or 256, height or 256, bits))
    return sizes


def version_strings(path):
    """The key/value pairs of every string table of the version information."""
    data = resource(path, 16, 1)
    pairs = {}

    def align(pos):
        return (pos + 3) & ~3

    def node(pos, depth):
        length, value_length, kind = struct.unpack_from("<HHH", data, pos)
        end = pos + length
        key_end = pos + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[pos + 6:key_end].decode("utf-16-le")
        value_pos = align(key_end + 2)
        # Depth 3 is a string of a StringTable (VS_VERSIONINFO / StringFileInfo /
        # StringTable / String): its value is text of value_length characters.
        if depth == 3 and kind == 1:
            text = data[value_pos:value_pos + 2 * value_length].decode("utf-16-le")
            pairs[key] = text.rstrip("\0")
            return end
        child = align(value_pos + (value_length if kind == 0 else 2 * value_length))
        if depth == 0:
            child = align(value_pos + value_length)  # the fixed VS_FIXEDFILEINFO
        while child + 6 <= end:
            next_child = node(child, depth + 1)
            if next_child <= child:
                break
            child = align(next_child)
        return end

    if len(data) >= 6:
        node(0, 0)
    return pairs


def fixed_versions(path):
    """The file and product versions of the fixed part (VS_FIXEDFILEINFO) of the version
    information, each as "a.b.c.d"."""
    data = resource(path, 16, 1)
    fixed = data.find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        return None, None
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, fixed + 8)

    def text(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    return text(file_ms, file_ls), text(product_ms, product_ls)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--string", action="append", default=[])
    parser.add_argument("--icon-sizes")
    parser.add_argument("--version", action="append", default=[])
    parser.add_argument("--version-present", action="append", default=[])
    parser.add_argument("--fixed-version", help="a.b.c.d, the fixed file and product version")
    args = parser.parse_args()

    failures = 0

    def check(what, ok, got):
        nonlocal failures
        print(f"{'ok' if ok else 'FAILED'}: {args.file}: {what}" + ("" if ok else f" (got {got!r})"))
        failures += 0 if ok else 1

    for item in args.string:
        ident, text = item.split("=", 1)
        got = string_resource(args.file, int(ident))
        check(f"string {ident} is {text!r}", got == text, got)
    if args.icon_sizes:
        want = [(int(s), int(s), 32) for s in args.icon_sizes.split(",")]
        got = icon_sizes(args.file)
        check(f"the first icon holds {args.icon_sizes} pixels at 32 bits", sorted(got) == sorted(want), got)
    strings = version_strings(args.file) if args.version or args.version_present else {}
    for item in args.version:
        key, value = item.split("=", 1)
        check(f"version {key} is {value!r}", strings.get(key) == value, strings.get(key))
    for key in args.version_present:
        check(f"version {key} is set", bool(strings.get(key)), strings.get(key))
    if args.fixed_version:
        got = fixed_versions(args.file)
        check(f"the fixed file and product versions are {args.fixed_version}",
              got == (args.fixed_version, args.fixed_version), got)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
