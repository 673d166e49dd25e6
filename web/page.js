// The page around the program: the VGA text mode screen it shows the
// program's frames on, the keyboard, the touch keys and the mouse's
// selection, the screen's size, the screen's text for screen readers, and
// what the page shows when the program ends. The program itself
// (TulvarProgram, built by emscripten from web/page_main.cpp) reaches the
// page through `page` below; the glyphs are kVgaFont, the character each
// code shows kCp437Text (web/make_vga_font.js).
(function () {
  'use strict';

  const kColumns = 80;
  const kRows = 25;
  const kCells = kColumns * kRows;
  const kCellWidth = 9;
  const kCellHeight = 16;
  const kWidth = kColumns * kCellWidth;  // 720
  const kHeight = kRows * kCellHeight;  // 400
  // The mouse's selection shows each cell's colours exchanged, dark for
  // light (the attribute's low three bits of each colour flipped), as DOS
  // mouse drivers mark text.
  const kSelectedAttribute = 0x77;
  // Ctrl and Alt with these keys stay the browser's (history, tabs, window).
  const kBrowserKeys = new Set([
    'Alt+ArrowLeft', 'Alt+ArrowRight', 'Alt+Home', 'Ctrl+Tab', 'Ctrl+PageUp', 'Ctrl+PageDown', 'Ctrl+F4',
    'Alt+F4', 'Ctrl+F5',
  ]);

  const pageElement = document.getElementById('page');
  const screenElement = document.getElementById('screen');
  const canvas = document.getElementById('vga');
  const cursorElement = document.getElementById('cursor');
  const belowElement = document.getElementById('below');
  const statusElement = document.getElementById('status');
  const fullscreenButton = document.getElementById('fullscreen');
  const touchKeys = document.getElementById('touch-keys');
  const keyboard = document.getElementById('keyboard');
  const textElement = document.getElementById('screen-text');
  const newsElement = document.getElementById('screen-news');

  // ---- The screen: the program's frame drawn cell by cell, as the VGA ----

  const font = Uint8Array.from(atob(kVgaFont), (c) => c.charCodeAt(0));
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(kWidth, kHeight);
  const pixels = new Uint32Array(image.data.buffer);
  // The sixteen colours as the VGA's palette holds them in text mode (the
  // CGA's), as the program hands them over before its first frame: each as
  // [red, green, blue], and as one pixel of `pixels`, whatever the machine's
  // byte order.
  let palette = [];
  let colours = [];

  const memory = new Uint8Array(2 * kCells);  // the program's frame: code, attribute
  const drawn = new Int16Array(2 * kCells).fill(-1);  // what each cell shows now
  let selection = null;  // the selected cells' corners: { from, to }
  let screenScale = 1;  // CSS pixels a VGA pixel
  let cursor = { shown: false };
  let selected = { row: 0 };

  // The cell's glyph in its two colours; the ninth column of each of its
  // lines is the background's, but for codes 192-223 (the line and block
  // glyphs), which repeat their eighth column there, so that they join.
  function drawCell(cell, code, attribute) {
    const foreground = colours[attribute & 15];
    const background = colours[attribute >> 4];
    const joins = code >= 0xc0 && code <= 0xdf;
    let at = Math.floor(cell / kColumns) * kCellHeight * kWidth + (cell % kColumns) * kCellWidth;
    for (let line = 0; line < kCellHeight; ++line) {
      const bits = font[code * kCellHeight + line];
      for (let dot = 0; dot < 8; ++dot) pixels[at + dot] = bits & (0x80 >> dot) ? foreground : background;
      pixels[at + 8] = joins && bits & 1 ? foreground : background;
      at += kWidth;
    }
  }

  // The selection is the rectangle of cells between two corners, as text
  // mode programs mark it: its columns and rows, or null with none.
  function selectionBox() {
    if (selection === null) return null;
    const columns = [selection.from % kColumns, selection.to % kColumns];
    const rows = [Math.floor(selection.from / kColumns), Math.floor(selection.to / kColumns)];
    return { left: Math.min(...columns), right: Math.max(...columns), top: Math.min(...rows), bottom: Math.max(...rows) };
  }
  function inBox(box, cell) {
    const column = cell % kColumns;
    const row = Math.floor(cell / kColumns);
    return box !== null && column >= box.left && column <= box.right && row >= box.top && row <= box.bottom;
  }

  // Draws the cells that changed and puts the rows they are on to the
  // canvas.
  function drawScreen() {
    let firstRow = kRows;
    let lastRow = -1;
    const box = selectionBox();
    for (let cell = 0; cell < kCells; ++cell) {
      const code = memory[2 * cell];
      const attribute = memory[2 * cell + 1] ^ (inBox(box, cell) ? kSelectedAttribute : 0);
      if (drawn[2 * cell] === code && drawn[2 * cell + 1] === attribute) continue;
      drawCell(cell, code, attribute);
      drawn[2 * cell] = code;
      drawn[2 * cell + 1] = attribute;
      const row = Math.floor(cell / kColumns);
      firstRow = Math.min(firstRow, row);
      lastRow = row;
    }
    if (lastRow < 0) return;
    const y = firstRow * kCellHeight;
    context.putImageData(image, 0, 0, 0, y, kWidth, (lastRow + 1) * kCellHeight - y);
  }

  // The cursor's scan lines across the cell's nine columns.
  function placeCursor() {
    cursorElement.hidden = !cursor.shown;
    if (!cursor.shown) return;
    const cell = (cursor.row - 1) * kColumns + cursor.column - 1;
    const [red, green, blue] = palette[memory[2 * cell + 1] & 15];
    const style = cursorElement.style;
    style.background = `rgb(${red}, ${green}, ${blue})`;
    style.left = `${(cursor.column - 1) * kCellWidth * screenScale}px`;
    style.top = `${((cursor.row - 1) * kCellHeight + cursor.start) * screenScale}px`;
    style.width = `${kCellWidth * screenScale}px`;
    style.height = `${(cursor.end - cursor.start + 1) * screenScale}px`;
  }

  // ---- The screen's text, for screen readers, copying and tests ----

  // A blank glyph (0, 255) reads as a space (web/make_vga_font.js).
  function cellText(cell) {
    return kCp437Text[memory[2 * cell]];
  }
  // A cell as the tests read it: its text, foreground and background.
  function shownCell(cell) {
    return [cellText(cell), memory[2 * cell + 1] & 15, memory[2 * cell + 1] >> 4];
  }
  function rowText(row, first = 0, last = kColumns - 1) {
    let text = '';
    for (let column = first; column <= last; ++column) text += cellText(row * kColumns + column);
    return text;
  }
  // Text without the frames and bars around it.
  function words(text) {
    return text.replace(/[\u2500-\u259f]/g, ' ').replace(/\s+/g, ' ').trim();
  }
  function selectedItemText() {
    return selected.row === 0 ? '' : words(rowText(selected.row - 1, selected.first - 1, selected.last - 1));
  }

  const textRows = [];
  for (let row = 0; row < kRows; ++row) textRows.push(textElement.appendChild(document.createElement('div')));
  // The 25 rows, the selected item's row saying so in words.
  function mirrorText() {
    for (let row = 0; row < kRows; ++row) {
      const text = (selected.row === row + 1 ? 'Wybrane: ' : '') + rowText(row);
      if (textRows[row].textContent !== text) textRows[row].textContent = text;
    }
  }
  // Once a screen: its title, the first row with words on it, and the item
  // selected; then each newly selected item.
  function announce(newScreen, itemBefore) {
    const item = selectedItemText();
    let news = '';
    if (newScreen) {
      for (let row = 0; row < kRows && news === ''; ++row) {
        const text = words(rowText(row));
        if (/[0-9A-Za-z]/.test(text)) news = text;
      }
      if (item !== '') news += `. Wybrane: ${item}`;
    } else if (item !== '' && item !== itemBefore) {
      news = `Wybrane: ${item}`;
    }
    if (news !== '') newsElement.textContent = news;
  }

  // ---- What the user gives the program ----

  // Keys, texts and breaks not taken yet, oldest first; a text is taken in
  // pieces from `at`. The program's wait for them, if it waits.
  const inputs = [];
  let wakeProgram = null;
  let running = false;
  let programKeys = new Set();

  function give(input) {
    if (!running) {
      restart();
      return;
    }
    if (input.kind === 'text' && input.text === '') return;
    if (hooks.onInput) hooks.onInput(input);
    inputs.push(input);
    if (wakeProgram) wakeProgram();
  }

  // The calls the program makes (web/page_main.cpp).
  const page = {
    // The frame (web/page_link.h's PageFrame): the text memory, the cursor,
    // the selected item, whether it is a new screen.
    showFrame(textMemory, cursorColumn, cursorRow, cursorStart, cursorEnd, cursorShown, selectedRow, selectedFirst,
      selectedLast, newScreen) {
      const itemBefore = selectedItemText();
      memory.set(textMemory);
      cursor = { column: cursorColumn, row: cursorRow, start: cursorStart, end: cursorEnd, shown: cursorShown !== 0 };
      selected = { row: selectedRow, first: selectedFirst, last: selectedLast };
      drawScreen();
      placeCursor();
      mirrorText();
      announce(newScreen !== 0, itemBefore);
      if (!firstFrameShown) {
        firstFrameShown = true;
        performance.mark('tulvar:first-frame');
      }
      if (hooks.onFrame) hooks.onFrame(performance.now());
    },
    takePalette(rgb) {
      palette = Array.from({ length: 16 }, (_, colour) => Array.from(rgb.subarray(3 * colour, 3 * colour + 3)));
      colours = palette.map((rgb) => new Uint32Array(Uint8ClampedArray.from([...rgb, 255]).buffer)[0]);
    },
    takeKeyCodes(codes) {
      programKeys = new Set(codes.split(' '));
    },
    inputKind() {
      if (inputs.length === 0) return 0;
      return { key: 1, text: 2, break: 3 }[inputs[0].kind];
    },
    takeKey() {
      return inputs.shift();
    },
    takeText(capacity) {
      const input = inputs[0];
      const characters = new Uint32Array(capacity);
      let count = 0;
      let at = input.at || 0;
      while (count < capacity && at < input.text.length) {
        const character = input.text.codePointAt(at);
        characters[count++] = character;
        at += character > 0xffff ? 2 : 1;
      }
      input.at = at;
      if (at >= input.text.length) inputs.shift();
      return characters.subarray(0, count);
    },
    skipInput() {
      inputs.shift();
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

  // Keys by the physical key pressed: the program gets the keys that are
  // not characters (the arrows, the function keys, Enter, Esc, the keypad
  // ...; its table, web/page_keys.cpp, names them) with Shift, and with
  // Ctrl or Alt but for the browser's own (kBrowserKeys); those it gets are
  // kept from the browser. The character keys type what the layout puts on
  // them, which reaches the program as text (the input events below); with
  // Ctrl or Alt they are the browser's shortcuts. Ctrl+C copies the
  // selection, and with none selected is the break. AltGr (reported as Ctrl
  // and Alt on some systems) types characters.
  function singleCharacter(key) {
    return [...key].length === 1;
  }
  keyboard.addEventListener('keydown', (event) => {
    if (event.isComposing || event.metaKey) return;
    const altGr = event.getModifierState && event.getModifierState('AltGraph');
    const ctrl = event.ctrlKey && !altGr;
    const alt = event.altKey && !altGr;
    if (ctrl && !alt && event.code === 'KeyC') {
      if (selection !== null) return;  // the browser copies it (see 'copy')
      event.preventDefault();
      if (running) give({ kind: 'break' });
      return;
    }
    if (!programKeys.has(event.code)) return;
    if (ctrl || alt) {
      const name = `${ctrl ? 'Ctrl+' : ''}${alt ? 'Alt+' : ''}${event.code}`;
      if (singleCharacter(event.key) || kBrowserKeys.has(name)) return;
    }
    event.preventDefault();
    clearSelection();
    give({
      kind: 'key',
      code: event.code,
      key: event.key,
      modifiers: (event.shiftKey ? 1 : 0) | (alt ? 2 : 0) | (ctrl ? 4 : 0),
    });
  });

  // Text typed (a character key, AltGr, a dead key and the next, an input
  // method) or pasted reaches the program as the characters it holds.
  function takeTyped() {
    const text = keyboard.value;
    keyboard.value = '';
    if (text !== '') {
      clearSelection();
      give({ kind: 'text', text });
    }
  }
  keyboard.addEventListener('input', (event) => {
    if (!event.isComposing) takeTyped();
  });
  keyboard.addEventListener('compositionend', takeTyped);
  keyboard.addEventListener('paste', (event) => {
    event.preventDefault();
    give({ kind: 'text', text: event.clipboardData.getData('text/plain') });
  });

  // The touch keys: the keys by their codes, T, N and Φ as typed.
  touchKeys.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    const code = button.dataset.code;
    give(code ? { kind: 'key', code, key: code, modifiers: 0 } : { kind: 'text', text: button.dataset.text });
  });

  // ---- The mouse's selection, and copying it ----

  // The cell under a point of the window, kept on the screen.
  function cellAt(event) {
    const box = canvas.getBoundingClientRect();
    const clamp = (value, count) => Math.min(count - 1, Math.max(0, Math.floor(value * count)));
    const column = clamp((event.clientX - box.left) / box.width, kColumns);
    const row = clamp((event.clientY - box.top) / box.height, kRows);
    return row * kColumns + column;
  }
  // The selected text, row by row, each row's trailing blanks left out.
  function selectedText() {
    const box = selectionBox();
    const lines = [];
    for (let row = box.top; row <= box.bottom; ++row) {
      lines.push(rowText(row, box.left, box.right).replace(/\s+$/, ''));
    }
    return lines.join('\n');
  }
  // The selection also stands selected in the keyboard's text box, so the
  // browser's Copy (Ctrl+C, its menu) is there to take it.
  function setSelection(from, to) {
    selection = { from, to };
    keyboard.value = selectedText();
    keyboard.select();
    drawScreen();
  }
  function clearSelection() {
    if (selection === null) return;
    selection = null;
    keyboard.value = '';
    drawScreen();
  }
  document.addEventListener('copy', (event) => {
    if (selection === null) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', selectedText());
  });

  let dragFrom = null;
  let dragged = false;
  canvas.addEventListener('mousedown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    takeKeyboard();
    clearSelection();
    dragFrom = cellAt(event);
    dragged = false;
  });
  document.addEventListener('mousemove', (event) => {
    if (dragFrom === null) return;
    const cell = cellAt(event);
    if (cell === dragFrom && !dragged) return;
    dragged = true;
    setSelection(dragFrom, cell);
  });
  document.addEventListener('mouseup', () => {
    // A click on the screen after the end, not a selection, starts again.
    if (dragFrom !== null && !dragged && !running) restart();
    dragFrom = null;
  });

  // ---- The keyboard's focus, and starting again ----

  // The keyboard belongs to the screen from the start, and again after a
  // click or tap anywhere on the page.
  function takeKeyboard() {
    if (document.activeElement !== keyboard) keyboard.focus({ preventScroll: true });
  }
  document.addEventListener('mousedown', (event) => {
    if (event.target === fullscreenButton) return;
    event.preventDefault();
    takeKeyboard();
  });
  // A touch after the end starts the program again: one that begins after
  // the end, so the tap on Esc that ends a run does not start the next one
  // as it lifts, nor as the touch key's own handler ends the run (the
  // program runs between an event's handlers), hence the capture phase.
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse' && !running && event.target !== fullscreenButton) restart();
  }, true);
  window.addEventListener('focus', takeKeyboard);

  // ---- The screen's size ----

  // Square pixels, centred. Where the room holds the screen at its own
  // size (720 x 400 CSS pixels) it is drawn at the largest whole multiple k
  // of device pixels that fits, crisp, one VGA pixel k x k device pixels,
  // at any device pixel ratio; where it does not (a phone), it is scaled
  // down smoothly to fit. The screen's corner is put on a device pixel.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(pageElement);
    const sideways = style.flexDirection === 'row';
    const gap = parseFloat(style.rowGap);
    const padding = parseFloat(style.paddingTop);
    const room = {
      width: window.innerWidth - 2 * padding - (sideways ? belowElement.offsetWidth + gap : 0),
      height: window.innerHeight - 2 * padding - (sideways ? 0 : belowElement.offsetHeight + gap),
    };
    const fits = Math.min(room.width / kWidth, room.height / kHeight);
    const multiple = Math.floor(Math.min((room.width * ratio) / kWidth, (room.height * ratio) / kHeight));
    const crisp = fits >= 1 && multiple >= 1;
    const width = crisp ? (kWidth * multiple) / ratio : kWidth * Math.max(fits, 0.05);
    screenScale = width / kWidth;
    screenElement.style.width = `${width}px`;
    screenElement.style.height = `${(width * kHeight) / kWidth}px`;
    canvas.classList.toggle('crisp', crisp);
    screenElement.style.transform = '';
    const box = screenElement.getBoundingClientRect();
    const snap = (value) => Math.round(value * ratio) / ratio - value;
    screenElement.style.transform = `translate(${snap(box.left)}px, ${snap(box.top)}px)`;
    placeCursor();
  }
  let ratioQuery = null;
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', onRatioChange);
    ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratioQuery.addEventListener('change', onRatioChange);
  }
  function onRatioChange() {
    watchRatio();
    fit();
  }
  watchRatio();
  window.addEventListener('resize', fit);
  new ResizeObserver(fit).observe(belowElement);

  // Fullscreen where the browser allows it; on a phone, held sideways where
  // the browser lets the page lock that.
  if (document.fullscreenEnabled) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener('click', () => {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (matchMedia('(pointer: coarse)').matches && screen.orientation && screen.orientation.lock) {
          screen.orientation.lock('landscape').catch(() => {});
        }
      }, () => {});
      takeKeyboard();
    });
    document.addEventListener('fullscreenchange', () => {
      fullscreenButton.textContent = document.fullscreenElement ? 'Zamknij pelny ekran' : 'Pelny ekran';
    });
  }

  // ---- Runs ----

  // A run from the intro to one of the ways out; then the last screen stays,
  // and the status line says how it ended and how to start again. A program
  // that aborts (it never has) is left for a fresh one at the next start.
  let program = null;
  let loading = false;
  let firstFrameShown = false;
  let endRun = null;
  function finish(ending) {
    if (!running) return;
    running = false;
    wakeProgram = null;
    inputs.length = 0;
    endRun = null;
    statusElement.textContent = ending + ' Klawisz lub dotkniecie: od nowa.';
    pageElement.classList.add('ended');
  }
  async function run() {
    running = true;
    performance.mark('tulvar:start');
    inputs.length = 0;
    pageElement.classList.remove('ended');
    statusElement.textContent = '';
    endRun = (error) => {
      program = null;
      finish(`Program przerwany bledem: ${error}.`);
    };
    try {
      const code = await program.ccall('tulvar_run', 'number', ['number'], [0], { async: true });
      finish(`Koniec programu, kod wyjscia ${code}.`);
    } catch (error) {
      if (endRun) endRun(error);
    }
  }
  // An error thrown in the program as it resumes from a wait surfaces as a
  // promise nobody waits on: the run is over.
  window.addEventListener('unhandledrejection', (event) => {
    if (!endRun) return;
    event.preventDefault();
    endRun(event.reason);
  });
  function restart() {
    if (running || loading) return;
    if (program !== null) {
      run();
      return;
    }
    loading = true;
    TulvarProgram({ page, onAbort: (what) => endRun && endRun(what) }).then((instance) => {
      program = instance;
      loading = false;
      run();
    });
  }

  // For tests, benchmarks and the curious: the frame's cells as the
  // program drew them, a call after every frame drawn and with every input
  // given to the program, and what the program takes for a key the page
  // gave it (between runs only).
  const hooks = {
    status: statusElement,
    ended() {
      return pageElement.classList.contains('ended');
    },
    onFrame: null,
    onInput: null,
    keystrokeOf(input) {
      if (running || program === null) throw new Error('the program is running or not loaded');
      const typed = input.kind === 'text' ? input.text.codePointAt(0) : 0;
      const keystroke = program.ccall('tulvar_page_keystroke', 'number', ['string', 'string', 'number', 'number'],
        [input.code || '', input.key || '', input.modifiers || 0, typed]);
      return keystroke < 0 ? [] : keystroke & 0xff ? [keystroke & 0xff] : [0, keystroke >> 8];
    },
    cell(column, row) {
      return shownCell((row - 1) * kColumns + column - 1);
    },
    cells() {
      return Array.from({ length: kCells }, (_, cell) => shownCell(cell));
    },
  };
  window.tulvar = hooks;

  fit();
  takeKeyboard();
  restart();
})();
