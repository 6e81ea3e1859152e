#!/usr/bin/python3
"""Plays the browser build's page (build/web) in headless Chromium, driven over the DevTools
protocol with Debian's python3-websocket: real mouse events for taps, a real reload, screenshots.

    tests/web/page_test.py [--page build/web] [--shots docs] [--chromium PATH]

It serves the page on 127.0.0.1 (scripts/serve-web.py), starts Chromium with a fresh profile, and
checks, in order:
  1. the page loads and shows the loading screen, its percentage counting up, having downloaded only
     the first screen's part of the archive before its first frame;
  2. a tap after "100%" reaches the battle, and the sound starts with it;
  3. a few seconds of play raise the silver;
  4. a reload of the page keeps that silver (the save lives in the browser's storage);
  5. a touch taps as the mouse does (a finger on the options button);
  6. a share is a download (the options' SHARE: the text; the result panel's picture share needs a
     boss fought to its end, too long for this test, and goes through the same download);
  7. a link opens in a new tab (the exit panel's first app).
Screenshots of the page go into --shots (web_download.png, web_loading.png, web_battle.png,
web_after_reload.png).
The figures (page load to the first drawn frame and to the first interactive battle frame, bytes
downloaded before the first frame) are printed and written to build/web-figures.json.
Ends with "N passed, N failed".
"""
import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# The closed network here refuses Chromium's own connections; these keep it from trying.
FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--window-size=540,960", "--mute-audio"]


class Failure(Exception):
    pass


class DevTools:
    """One page target of Chromium over its DevTools websocket."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.note(message)

    def note(self, message):
        method = message.get("method", "")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + message["params"]["exceptionDetails"].get("text", "")
                                + " " + str(message["params"]["exceptionDetails"].get("exception", {})
                                            .get("description", "")))
        else:
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise Failure(f"{expression}: {details.get('text')} {details.get('exception', {}).get('description', '')}")
        return result.get("result", {}).get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def pump(self, seconds):
        """Takes the events that come within seconds (none asked for)."""
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            self.ws.settimeout(left)
            try:
                self.note(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                break
        self.ws.settimeout(30)

    def touch(self, x, y):
        """A real touch of one finger at page pixels (x, y), put down and lifted."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        time.sleep(0.05)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name, code):
        """A real press and release of a key (the back key is Escape)."""
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code,
                      nativeVirtualKeyCode=code)

    def tap(self, x, y):
        """A real press and release of the left mouse button at page pixels (x, y)."""
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        time.sleep(0.05)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)


def wait_for(what, predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = predicate()
        except Failure as e:
            # While a reload replaces the page, a question to it may find no page to ask.
            if "navigated or closed" not in str(e) and "context" not in str(e):
                raise
            value = None
        if value:
            return value
        time.sleep(step)
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")


def find_chromium(given):
    for candidate in [given, os.environ.get("CHROMIUM"), shutil.which("chromium"), shutil.which("chromium-browser"),
                      "/usr/bin/chromium"]:
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise Failure("no chromium found (install Debian's chromium, or pass --chromium PATH)")


def start_chromium(binary, profile):
    args = [binary, *FLAGS, f"--user-data-dir={profile}", "--remote-debugging-port=0", "about:blank"]
    # Chromium will not start as root with its sandbox; a user keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=open(os.path.join(profile, "..", "chromium.log"), "w"),
                               start_new_session=True)
    port_file = os.path.join(profile, "DevToolsActivePort")
    wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and open(port_file).read().count("\n") >= 1,
             30)
    port = int(open(port_file).read().split("\n")[0])
    targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
    page = next(t for t in targets if t.get("type") == "page")
    browser = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version", timeout=10))
    return process, page["webSocketDebuggerUrl"], browser["webSocketDebuggerUrl"]


def start_server(page_dir, scratch):
    port_file = os.path.join(scratch, "port")
    process = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web.py"), "--port", "0",
                                "--dir", page_dir, "--port-file", port_file, "--quiet"],
                               stdout=subprocess.DEVNULL, start_new_session=True)
    wait_for("the page's server", lambda: os.path.exists(port_file), 15)
    return process, int(open(port_file).read())


def stop(process):
    if process and process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)


def dump(tab):
    return tab.evaluate("(self.Module && Module.velorinePage) ? Module.velorinePage.dump() : null")


def label(state, suffix):
    """The text of the first live label whose path ends with suffix."""
    for obj in (state or {}).get("objects", []):
        if obj.get("path", "").endswith(suffix) and obj.get("active") and "text" in obj:
            return obj["text"]
    return None


def active(state, suffix):
    """Whether a live object whose path ends with suffix is active."""
    return any(o.get("path", "").endswith(suffix) and o.get("active") for o in (state or {}).get("objects", []))


def silver(state):
    return (state or {}).get("session", {}).get("coin")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--shots", default=os.path.join(ROOT, "docs"))
    parser.add_argument("--chromium")
    parser.add_argument("--figures", default=os.path.join(ROOT, "build", "web-figures.json"))
    parser.add_argument("--mbps", type=float, default=16.0,
                        help="download speed the page gets, in MiB/s (0: the loopback's own)")
    args = parser.parse_args()

    passed, failed = [], []

    def check(name, ok, detail=""):
        (passed if ok else failed).append(name)
        print(f"{'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)
        return ok

    scratch = tempfile.mkdtemp(prefix="velorine-web-test-")
    profile = os.path.join(scratch, "profile")
    os.makedirs(profile)
    server = browser = None
    tab = None
    try:
        binary = find_chromium(args.chromium)
        server, port = start_server(os.path.abspath(args.page), scratch)
        browser, ws_url, browser_url = start_chromium(binary, profile)
        tab = DevTools(ws_url)
        # The browser's own side: the downloads it makes and the tabs it opens.
        whole = DevTools(browser_url)
        downloads = os.path.join(scratch, "downloads")
        os.makedirs(downloads)
        whole.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads, eventsEnabled=True)
        whole.call("Target.setDiscoverTargets", discover=True)
        for domain in ("Page", "Runtime", "Network"):
            tab.call(f"{domain}.enable")
        url = f"http://127.0.0.1:{port}/"

        # 1. The loading screen, counting up. The archive comes at 16 MB/s (a good connection),
        # not at the loopback's speed, so that the count follows a download a player would see.
        if args.mbps > 0:
            tab.call("Network.emulateNetworkConditions", offline=False, latency=20,
                     downloadThroughput=args.mbps * 1024 * 1024, uploadThroughput=4 * 1024 * 1024)
        tab.call("Page.navigate", url=url)
        # What the page shows of the count: its own until the game's first frame, then the
        # loading screen's, which counts the download of the archive's rest.
        count_js = ("(() => { const c = document.getElementById('cover'), o = document.getElementById('loading');"
                    " return c && o && c.style.display !== 'none' ? o.textContent : null; })()")
        percents = []

        def count():
            shown = tab.evaluate(count_js)
            if shown is None:
                shown = label(dump(tab), "loadingText")
            if shown and (not percents or percents[-1] != shown):
                percents.append(shown)
            return shown

        def number(shown):
            return int(shown.rstrip("%")) if shown and shown.rstrip("%").isdigit() else None
        wait_for("the loading count", count, 60, step=0.02)
        if args.mbps > 0:
            wait_for("the loading screen while the archive downloads",
                     lambda: count() and label(dump(tab), "loadingText") and 10 <= (number(count()) or 0) < 90,
                     120, step=0.02)
            tab.screenshot(os.path.join(args.shots, "web_download.png"))
        wait_for('"100%" on the loading screen', lambda: count() == "100%", 180, step=0.02)
        tab.screenshot(os.path.join(args.shots, "web_loading.png"))
        numbers = [number(p) for p in percents if number(p) is not None]
        check("the page shows the loading count, rising to 100% on the loading screen",
              len(numbers) >= 2 and numbers == sorted(numbers) and numbers[-1] == 100
              and (args.mbps <= 0 or len([n for n in numbers if n < 90]) >= 3),
              " ".join(percents))
        # Before the first frame the page downloads the game, its data and the archive's first
        # piece, and the rest only from that frame on.
        loaded = tab.evaluate("""(() => {
            const first = Module.velorinePage.milestones['first frame'];
            return performance.getEntriesByType('resource').map(e => ({
                name: e.name.substring(e.name.lastIndexOf('/') + 1), start: e.fetchStart, end: e.responseEnd,
                bytes: e.encodedBodySize || 0, before: e.responseEnd <= first, first: first}));
        })()""")
        before = sorted(e["name"] for e in loaded if e["before"])
        rest = [e for e in loaded if e["name"] == "newbundle.rest"]
        check("only the first screen's part of the archive comes before the first frame",
              "newbundle.first" in before and rest and all(e["start"] >= e["first"] for e in rest)
              and not any(n == "newbundle.rest" for n in before),
              "before the first frame: " + ", ".join(before))

        # 2. A tap reaches the battle.
        width = tab.evaluate("window.innerWidth")
        height = tab.evaluate("window.innerHeight")
        audio_before = tab.evaluate("(self.Module && Module.SDL2 && Module.SDL2.audioContext) ? "
                                    "Module.SDL2.audioContext.state : 'none'")
        tapped_at = tab.evaluate("performance.now()")
        tab.tap(width / 2, height / 2)
        in_battle = wait_for("the battle", lambda: (dump(tab) or {}).get("session", {}).get("phase") == "GAME"
                             or "interactive" in (tab.evaluate("Module.velorinePage.milestones") or {}), 60)
        check("a tap after 100% reaches the battle", bool(in_battle))
        # Browsers let a page's sound start only at a gesture: the game's sound runs from this tap.
        audio_js = "(self.Module && Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'"
        try:
            sounding = wait_for("the sound", lambda: tab.evaluate(audio_js) == "running", 10)
        except Failure:
            sounding = False
        check("the sound starts on the first tap", sounding,
              f"before the tap: {audio_before}, after: {tab.evaluate(audio_js)}")

        # A new player is greeted by the two pages of the prologue: its NEXT button twice. The
        # button stands at 82% of the picture's height, the picture letterboxed into the page.
        for page in range(2):
            wait_for("the prologue's NEXT button", lambda: active(dump(tab), "nextButton"), 20)
            time.sleep(0.4)
            tab.tap(width / 2, height * 0.8225)
        wait_for("the prologue to close", lambda: not active(dump(tab), "nextButton"), 20)

        # 3. A few seconds of play (taps fire too) raise the silver.
        time.sleep(1.0)
        start_silver = silver(dump(tab)) or 0
        for i in range(40):
            tab.tap(width / 2, height * 0.4)
            time.sleep(0.1)
        time.sleep(1.0)
        played = silver(dump(tab)) or 0
        tab.screenshot(os.path.join(args.shots, "web_battle.png"))
        check("a few seconds of play raise the silver", played > start_silver, f"{start_silver} -> {played}")

        figures = tab.evaluate("""(() => {
            const p = Module.velorinePage, m = p.milestones;
            const first = m['first frame'];
            // The bytes of every answer complete by the first frame, and those of any still
            // arriving then (none: the rest starts with that frame).
            const bytes = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
                .filter(e => e.responseEnd <= first).reduce((n, e) => n + (e.transferSize || e.encodedBodySize || 0), 0);
            return {first_frame_ms: first, interactive_ms: m['interactive'], tap_ms: %s, milestones: m,
                    first_piece_ms: p.timings.firstPieceDownloaded, rest_started_ms: p.timings.restStarted,
                    archive_downloaded_ms: p.timings.archiveDownloaded, bytes_before_first_frame: bytes,
                    wasm_bytes: (performance.getEntriesByName(location.href + 'velorine.wasm')[0] || {}).encodedBodySize};
        })()""" % tapped_at)

        # 4. A reload keeps the silver: the save was written into the browser's storage.
        wait_for("the save to be stored", lambda: tab.evaluate("Module.velorinePage.timings.lastPersist") is not None, 20)
        time.sleep(0.5)
        before = silver(dump(tab)) or 0
        tab.call("Page.reload", ignoreCache=True)
        wait_for("the game after the reload", lambda: silver(dump(tab)) is not None, 120)
        wait_for('"100%" after the reload', lambda: label(dump(tab), "loadingText") == "100%", 180)
        tab.tap(width / 2, height / 2)
        wait_for("the battle after the reload", lambda: (dump(tab) or {}).get("session", {}).get("phase") == "GAME", 60)
        time.sleep(0.5)
        after = silver(dump(tab)) or 0
        tab.screenshot(os.path.join(args.shots, "web_after_reload.png"))
        check("a reload keeps the silver", after >= before > start_silver, f"{before} before, {after} after")

        # 5. A touch works as a mouse tap: a finger on the options button opens the options.
        # Places in the 1080 x 1920 picture, letterboxed into the page as in the window.
        def at(x, y):
            scale = min(width / 1080, height / 1920)
            return (width - 1080 * scale) / 2 + x * scale, (height - 1920 * scale) / 2 + y * scale
        tab.touch(*at(1008, 428))
        try:
            opened = wait_for("the options", lambda: active(dump(tab), "Panels/OptionPanel"), 10)
        except Failure:
            opened = False
        check("a touch taps as the mouse does", opened)

        # 6. A share is a download: the options' SHARE gives the welcome text with the web link.
        time.sleep(0.6)
        tab.tap(*at(540, 1200))

        def downloaded():
            whole.pump(0.1)
            done = [e["params"] for e in whole.events if e.get("method") == "Browser.downloadProgress"
                    and e["params"].get("state") == "completed"]
            return done and os.listdir(downloads)
        try:
            files = wait_for("the share's download", downloaded, 15)
        except Failure:
            files = []
        begun = [e["params"].get("suggestedFilename") for e in whole.events if e.get("method") == "Browser.downloadWillBegin"]
        text = ""
        if files:
            with open(os.path.join(downloads, files[0]), encoding="utf-8", errors="replace") as f:
                text = f.read()
        check("a share is a download of what is shared", begun == ["share-1.txt"] and text.startswith("Welcome to Velorine!"),
              f"{begun}: {text.strip()!r}")

        # 7. A link opens in a new tab: the back key (Escape) closes the options and opens the exit
        # panel, whose first button links to another app.
        tab.key("Escape", 27)
        wait_for("the options to close", lambda: not active(dump(tab), "Panels/OptionPanel"), 10)
        time.sleep(0.6)
        tab.key("Escape", 27)
        wait_for("the exit panel", lambda: active(dump(tab), "Panels/ExitPanel"), 10)
        time.sleep(0.6)
        tab.tap(*at(540, 830))
        link = "https://velorine.example/apps/starling-tap"

        def new_tab():
            whole.pump(0.1)
            return [e for e in whole.events if e.get("method") in ("Target.targetCreated", "Target.targetInfoChanged")
                    and e["params"]["targetInfo"].get("type") == "page"
                    and e["params"]["targetInfo"].get("url", "").startswith(link)]
        try:
            opened_tab = wait_for("the link's tab", new_tab, 10)
        except Failure:
            opened_tab = []
        check("a link opens in a new tab", bool(opened_tab) and (dump(tab) or {}).get("urls") == [link],
              f"urls {(dump(tab) or {}).get('urls')}")

        if figures:
            figures["wasm_file_bytes"] = os.path.getsize(os.path.join(args.page, "velorine.wasm"))
            os.makedirs(os.path.dirname(args.figures), exist_ok=True)
            with open(args.figures, "w") as f:
                json.dump(figures, f, indent=2)
            print("figures: " + json.dumps({k: v for k, v in figures.items() if k != "milestones"}))
    except Failure as e:
        check("the page plays", False, str(e))
    except websocket.WebSocketTimeoutException:
        check("the page plays", False, "the page stopped answering (its main thread is stuck)")
    finally:
        if tab:
            errors = [c for c in tab.console if "exception" in c or "error" in c.lower()]
            if failed or errors:
                print("page console (last lines):\n  " + "\n  ".join(tab.console[-30:]))
        stop(browser)
        stop(server)
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{len(passed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
