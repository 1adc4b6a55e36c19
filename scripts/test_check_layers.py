#!/usr/bin/env python3
"""Tests for check-layers.py against small throwaway source trees."""

import importlib.util
import io
import subprocess
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout
from pathlib import Path

sys.dont_write_bytecode = True

SCRIPT = Path(__file__).resolve().parent / "check-layers.py"
_spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# One header per folder, each including only what it may: the shape of the
# real tree, and clean.
CLEAN_TREE = {
    "main.cpp": '#include "shell/ZkShell.h"\n#include "app/UILog.h"\n',
    "app/UILog.h": "#pragma once\n",
    "app/UILog.cpp": '#include "UILog.h"\n#include "app/UILog.h"\n#include <QString>\n',
    "sdk/KorvSdkAdaptor.h": '#include "app/UILog.h"\n',
    "share/ShareSource.h": '#include "video/VideoView.h"\n#include "web/WebPage.h"\n',
    "chat/ChatWindow.h": '#include "web/WebPage.h"\n',
    "settings/SettingsPage.h": '#include "video/VideoView.h"\n',
    "annotation/AnnotationLayer.h": '#include "ui/widgets/ZkButton.h"\n',
    "web/WebPage.h": '#include "ui/widgets/ZkButton.h"\n',
    "ui/framework/ZkFrame.h": '#include "app/UILog.h"\n',
    "ui/widgets/ZkButton.h": '#include "ui/framework/ZkFrame.h"\n',
    "login/LoginWindow.h": '#include "ui/widgets/ZkButton.h"\n#include "sdk/KorvSdkAdaptor.h"\n',
    "login/LoginWindow.cpp": '#include "LoginWindow.h"\n#include "ui_LoginWindow.h"\n',
    "home/HomeWindow.h": '#include "ui/widgets/ZkButton.h"\n',
    "meeting/ZkMeetingWindow.h": "#pragma once\n",
    "meeting/ZkMeetingWindowCloseForm.h": '#include "meeting/ZkMeetingWindow.h"\n',
    "meeting/MeetingWindow.cpp": '#include "meeting/features/HandupDialog.h"\n',
    "meeting/features/HandupDialog.h": '#include "ui/widgets/ZkButton.h"\n',
    "upgrade/resources/res/Common/icon.png": "",
    "video/VideoView.h": '#include "annotation/AnnotationLayer.h"\n',
    "shell/ZkShell.h": '#include "login/LoginWindow.h"\n',
}


def build_tree(base, files):
    root = Path(base) / "src"
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return root


class TreeCase(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self._tmp.cleanup)

    def tree(self, extra=None):
        # A fresh directory per call, so subtests never see each other's files.
        files = dict(CLEAN_TREE)
        files.update(extra or {})
        return build_tree(tempfile.mkdtemp(dir=self._tmp.name), files)

    def run_main(self, root):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = check_layers.main(["--root", str(root)])
        return code, out.getvalue(), err.getvalue()


class IncludeDirectionTest(TreeCase):
    def test_clean_tree_passes(self):
        root = self.tree()
        code, out, _ = self.run_main(root)
        self.assertEqual(code, 0)
        sources = sum(1 for p in CLEAN_TREE if not p.endswith(".png"))
        self.assertEqual(out, f"layers: ok ({sources} files)\n")

    # (file, its include, expected reason or None when allowed)
    CASES = [
        # Back-edges and sideways edges.
        ("app/Bad.cpp", "sdk/KorvSdkAdaptor.h", "app may not include sdk"),
        ("sdk/Bad.cpp", "ui/framework/ZkFrame.h", "sdk may not include ui/framework"),
        ("ui/widgets/Bad.h", "share/ShareSource.h", "ui/widgets may not include share"),
        ("video/Bad.h", "share/ShareSource.h", "video may not include share"),
        ("annotation/Bad.cpp", "video/VideoView.h", "annotation may not include video"),
        ("ui/widgets/Bad.cpp", "annotation/AnnotationLayer.h", "ui/widgets may not include annotation"),
        # Parts the windows embed are peers.
        ("share/Bad.cpp", "chat/ChatWindow.h", "share may not include chat"),
        ("chat/Bad.cpp", "settings/SettingsPage.h", "chat may not include settings"),
        ("settings/Bad.cpp", "share/ShareSource.h", "settings may not include share"),
        ("share/Bad.cpp", "login/LoginWindow.h", "share may not include login"),
        ("meeting/Good.cpp", "share/ShareSource.h", None),
        ("ui/framework/Bad.cpp", "ui/widgets/ZkButton.h", "ui/framework may not include ui/widgets"),
        ("ui/widgets/Bad.cpp", "login/LoginWindow.h", "ui/widgets may not include login"),
        ("login/Bad.cpp", "home/HomeWindow.h",
         "login may not include home; features never include each other"),
        ("home/Bad.cpp", "meeting/features/HandupDialog.h",
         "home may not include meeting/features; features never include each other"),
        ("meeting/features/Bad.cpp", "login/LoginWindow.h",
         "meeting may not include login; features never include each other"),
        ("login/Bad.cpp", "shell/ZkShell.h", "login may not include shell"),
        # The meeting window's interface sits below the features; the
        # meeting's own headers are the meeting's.
        ("ui/widgets/Bad.cpp", "meeting/ZkMeetingWindow.h", "ui/widgets may not include meeting"),
        ("login/Bad.cpp", "meeting/ZkMeetingWindow.h",
         "login may not include meeting; features never include each other"),
        ("home/Bad.cpp", "meeting/ZkMeetingWindowCloseForm.h",
         "home may not include meeting; features never include each other"),
        # A folder nobody has listed is a feature.
        ("tools/Bad.cpp", "login/LoginWindow.h",
         "tools may not include login; features never include each other"),
        # Embedded views sit below the windows and beside each other.
        ("video/Bad.cpp", "meeting/ZkMeetingWindow.h", "video may not include meeting"),
        ("web/Bad.cpp", "video/VideoView.h", "web may not include video"),
        ("meeting/Good.cpp", "video/VideoView.h", None),
        ("app/Bad.cpp", "video/VideoView.h", "app may not include video"),
        # A resource subfolder still belongs to its feature.
        ("upgrade/resources/Bad.h", "home/HomeWindow.h",
         "upgrade may not include home; features never include each other"),
        # Spelling must not hide an edge.
        ("app/Bad.cpp", "../sdk/KorvSdkAdaptor.h", "app may not include sdk"),
        ("app/Bad.cpp", "sdk/NotWrittenYet.h", "app may not include sdk"),
        ("app/Bad.hpp", "sdk/KorvSdkAdaptor.h", "app may not include sdk"),
        ("app/Bad.cc", "sdk/KorvSdkAdaptor.h", "app may not include sdk"),

        # Allowed.
        ("login/Ok.cpp", "ui/framework/ZkFrame.h", None),
        ("meeting/features/Ok.cpp", "meeting/ZkMeetingWindow.h", None),
        ("meeting/Ok.cpp", "meeting/features/HandupDialog.h", None),
        ("shell/Ok.cpp", "meeting/features/HandupDialog.h", None),
        ("shell/Ok.cpp", "login/LoginWindow.h", None),
        ("Ok.cpp", "home/HomeWindow.h", None),
        ("Ok.cpp", "meeting/features/HandupDialog.h", None),
        ("app/Ok.cpp", "UILog.h", None),
        ("login/Ok.cpp", "ui_Ok.h", None),
        ("ui/widgets/Ok.cpp", "ui/framework/ZkFrame.h", None),
        ("video/Ok.cpp", "ui/widgets/ZkButton.h", None),
        # Not one of ours: third-party path, or escaping the tree.
        ("app/Ok.cpp", "nlohmann/json.hpp", None),
        ("app/Ok.cpp", "../../rtcsdk/include/korv.h", None),
    ]

    def test_cases(self):
        for rel, include, reason in self.CASES:
            with self.subTest(file=rel, include=include):
                root = self.tree({rel: f'#pragma once\n#include "{include}"\n'})
                code, out, _ = self.run_main(root)
                if reason is None:
                    self.assertEqual(code, 0, out)
                    self.assertTrue(out.startswith("layers: ok"), out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertEqual(
                        out, f'src/{rel}:2: includes "{include}" ({reason})\n')

    def test_include_beside_the_file_is_local(self):
        # app/sdk/ is app's own folder, whatever its name suggests.
        root = self.tree({
            "app/sdk/Wrapper.h": "#pragma once\n",
            "app/Ok.cpp": '#include "sdk/Wrapper.h"\n',
        })
        self.assertEqual(check_layers.check(root)[0], [])


class IncludeSyntaxTest(TreeCase):
    SPELLINGS = [
        ('#include "sdk/KorvSdkAdaptor.h"', True),
        ('#  include "sdk/KorvSdkAdaptor.h"', True),
        ('  #\tinclude\t"sdk/KorvSdkAdaptor.h"  // why not', True),
        ('#include"sdk/KorvSdkAdaptor.h"', True),
        ('#include <sdk/KorvSdkAdaptor.h>', False),
        ('// #include "sdk/KorvSdkAdaptor.h"', False),
        ('QString s = "#include \\"sdk/KorvSdkAdaptor.h\\"";', False),
    ]

    def test_spellings(self):
        for line, flagged in self.SPELLINGS:
            with self.subTest(line=line):
                root = self.tree({"app/Bad.cpp": line + "\n"})
                violations, _ = check_layers.check(root)
                self.assertEqual(len(violations), 1 if flagged else 0, violations)

    def test_other_file_types_are_not_scanned(self):
        root = self.tree({
            "app/notes.txt": '#include "sdk/KorvSdkAdaptor.h"\n',
            "app/app.qrc": '#include "sdk/KorvSdkAdaptor.h"\n',
        })
        self.assertEqual(check_layers.check(root)[0], [])


class ReportTest(TreeCase):
    def test_every_violation_is_reported_with_its_line(self):
        root = self.tree({
            "app/UILog.cpp": ('#include "UILog.h"\n'
                              '\n'
                              '#include "sdk/KorvSdkAdaptor.h"\n'
                              '#include "app/UILog.h"\n'
                              '#include "ui/widgets/ZkButton.h"\n'),
            "login/Bad.h": '#include "home/HomeWindow.h"\n',
        })
        code, out, err = self.run_main(root)
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            'src/app/UILog.cpp:3: includes "sdk/KorvSdkAdaptor.h" (app may not include sdk)',
            'src/app/UILog.cpp:5: includes "ui/widgets/ZkButton.h" (app may not include ui/widgets)',
            'src/login/Bad.h:1: includes "home/HomeWindow.h" (login may not include home; '
            'features never include each other)',
        ])
        self.assertIn("3 violation", err)

    def test_command_line(self):
        # Runs the script the way ./test.sh does, so the exit code is real.
        root = self.tree({"app/Bad.cpp": '#include "sdk/KorvSdkAdaptor.h"\n'})
        bad = subprocess.run([sys.executable, "-B", str(SCRIPT), "--root", str(root)],
                             capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1, bad.stderr)
        self.assertIn('src/app/Bad.cpp:1: includes "sdk/KorvSdkAdaptor.h"', bad.stdout)

        (root / "app/Bad.cpp").unlink()
        good = subprocess.run([sys.executable, "-B", str(SCRIPT), "--root", str(root)],
                              capture_output=True, text=True)
        self.assertEqual(good.returncode, 0, good.stderr)
        self.assertRegex(good.stdout, r"^layers: ok \(\d+ files\)\n$")

    def test_missing_root_is_an_error_not_a_pass(self):
        code, out, err = self.run_main(Path(self._tmp.name) / "nope")
        self.assertEqual(code, 2)
        self.assertNotIn("ok", out)


if __name__ == "__main__":
    unittest.main()
