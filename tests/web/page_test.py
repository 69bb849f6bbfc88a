#!/usr/bin/env python3
"""The demo exported as a web page, played in headless Chromium through the page's headless
contract and compared with the native headless player: the same state after the same frames,
seed and input, the same last frame pixel for pixel, and a saved game found after a reload.

  tests/web/page_test.py BUILD_DIR      (BUILD_DIR/bin holds ondrel-tool, engine and web/)
"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium  # noqa: E402
import png_pixels  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WALKTHROUGH = os.path.join(SOURCE, "tests/demo/walks/walkthrough.walk")
LOAD_WALK = os.path.join(SOURCE, "tests/web/walks/load.walk")
SEED = 7
TICKS = 1300  # past the walkthrough's last input
SAVED_TICKS = 660  # the walkthrough has saved the game in the garden by then
SAVE_WALK = "save.walk"  # the walkthrough up to then, written by setUpModule
PAGE_SECONDS = 120

BIN = None
work = page_dir = server = url = None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def run(*args):
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: exit {result.returncode}\n{result.stderr}")
    return result.stdout


def native(name, walk, ticks, saves):
    """The native headless run: its state (parsed) and screenshot path."""
    state, shot = os.path.join(work, name + ".json"), os.path.join(work, name + ".png")
    saves = os.path.join(work, saves)
    run(os.path.join(BIN, "engine"), "--headless", "--seed", str(SEED), "--ticks", str(ticks),
        "--input", walk, "--saves", saves, "--dump-state", state, "--screenshot", shot,
        os.path.join(work, "demo.adg"))
    with open(state, encoding="utf-8") as f:
        return json.load(f), shot


def setUpModule():
    global work, page_dir, server, url
    work = tempfile.mkdtemp(prefix="ondrel-web-test-")
    run(os.path.join(BIN, "ondrel-tool"), "make-demo", os.path.join(work, "demo.adg"))
    run(os.path.join(BIN, "ondrel-tool"), "export", "--web", os.path.join(work, "demo.adg"),
        os.path.join(work, "out"))
    page_dir = os.path.join(work, "out", "demo-web")
    for walk in (WALKTHROUGH, LOAD_WALK):
        shutil.copy(walk, page_dir)
    # A run that ends before an expectation's frame fails it: the first part alone.
    with open(WALKTHROUGH, encoding="utf-8") as f:
        lines = [line for line in f
                 if not line[:1].isdigit() or int(line.split()[0]) <= SAVED_TICKS]
    for folder in (work, page_dir):
        with open(os.path.join(folder, SAVE_WALK), "w", encoding="utf-8") as f:
            f.writelines(lines)
    handler = functools.partial(QuietHandler, directory=page_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"


def tearDownModule():
    server.shutdown()
    shutil.rmtree(work, ignore_errors=True)


def headless_page(browser, query):
    """Loads the page with `query`; returns its exit status, state text and screenshot data."""
    session = browser.open(url + "?" + query)
    status = browser.wait_for(session, "document.body && document.body.dataset.ondrelExit",
                              PAGE_SECONDS)
    state = browser.evaluate(
        session, "(e => e && e.textContent)(document.getElementById('ondrel-state'))")
    shot = browser.evaluate(
        session, "(e => e && e.src)(document.getElementById('ondrel-screenshot'))")
    overlay = browser.evaluate(
        session, "(e => e && e.textContent)(document.querySelector('.ondrel-overlay'))")
    return status, state, shot, overlay


def query(walk, ticks, screenshot=False):
    return (f"headless=1&ticks={ticks}&seed={SEED}&input={os.path.basename(walk)}"
            + ("&screenshot=1" if screenshot else ""))


class WalkthroughInThePage(unittest.TestCase):
    """The whole walkthrough, in the page and natively."""

    @classmethod
    def setUpClass(cls):
        cls.native_state, cls.native_shot = native("walkthrough", WALKTHROUGH, TICKS,
                                                   "walkthrough-saves")
        browser = Chromium()
        try:
            cls.status, cls.state, cls.shot, _ = headless_page(
                browser, query(WALKTHROUGH, TICKS, screenshot=True))
            cls.console = browser.console
        finally:
            browser.close()

    def test_state_equals_the_native_players(self):
        self.assertEqual(self.status, "0")
        self.assertIsNotNone(self.state, "no #ondrel-state in the page")
        self.assertEqual(json.loads(self.state), self.native_state)
        self.assertIn(self.state, self.console, "the state is not logged to the console")

    def test_last_frame_equals_the_native_screenshot(self):
        import base64
        prefix = "data:image/png;base64,"
        self.assertTrue(self.shot and self.shot.startswith(prefix), "no #ondrel-screenshot")
        page = png_pixels.decode(base64.b64decode(self.shot[len(prefix):]))
        with open(self.native_shot, "rb") as f:
            ours = png_pixels.decode(f.read())
        self.assertEqual(page[:2], ours[:2], "sizes differ")
        differing = [(x, y) for y, (a, b) in enumerate(zip(page[2], ours[2]))
                     for x in range(len(a)) if a[x] != b[x]]
        self.assertEqual(differing[:10], [], f"{len(differing)} pixels differ")


class SavesInTheBrowser(unittest.TestCase):
    def test_a_saved_game_is_loaded_after_a_reload(self):
        # Natively: the walkthrough saves, a second run loads from the same folder.
        native("save", os.path.join(work, SAVE_WALK), SAVED_TICKS, "reload-saves")
        loaded, _ = native("load", LOAD_WALK, 20, "reload-saves")
        fresh, _ = native("no-save", LOAD_WALK, 20, "no-saves")
        self.assertNotEqual(loaded["curroom"], fresh["curroom"])
        browser = Chromium()
        try:
            status, _, _, _ = headless_page(browser, query(SAVE_WALK, SAVED_TICKS))
            self.assertEqual(status, "0")
            status, state, _, _ = headless_page(browser, query(LOAD_WALK, 20))
            self.assertEqual(status, "0")
        finally:
            browser.close()
        self.assertEqual(json.loads(state), loaded)
        # Another browser profile has no saved game.
        browser = Chromium()
        try:
            _, state, _, _ = headless_page(browser, query(LOAD_WALK, 20))
        finally:
            browser.close()
        self.assertEqual(json.loads(state), fresh)


class Export(unittest.TestCase):
    PAGE_FILES = {"index.html", "ondrel-page.js", "player.js", "player.wasm", "game.adg",
                  "DejaVuSans.ttf", "DejaVuSans-LICENSE.txt"}

    def test_the_zip_holds_the_page_folder(self):
        import zipfile
        with zipfile.ZipFile(os.path.join(work, "out", "demo-web.zip")) as z:
            self.assertEqual(set(z.namelist()), {"demo-web/" + f for f in self.PAGE_FILES})
            with open(os.path.join(work, "out", "demo-web", "game.adg"), "rb") as f:
                self.assertEqual(z.read("demo-web/game.adg"), f.read())
            page = z.read("demo-web/index.html").decode()
        # The page's game is the author's with each MIDI piece rendered beside it.
        with zipfile.ZipFile(os.path.join(work, "demo.adg")) as z:
            original = set(z.namelist())
        with zipfile.ZipFile(os.path.join(work, "out", "demo-web", "game.adg")) as z:
            shipped = set(z.namelist())
        midi = {n for n in original if n.lower().endswith(".mid")}
        self.assertTrue(midi)
        self.assertEqual(shipped, original | {n + ".ogg" for n in midi})
        self.assertNotIn("@TITLE@", page)
        self.assertIn('store: "demo"', page)

    def test_a_folder_it_did_not_write_is_not_replaced(self):
        out = os.path.join(work, "taken")
        mine = os.path.join(out, "demo-web", "mine.txt")
        os.makedirs(os.path.dirname(mine))
        with open(mine, "w") as f:
            f.write("mine")
        result = subprocess.run([os.path.join(BIN, "ondrel-tool"), "export", "--web",
                                 os.path.join(work, "demo.adg"), out],
                                capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("demo-web: exists and is not a web page export", result.stderr)
        self.assertTrue(os.path.isfile(mine))
        self.assertEqual(os.listdir(out), ["demo-web"])


class BadInput(unittest.TestCase):
    def test_a_missing_walk_file_is_named(self):
        browser = Chromium()
        try:
            status, state, _, overlay = headless_page(browser, query("missing.walk", 10))
        finally:
            browser.close()
        self.assertEqual(status, "1")
        self.assertIsNone(state)
        self.assertIn("missing.walk", overlay)


if __name__ == "__main__":
    BIN = os.path.join(os.path.abspath(sys.argv.pop(1)), "bin")
    unittest.main(verbosity=2)
