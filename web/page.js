// The page around the program: the terminal emulator the program draws on,
// the keyboard and the touch keys, the screen's size, and what the page
// shows when the program ends. The program itself (TulvarProgram, built by
// emscripten from web/page_main.cpp) reaches the page through `page` below.
(function () {
  'use strict';

  const kColumns = 80;
  const kRows = 25;

  const screenElement = document.getElementById('screen');
  const statusElement = document.getElementById('status');
  const touchKeys = document.getElementById('touch-keys');

  const terminal = new Terminal({
    cols: kColumns,
    rows: kRows,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    cursorBlink: false,
    cursorStyle: 'underline',
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    screenReaderMode: true,
    theme: { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
  });
  terminal.open(screenElement);
  // The canvas renderer draws the box and shade glyphs itself, so they join
  // without gaps whatever the font.
  terminal.loadAddon(new CanvasAddon.CanvasAddon());

  // What the user typed, tapped or pasted, as UTF-8 bytes the program has
  // not taken yet, and the program's wait for them, if it waits.
  const encoder = new TextEncoder();
  let input = [];
  let inputLength = 0;
  let wakeProgram = null;
  let running = false;

  function send(text) {
    if (!running) {
      restart();
      return;
    }
    const bytes = encoder.encode(text);
    if (bytes.length === 0) return;
    input.push(bytes);
    inputLength += bytes.length;
    if (wakeProgram) wakeProgram();
  }

  // The calls the program makes (web/page_main.cpp).
  const page = {
    write(bytes) {
      terminal.write(bytes);
    },
    inputLength() {
      return inputLength;
    },
    takeInput(length) {
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const chunk of input) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      input = [];
      inputLength = 0;
      return bytes;
    },
    // No timer at all when there is no time limit: a page that waits for a
    // key does nothing until one comes.
    waitForInput(timeoutMs) {
      return new Promise((resolve) => {
        let timer = null;
        wakeProgram = () => {
          wakeProgram = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (timeoutMs >= 0) timer = setTimeout(wakeProgram, timeoutMs);
      });
    },
  };

  // Keys: xterm.js turns them into the bytes a terminal sends, and the
  // program decodes those as it does in a terminal. Function keys, Esc, Tab,
  // the arrows and Enter stay in the page. The browser keeps its own
  // shortcuts: everything with Ctrl, Alt or Meta but Ctrl+C (the break) and
  // AltGr (Ctrl+Alt), which types characters.
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.metaKey) return false;
    if (event.ctrlKey && event.altKey) return true;
    if (event.ctrlKey) return event.code === 'KeyC' || event.key === 'c' || event.key === 'C';
    return !event.altKey;
  });
  terminal.onData(send);
  terminal.onBinary((data) => send(data));

  const touchBytes = {
    up: '\x1b[A',
    down: '\x1b[B',
    enter: '\r',
    esc: '\x1b',
    f10: '\x1b[21~',
    t: 'T',
    n: 'N',
  };
  touchKeys.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    send(touchBytes[button.dataset.key]);
  });

  // The keyboard belongs to the screen from the start, and again after a
  // click or tap anywhere on the page.
  function takeKeyboard() {
    terminal.focus();
  }
  document.addEventListener('mousedown', (event) => {
    if (screenElement.contains(event.target)) return;
    event.preventDefault();
    takeKeyboard();
  });
  document.addEventListener('pointerup', () => {
    if (!running) restart();
  });
  window.addEventListener('focus', takeKeyboard);

  // The screen keeps its proportions and fills as much of the window as it
  // can: the font grows or shrinks until the 80 x 25 cells just fit.
  function screenSize() {
    const core = terminal.element.querySelector('.xterm-screen');
    return { width: core.offsetWidth, height: core.offsetHeight };
  }
  function fit() {
    const spare = statusElement.offsetHeight + touchKeys.offsetHeight + 16;
    const room = { width: window.innerWidth - 8, height: window.innerHeight - spare };
    let size = screenSize();
    let fontSize = terminal.options.fontSize;
    fontSize = Math.max(4, fontSize * Math.min(room.width / size.width, room.height / size.height));
    for (let tries = 0; tries < 40; ++tries) {
      terminal.options.fontSize = Math.floor(fontSize * 4) / 4;
      size = screenSize();
      if ((size.width <= room.width && size.height <= room.height) || fontSize <= 4) break;
      fontSize -= 0.25;
    }
  }
  window.addEventListener('resize', fit);

  // A run from the intro to one of the ways out; then the last screen stays,
  // and the status line says how it ended and how to start again.
  let program = null;
  async function run() {
    running = true;
    input = [];
    inputLength = 0;
    statusElement.classList.remove('shown');
    statusElement.textContent = '';
    let ending;
    try {
      const code = await program.ccall('tulvar_run', 'number', [], [], { async: true });
      ending = 'Program zakonczyl prace, kod wyjscia ' + code + '.';
    } catch (error) {
      ending = 'Program przerwany bledem: ' + error + '.';
    }
    running = false;
    wakeProgram = null;
    statusElement.textContent = ending + ' Dowolny klawisz lub dotkniecie: od nowa, od intro.';
    statusElement.classList.add('shown');
  }
  function restart() {
    if (running || program === null) return;
    run();
  }

  fit();
  takeKeyboard();
  TulvarProgram({ page }).then((instance) => {
    program = instance;
    run();
  });

  // For tests and the curious: the emulator, whose buffer holds every cell.
  window.tulvar = { terminal, status: statusElement };
})();
