#!/usr/bin/env python3
"""The web page against the native player, side by side in one run:

- a frame in the furnished room (the demo's hall): the page's headless run and the native
  headless run, each timed for a short and a long stay in the hall, the difference divided by the
  extra frames, so start-up and loading cancel out; the page's frame over the native frame;
- the page's code (player.js and player.wasm) gzipped;
- the time from the page's start to its first frame shown, served from 127.0.0.1.

  bench/web_page_bench.py BUILD_DIR
"""
import gzip
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402
from chromium import Chromium  # noqa: E402

HALL = os.path.join(page_test.SOURCE, "tests/web/walks/hall.walk")
SHORT, LONG = 300, 2300  # the hero is in the hall from frame 200 on
ROUNDS = 3


def native_ms(ticks):
    start = time.perf_counter()
    page_test.run(os.path.join(page_test.BIN, "engine"), "--headless", "--ticks", str(ticks),
                  "--input", HALL, "--saves", os.path.join(page_test.work, "bench-saves"),
                  os.path.join(page_test.work, "demo.adg"))
    return (time.perf_counter() - start) * 1000


def page_ms(browser, ticks):
    session = browser.open(page_test.url + "?" + page_test.query(HALL, ticks))
    browser.wait_for(session, "document.body && document.body.dataset.ondrelExit", page_test.PAGE_SECONDS)
    return float(browser.evaluate(session,
                                  "document.getElementById('ondrel-state').dataset.runMs"))


def main():
    page_test.BIN = os.path.join(os.path.abspath(sys.argv[1]), "bin")
    page_test.setUpModule()
    try:
        import shutil
        shutil.copy(HALL, page_test.page_dir)
        browser = Chromium()
        try:
            native, page = [], []
            for _ in range(ROUNDS):  # alternated, so a busy moment hits both
                native.append((native_ms(LONG) - native_ms(SHORT)) / (LONG - SHORT))
                page.append((page_ms(browser, LONG) - page_ms(browser, SHORT)) / (LONG - SHORT))
            session = browser.open(page_test.url)
            first = browser.wait_for(session, "window.Module && Module.ondrelFirstFrame", 30)
        finally:
            browser.close()
        code = 0
        for name in ("player.js", "player.wasm"):
            with open(os.path.join(page_test.page_dir, name), "rb") as f:
                code += len(gzip.compress(f.read(), 9))
        n, p = min(native), min(page)
        print(f"frame in the hall: native {n:.3f} ms, page {p:.3f} ms, ratio {p / n:.2f} "
              f"(goal at most 2)")
        print(f"page code gzipped: {code / 1e6:.2f} MB (goal at most 3)")
        print(f"first frame shown {first / 1000:.2f} s after the page started (goal within 2)")
    finally:
        page_test.tearDownModule()


if __name__ == "__main__":
    main()
