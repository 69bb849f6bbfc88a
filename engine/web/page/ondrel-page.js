// The page around the web player: it fetches the game, its font and a walk file into the
// player's file system, keeps the saved games in the browser (one IndexedDB store per game),
// turns the page's address into the player's command line, and shows what a run leaves.
//
//   index.html                                  plays the game
//   index.html?headless=1&ticks=N&seed=S&input=WALKFILE[&screenshot=1]
//       runs it like `engine --headless`, then appends <pre id="ondrel-state"> with the state
//       dump (also logged to the console) and, with screenshot=1, <img id="ondrel-screenshot">.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const headless = params.get("headless") === "1";
  const game = window.ondrelGame;
  const canvas = document.getElementById("canvas");
  const savesDir = "/saves/" + game.store;  // IndexedDB names the store after this folder
  const fontPath = "/ondrel/DejaVuSans.ttf";  // where the player looks for its one font
  let started = 0;

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  function showMessage(caption, text, closed) {
    const overlay = document.createElement("div");
    overlay.className = "ondrel-overlay";
    const box = overlay.appendChild(document.createElement("div"));
    box.appendChild(document.createElement("h1")).textContent = caption;
    box.appendChild(document.createElement("p")).textContent = text;
    const ok = box.appendChild(document.createElement("button"));
    ok.textContent = "OK";
    ok.onclick = () => {
      overlay.remove();
      canvas.focus();
      if (closed) closed();
    };
    document.body.appendChild(overlay);
    ok.focus();
  }

  // Saves reach IndexedDB one sync after another.
  let syncing = Promise.resolve();
  function syncSaves() {
    syncing = syncing.then(() => new Promise(resolve => Module.FS.syncfs(false, error => {
      if (error) console.error("ondrel: saved games not stored in the browser: " + error);
      resolve();
    })));
    return syncing;
  }

  // The game keeps its proportions at any window size, with bars around it.
  let gameWidth = 0, gameHeight = 0;
  function fitCanvas() {
    if (!gameWidth) return;
    const scale = Math.min(window.innerWidth / gameWidth, window.innerHeight / gameHeight);
    canvas.style.width = Math.floor(gameWidth * scale) + "px";
    canvas.style.height = Math.floor(gameHeight * scale) + "px";
  }
  window.addEventListener("resize", fitCanvas);
  document.addEventListener("fullscreenchange", fitCanvas);

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return false;
    }
    document.documentElement.requestFullscreen().catch(() => {});
    return true;
  }
  document.getElementById("fullscreen").onclick = () => {
    toggleFullScreen();
    canvas.focus();
  };

  // Browsers start sound only after the player's first click or key.
  function unlockAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  for (const type of ["pointerdown", "keydown", "touchend"])
    window.addEventListener(type, unlockAudio, { capture: true });

  // Touch: a tap is a click, a long press or a two-finger tap a right click.
  const kLongPressMs = 500;
  let touch = null;
  function mouse(type, button, x, y) {
    canvas.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, button,
                                                buttons: type === "mousedown" ? 1 << button : 0,
                                                clientX: x, clientY: y }));
  }
  canvas.addEventListener("touchstart", event => {
    event.preventDefault();
    const t = event.touches[0];
    if (!touch) touch = { x: t.clientX, y: t.clientY, at: performance.now(), fingers: 0 };
    touch.fingers = Math.max(touch.fingers, event.touches.length);
    mouse("mousemove", 0, touch.x, touch.y);
  }, { passive: false });
  canvas.addEventListener("touchend", event => {
    event.preventDefault();
    if (!touch || event.touches.length > 0) return;
    const right = touch.fingers > 1 || performance.now() - touch.at >= kLongPressMs;
    const button = right ? 2 : 0;
    mouse("mousedown", button, touch.x, touch.y);
    mouse("mouseup", button, touch.x, touch.y);
    touch = null;
  }, { passive: false });

  function commandLine() {
    const args = [];
    if (headless) {
      args.push("--headless", "--dump-state", "/out/state.json");
      if (params.has("ticks")) args.push("--ticks", params.get("ticks"));
      if (params.has("seed")) args.push("--seed", params.get("seed"));
      if (params.has("input")) args.push("--input", "/walk/" + walkName());
      if (params.get("screenshot") === "1") args.push("--screenshot", "/out/shot.png");
    }
    args.push("--saves", savesDir, "/game/" + game.file);
    return args;
  }

  function walkName() {
    return params.get("input").split("/").pop() || "input.walk";
  }

  function finished(status) {
    const ms = performance.now() - started;
    const FS = Module.FS;
    if (headless) {
      if (FS.analyzePath("/out/state.json").exists) {
        const json = FS.readFile("/out/state.json", { encoding: "utf8" });
        const pre = document.createElement("pre");
        pre.id = "ondrel-state";
        pre.dataset.runMs = ms.toFixed(1);
        pre.textContent = json;
        document.body.appendChild(pre);
        console.log(json);
      }
      if (FS.analyzePath("/out/shot.png").exists) {
        const png = FS.readFile("/out/shot.png");
        let binary = "";
        for (let i = 0; i < png.length; i += 0x8000)
          binary += String.fromCharCode.apply(null, png.subarray(i, i + 0x8000));
        const img = document.createElement("img");
        img.id = "ondrel-screenshot";
        img.src = "data:image/png;base64," + btoa(binary);
        document.body.appendChild(img);
      }
    }
    syncSaves().then(() => {
      document.body.dataset.ondrelExit = String(status);
      if (!headless && status !== 0)
        showMessage("The game has stopped", "Reload the page to start it again.");
    });
  }

  async function start() {
    const FS = Module.FS;
    try {
      const files = [fetchBytes(game.file), fetchBytes("DejaVuSans.ttf")];
      if (headless && params.has("input")) files.push(fetchBytes(params.get("input")));
      const [adg, font, walk] = await Promise.all(files);
      for (const dir of ["/game", "/ondrel", "/walk", "/out", "/saves", savesDir])
        FS.mkdirTree(dir);
      FS.writeFile("/game/" + game.file, adg);
      FS.writeFile(fontPath, font);
      if (walk) FS.writeFile("/walk/" + walkName(), walk);
      FS.mount(Module.IDBFS, {}, savesDir);
      await new Promise(resolve => FS.syncfs(true, error => {
        if (error) console.error("ondrel: saved games not read from the browser: " + error);
        resolve();
      }));
      // A save is written beside its slot and renamed into place: each one is stored at once.
      const rename = FS.rename;
      FS.rename = function (from, to) {
        rename.call(FS, from, to);
        if (to.startsWith(savesDir + "/")) syncSaves();
      };
    } catch (error) {
      showMessage("The game could not be loaded", String(error.message || error));
      document.body.dataset.ondrelExit = "1";
      return;
    }
    canvas.focus();
    started = performance.now();
    Module.callMain(commandLine());
  }

  window.Module = {
    canvas,
    print: text => console.log(text),
    printErr: text => console.error(text),
    onRuntimeInitialized: start,
    ondrelFinished: finished,
    ondrelMessage: showMessage,
    ondrelFitCanvas: (width, height) => {
      gameWidth = width;
      gameHeight = height;
      fitCanvas();
    },
    ondrelToggleFullScreen: toggleFullScreen,
    ondrelFirstFrame: 0,  // milliseconds from the page's start to its first frame shown
  };
  const script = document.createElement("script");
  script.src = "player.js";
  document.body.appendChild(script);
})();
