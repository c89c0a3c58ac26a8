#!/usr/bin/env python3
"""tools/include_graph.py on small trees of its own: which includes it refuses, and that it
sees a page whose graph is out of date."""

import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                      "include_graph.py")
_found = importlib.util.spec_from_file_location("include_graph", SCRIPT)
include_graph = importlib.util.module_from_spec(_found)
_found.loader.exec_module(include_graph)

LAYERS = [[("base", "")], [("platform", "")], [("physics", ""), ("registry", "")],
          [("shell", "")]]


class IncludeGraphTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.layers = include_graph.LAYERS
        include_graph.LAYERS = LAYERS
        self.make_tree("tree")

    def tearDown(self):
        include_graph.LAYERS = self.layers
        self.folder.cleanup()

    # A small src/ whose includes all point down or stay in their folder.
    def make_tree(self, name):
        self.src = os.path.join(self.folder.name, name, "src")
        self.doc = os.path.join(self.folder.name, name, "architecture.md")
        self.write("base/strings.h", "#pragma once\n")
        self.write("platform/registry_store.h", '#include "base/strings.h"\n')
        self.write("platform/win32/registry_store.cpp",
                   '#include "platform/registry_store.h"\n#include "base/strings.h"\n')
        self.write("physics/ode.h", '#include "platform/registry_store.h"\n')
        self.write("registry/registry.h", '#include "platform/registry_store.h"\n')
        self.write("shell/main.cpp", '#include "physics/ode.h"\n#include <vector>\n'
                   '#include "registry/registry.h"\n#include "local.h"\n')
        self.write("shell/local.h", "")

    def write(self, name, text):
        path = os.path.join(self.src, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def test_refuses_what_points_up_or_sideways_or_lies_outside_the_layers(self):
        cases = [
            ("none", None, None, []),
            ("up from a backend", "platform/win32/monitors.cpp", '#include "physics/ode.h"\n',
             ["src/platform/win32/monitors.cpp:1: includes \"physics/ode.h\": physics/ lies "
              "above platform/"]),
            ("up, on a later line", "base/utf.h", '#pragma once\n\n#include "shell/local.h"\n',
             ["src/base/utf.h:3: includes \"shell/local.h\": shell/ lies above base/"]),
            ("sideways", "registry/registry.cpp", '#include "physics/ode.h"\n',
             ["src/registry/registry.cpp:1: includes \"physics/ode.h\": physics/ lies beside "
              "registry/ on the same level"]),
            ("a folder in no layer", "extra/thing.h", '#include "base/strings.h"\n',
             ["src/extra/ is in no layer: add it to LAYERS in tools/include_graph.py"]),
        ]
        for name, path, text, expected in cases:
            with self.subTest(name):
                self.make_tree(name)
                if path:
                    self.write(path, text)
                self.assertEqual(include_graph.problems(self.src), expected)

    # The program's exit status and what it printed, for the tree's page.
    def run_program(self, mode):
        errors = io.StringIO()
        argv = sys.argv
        sys.argv = ["include_graph.py", mode, "--src", self.src, "--doc", self.doc]
        try:
            with contextlib.redirect_stderr(errors):
                status = include_graph.main()
        finally:
            sys.argv = argv
        return status, errors.getvalue()

    def test_the_page_must_show_the_graph_that_the_sources_have(self):
        with open(self.doc, "w") as f:
            f.write(f"Layers\n\n{include_graph.BEGIN}\n{include_graph.END}\nmore text\n")
        status, errors = self.run_program("--check")
        self.assertEqual(status, 1)
        self.assertIn("include_graph.py --write", errors)
        self.assertEqual(self.run_program("--write"), (0, ""))
        with open(self.doc) as f:
            page = f.read()
        self.assertTrue(page.startswith("Layers\n\n") and page.endswith("\nmore text\n"))
        self.assertIn("  shell --> physics\n", page)
        self.assertNotIn("shell --> shell", page)
        self.assertEqual(self.run_program("--check"), (0, ""))
        # A new include makes the page stale again.
        self.write("physics/ode.cpp", '#include "base/strings.h"\n')
        self.assertEqual(self.run_program("--check")[0], 1)

if __name__ == "__main__":
    unittest.main()
