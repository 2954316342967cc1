"""Rules of scripts/check-locales, on a small catalog tree written per case."""
import json
import os
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-locales")
# The script has no .py name to import it by: its code runs in a module of its own.
check_locales = types.ModuleType("check_locales")
with open(SCRIPT, encoding="utf-8") as source:
    exec(compile(source.read(), SCRIPT, "exec"), check_locales.__dict__)

ENGLISH = {
    "title": "Recordings",
    "title_admin": "Cases",
    "saved_one": "{{count}} recording saved",
    "saved_other": "{{count}} recordings saved",
    "replace_one": "Replace {{count}} step?",
    "replace": "Replace {{count}} steps?",
    "lines": ["First", "Second {{nr}}"],
}


def complete_for(lang):
    """A catalog that holds exactly what `lang` needs."""
    tree = {"title": "T", "title_admin": "A", "lines": ["1", "2 {{nr}}"], "replace": "{{count}} R"}
    for category in check_locales.CATEGORIES[lang].split():
        tree[f"saved_{category}"] = "{{count}} S"
        if category != "other":
            tree[f"replace_{category}"] = "{{count}} R"
    return tree


class CheckLocalesTest(unittest.TestCase):
    def write_tree(self, root, changes):
        for lang in check_locales.CATEGORIES:
            os.makedirs(os.path.join(root, lang))
            for ns in check_locales.NAMESPACES:
                tree = {}
                if ns == "common":
                    tree = ENGLISH if lang == "en" else complete_for(lang)
                    tree = changes.get(lang, lambda t: t)(dict(tree))
                with open(os.path.join(root, lang, ns + ".json"), "w", encoding="utf-8") as f:
                    json.dump(tree, f, ensure_ascii=False)

    def problems(self, changes):
        with tempfile.TemporaryDirectory() as root:
            self.write_tree(root, changes)
            return check_locales.check(root)

    def test_complete_tree_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_each_fault_is_reported(self):
        def without(key):
            return lambda t: {k: v for k, v in t.items() if k != key}

        def with_(key, text):
            return lambda t: {**t, key: text}

        cases = [
            ("missing plain key", {"fr": without("title")}, "fr/common.json: title is missing"),
            ("missing admin variant", {"de": without("title_admin")}, "de/common.json: title_admin is missing"),
            ("missing Polish few form", {"pl": without("saved_few")}, "pl/common.json: saved_few is missing"),
            ("Irish two form", {"ga": without("replace_two")}, "ga/common.json: replace_two is missing"),
            ("Japanese has no one form", {"ja": with_("saved_one", "{{count}}")}, "ja/common.json: saved_one is not"),
            ("bare key stands for other", {"ru": with_("replace_other", "{{count}}")}, "ru/common.json: replace_other is not"),
            ("key English lacks", {"sv": with_("extra", "x")}, "sv/common.json: extra is not"),
            ("placeholder renamed", {"it": with_("lines", ["1", "2 {{numero}}"])}, "it/common.json: lines.1 has placeholders"),
            ("count dropped from a plural form", {"hr": with_("saved_few", "nekoliko")}, "hr/common.json: saved_few has placeholders"),
            ("list shorter than English", {"el": with_("lines", ["1"])}, "el/common.json: lines.1 is missing"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                found = self.problems(changes)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(expected), found)

    def test_missing_language_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            self.write_tree(root, {})
            for ns in check_locales.NAMESPACES:
                os.remove(os.path.join(root, "th", ns + ".json"))
            os.rmdir(os.path.join(root, "th"))
            self.assertEqual(check_locales.check(root), ["th: folder missing"])


if __name__ == "__main__":
    sys.exit(unittest.main())
