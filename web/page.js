// The page around the program: the terminal emulator the program draws on,
// the keyboard and the touch keys, the screen's size, and what the page
// shows when the program ends. The program itself (TulvarProgram, built by
// emscripten from web/page_main.cpp) reaches the page through `page` below.
(function () {
  'use strict';

  const kColumns = 80;
  const kRows = 25;
  const kBaseFontSize = 16;  // px, before the screen is fitted to the window

  const screenElement = document.getElementById('screen');
  const statusElement = document.getElementById('status');
  const touchKeys = document.getElementById('touch-keys');
  const textElement = document.getElementById('screen-text');

  const terminal = new Terminal({
    cols: kColumns,
    rows: kRows,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: kBaseFontSize,
    lineHeight: 1,
    letterSpacing: 0,
    cursorBlink: false,
    cursorStyle: 'underline',
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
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

  // The screen's text for screen readers (and tests): the 25 rows as text
  // in the page, brought up to date with every frame.
  const textRows = [];
  for (let row = 0; row < kRows; ++row) {
    textRows.push(textElement.appendChild(document.createElement('div')));
  }
  function mirrorText() {
    const buffer = terminal.buffer.active;
    for (let row = 0; row < kRows; ++row) {
      const text = buffer.getLine(buffer.viewportY + row).translateToString(true);
      if (textRows[row].textContent !== text) textRows[row].textContent = text;
    }
  }

  // The calls the program makes (web/page_main.cpp).
  const page = {
    write(bytes) {
      terminal.write(bytes, mirrorText);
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
  // program decodes those as it does in a terminal; the keys it sends
  // (function keys, Esc, Tab, the arrows, Enter ...) it keeps from the
  // browser. The browser keeps its own shortcuts: everything with Ctrl, Alt
  // or Meta but Ctrl+C (the break) and AltGr (Ctrl+Alt), which types
  // characters.
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.metaKey) return false;
    const altGr = event.ctrlKey && event.altKey;
    if (event.ctrlKey && !altGr) return event.code === 'KeyC';
    return !event.altKey || altGr;
  });
  terminal.onData(send);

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
  // A touch, click or key after the end starts the program again: one
  // that begins after the end, so the tap on Esc that ends a run (its Esc
  // is decoded a little later) does not start the next one as it lifts.
  document.addEventListener('pointerdown', () => {
    if (!running) restart();
  });
  window.addEventListener('focus', takeKeyboard);

  // The screen fills as much of the window as it can and keeps its
  // proportions: those it has at the start, in the font's own size. The font
  // is sized to come close, so the glyphs are drawn sharp at about the size
  // they show at; a scale of a few per cent at most then makes the screen
  // exactly as large as it should be (a font's cells are whole pixels, so
  // its own proportions change a little from size to size).
  function gridSize() {
    const grid = terminal.element.querySelector('.xterm-screen');
    return { width: grid.offsetWidth, height: grid.offsetHeight };
  }
  const base = gridSize();
  const aspect = base.width / base.height;
  function fit() {
    const spare = statusElement.offsetHeight + touchKeys.offsetHeight + 24;
    const room = { width: Math.max(window.innerWidth - 8, 80), height: Math.max(window.innerHeight - spare, 25) };
    const height = Math.min(room.height, room.width / aspect);
    const width = height * aspect;
    terminal.options.fontSize = Math.max(2, Math.round(((kBaseFontSize * height) / base.height) * 4) / 4);
    const grid = gridSize();
    screenElement.style.width = width + 'px';
    screenElement.style.height = height + 'px';
    terminal.element.style.transform = `scale(${width / grid.width}, ${height / grid.height})`;
  }
  window.addEventListener('resize', fit);

  // For the benchmarks (bench/web_bench.js): when the first frame was on
  // the screen.
  const firstFrame = terminal.onRender(() => {
    if (!running) return;
    performance.mark('tulvar:first-frame');
    firstFrame.dispose();
  });

  // A run from the intro to one of the ways out; then the last screen stays,
  // and the status line says how it ended and how to start again.
  let program = null;
  async function run() {
    running = true;
    performance.mark('tulvar:start');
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
