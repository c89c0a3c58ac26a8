#!/usr/bin/env python3
"""The layers of src/ and the graph of their includes.

Every folder of src/ is a layer; a backend folder (platform/win32, ui/headless, shell/linux ...)
belongs to the layer of its parent. LAYERS below declares their order from the bottom up. A
file may include files of its own folder and of the layers below it, never of a layer above it
nor of another folder of its own level.

  include_graph.py --check   checks the includes and that docs/architecture.md shows the graph
                             that src/ has (exit status 1 and the reasons otherwise)
  include_graph.py --write   writes the graph into docs/architecture.md

--src and --doc choose other folders and files than those of this checkout.
"""

import argparse
import os
import re
import sys

# The layers from the bottom up. Each level holds one or more folders of src/ that include
# nothing of one another.
LAYERS = [
    [("base", "shared small types and helpers: vectors, colours, exceptions, texts, UTF, "
              "random numbers")],
    [("platform", "the operating system behind narrow interfaces: registry store, files, "
                  "display modes, monitors, windows with OpenGL; posix/, x11/, win32/")],
    [("physics", "the physics library's binding: loaded by full path, every entry point bound "
                 "by name"),
     ("registry", "typed settings over a registry store, and the encodings of their values")],
    [("settings", "the one settings table and its persistence under the user's key"),
     ("scenegraph", "scene objects, materials, meshes, camera, light, skybox, lens flare; no "
                    "OpenGL call")],
    [("render", "OpenGL drawing of a scene graph, window-less contexts (egl/), PNG files"),
     ("ui", "the component model with published properties, and the controls; win32/, "
            "headless/")],
    [("translation", "the translation table with its three forms, and the interface "
                     "translator"),
     ("mobiles", "the mobile, its parts and threads")],
    [("models", "the four mobile models"),
     ("designs", "mobiles from design files: the format's reader, balance, clearance, the "
                 "generator, and the mobile built from a design")],
    [("scene", "the scene frame, its cadencer, the wind, the scene viewer, the frame's view of "
               "the data")],
    [("data", "the data module: data folders, catalogues, material libraries, display modes, "
              "the properties that keep the settings")],
    [("options", "the options window, its sliders and its translation table")],
    [("shell", "the programs: windows/ (the Windows module), linux/ (the Linux program), the "
               "saver's rules that both follow")],
]

BEGIN = "<!-- include-graph: begin (made by tools/include_graph.py --write) -->"
END = "<!-- include-graph: end -->"
SOURCE_SUFFIXES = (".h", ".cpp", ".inc", ".c", ".rc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.M)


def level_of():
    return {folder: level for level, folders in enumerate(LAYERS) for folder, _ in folders}


def includes(src):
    """(file, line, including folder, included folder, text) for every include of src/ that
    names a file of src/."""
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if "/" not in rel:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if os.path.isfile(os.path.join(src, target)):
                    included = target.split("/")[0] if "/" in target else rel.split("/")[0]
                elif os.path.isfile(os.path.join(root, target)):
                    included = rel.split("/")[0]
                else:
                    continue  # not a file of src/: a library's header
                line = text.count("\n", 0, match.start()) + 1
                found.append((rel, line, rel.split("/")[0], included, target))
    return found


def folders(src):
    return sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))


def problems(src):
    levels = level_of()
    found = []
    for folder in folders(src):
        if folder not in levels:
            found.append(f"src/{folder}/ is in no layer: add it to LAYERS in tools/include_graph.py")
    for folder in levels:
        if folder not in folders(src):
            found.append(f"LAYERS names {folder}/, which src/ does not have")
    for rel, line, including, included, target in includes(src):
        if including == included or including not in levels or included not in levels:
            continue
        if levels[included] > levels[including]:
            found.append(f"src/{rel}:{line}: includes \"{target}\": {included}/ lies above {including}/")
        elif levels[included] == levels[including]:
            found.append(f"src/{rel}:{line}: includes \"{target}\": {included}/ lies beside {including}/ on the same level")
    return found


def graph(src):
    """The block of docs/architecture.md between the markers: the layers and their includes."""
    edges = {}
    for _, _, including, included, _ in includes(src):
        if including != included:
            edges.setdefault(including, set()).add(included)
    lines = [BEGIN, "", "| level | folder | what it holds | includes |", "|---|---|---|---|"]
    for level in reversed(range(len(LAYERS))):
        for folder, what in LAYERS[level]:
            uses = ", ".join(f"{d}/" for d in sorted(edges.get(folder, ()), key=lambda d: (-level_of()[d], d)))
            lines.append(f"| {level + 1} | `{folder}/` | {what} | {uses or '—'} |")
    lines += ["", "```mermaid", "flowchart BT"]
    for level, layer in enumerate(LAYERS):
        lines.append(f"  subgraph L{level + 1}[\"level {level + 1}\"]")
        lines += [f"    {folder}[\"{folder}/\"]" for folder, _ in layer]
        lines.append("  end")
    for including in sorted(edges, key=lambda d: level_of().get(d, -1)):
        for included in sorted(edges[including], key=lambda d: (-level_of().get(d, -1), d)):
            lines.append(f"  {including} --> {included}")
    lines += ["```", "", END]
    return "\n".join(lines)


def replaced(doc_text, block):
    if BEGIN not in doc_text or END not in doc_text:
        raise SystemExit(f"the document has no markers {BEGIN} ... {END}")
    head = doc_text[: doc_text.index(BEGIN)]
    tail = doc_text[doc_text.index(END) + len(END):]
    return head + block + tail


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--write", action="store_true")
    parser.add_argument("--src", default=os.path.join(here, "src"))
    parser.add_argument("--doc", default=os.path.join(here, "docs", "architecture.md"))
    args = parser.parse_args()

    with open(args.doc, encoding="utf-8") as f:
        doc_text = f.read()
    new_text = replaced(doc_text, graph(args.src))
    if args.write:
        if new_text != doc_text:
            with open(args.doc, "w", encoding="utf-8") as f:
                f.write(new_text)
        found = problems(args.src)
    else:
        found = problems(args.src)
        if new_text != doc_text:
            found.append(f"{args.doc} does not show the includes of src/ as they are: "
                         "run python3 tools/include_graph.py --write and commit the document")
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
