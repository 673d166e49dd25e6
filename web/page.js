// The page around the program: the VGA text mode screen it shows the
// program's frames on, the keyboard, the touch keys and the mouse's
// selection, the screen's size, the screen's text for screen readers, the
// page's language, and what the page shows when the program ends. The
// program itself (TulvarProgram, built by emscripten from app/page_main.cpp)
// reaches the page through `page` below; the glyphs are kVgaFont, the
// character each code shows kCp437Text (web/make_vga_font.js); the language
// and the failure message come from kBoot (web/boot.js).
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
  // Ctrl with these character keys gives the control code the PC gave, as
  // in the terminal and on Windows: Ctrl+[ is 27 (Esc), Ctrl+M 13 (Enter).
  // No browser takes them.
  const kControlKeys = { BracketLeft: 'Escape', KeyM: 'Enter' };
  // The gap between the screen and the panel of hint, buttons and keys, and
  // the edge kept free around them on a touch screen, in CSS pixels.
  const kGap = 6;
  const kTouchEdge = 4;

  // The page's own words, in the page's language; the program's screens
  // speak the program's (the same one). `yes` is the letter that answers a
  // find report's question.
  const kTexts = {
    pl: {
      hint: 'Kod 232: wpisz lub wklej znak Φ.',
      fullscreen: 'Pełny ekran',
      leaveFullscreen: 'Zamknij pełny ekran',
      languages: 'Język',
      keys: 'Klawisze',
      up: 'W górę',
      down: 'W dół',
      phi: 'Fi, kod 232',
      yes: 'T',
      no: 'N',
      keyboard: 'Klawiatura programu Tulvar',
      screen: 'Ekran programu',
      selected: 'Wybrane',
      ended: (code) => `Koniec programu, kod wyjścia ${code}.`,
      died: (error) => `Program przerwany błędem: ${error}.`,
      again: 'Klawisz, kliknięcie lub dotknięcie: od nowa.',
    },
    en: {
      hint: 'Code 232: type or paste the character Φ.',
      fullscreen: 'Full screen',
      leaveFullscreen: 'Leave full screen',
      languages: 'Language',
      keys: 'Keys',
      up: 'Up',
      down: 'Down',
      phi: 'Phi, code 232',
      yes: 'Y',
      no: 'N',
      keyboard: 'Tulvar keyboard',
      screen: 'Program screen',
      selected: 'Selected',
      ended: (code) => `The program has ended, exit code ${code}.`,
      died: (error) => `The program stopped with an error: ${error}.`,
      again: 'A key, a click or a tap: start again.',
    },
  };
  // The language the program runs in, as tulvar_run takes it.
  const kProgramLanguages = { pl: 0, en: 1 };

  const pageElement = document.getElementById('page');
  const screenElement = document.getElementById('screen');
  const canvas = document.getElementById('vga');
  const cursorElement = document.getElementById('cursor');
  const belowElement = document.getElementById('below');
  const hintElement = document.getElementById('hint');
  const statusElement = document.getElementById('status');
  const fullscreenButton = document.getElementById('fullscreen');
  const languagesElement = document.getElementById('languages');
  const touchKeys = document.getElementById('touch-keys');
  const keyboard = document.getElementById('keyboard');
  const textElement = document.getElementById('screen-text');
  const newsElement = document.getElementById('screen-news');

  let language = kBoot.language;
  let texts = kTexts[language];

  // ---- The screen: the program's frame drawn cell by cell, as the VGA ----

  // The VGA's picture, 720 x 400, is drawn here; the screen's canvas shows
  // it k x k device pixels a pixel (or smoothly scaled, where the screen is
  // too small for k = 2 and 1 x).
  const font = Uint8Array.from(atob(kVgaFont), (c) => c.charCodeAt(0));
  const vga = document.createElement('canvas');
  vga.width = kWidth;
  vga.height = kHeight;
  const vgaContext = vga.getContext('2d', { alpha: false });
  const image = vgaContext.createImageData(kWidth, kHeight);
  const pixels = new Uint32Array(image.data.buffer);
  const context = canvas.getContext('2d', { alpha: false });
  // The sixteen colours as the VGA's palette holds them in text mode (the
  // CGA's), as the program hands them over before its first frame: each as
  // [red, green, blue], and as one pixel of `pixels`, whatever the machine's
  // byte order.
  let palette = [];
  let colours = [];

  const memory = new Uint8Array(2 * kCells);  // the program's frame: code, attribute
  const drawn = new Int16Array(2 * kCells).fill(-1);  // what each cell shows now
  let selection = null;  // the selected cells' corners: { from, to }
  // The screen's size: device pixels a VGA pixel (0: smoothly scaled), and
  // CSS pixels a VGA pixel.
  let multiple = 1;
  let screenScale = 1;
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

  // The VGA's lines y to y + height - 1 onto the screen's canvas.
  function showLines(y, height) {
    if (multiple > 0) {
      context.imageSmoothingEnabled = false;
      context.drawImage(vga, 0, y, kWidth, height, 0, y * multiple, kWidth * multiple, height * multiple);
    } else {
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.drawImage(vga, 0, 0, kWidth, kHeight, 0, 0, canvas.width, canvas.height);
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

  // Draws the cells that changed and shows the rows they are on.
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
    const height = (lastRow + 1) * kCellHeight - y;
    vgaContext.putImageData(image, 0, 0, 0, y, kWidth, height);
    showLines(y, height);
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
  function cellText(cell, cells = memory) {
    return kCp437Text[cells[2 * cell]];
  }
  function rowText(row, first = 0, last = kColumns - 1, cells = memory) {
    let text = '';
    for (let column = first; column <= last; ++column) text += cellText(row * kColumns + column, cells);
    return text;
  }
  // Text as a screen reader should say it: without the frames, bars and
  // shades around it (box drawing, blocks and ■), letters spaced out for
  // show read as the words they spell ("P R O G R A M  A N T Y" is
  // "PROGRAM ANTY"), blanks run together.
  function words(text) {
    return text
      .replace(/[\u2500-\u25a0]/g, ' ')
      .split(/ {2,}/)
      .map((part) => (/^(\S )+\S$/.test(part) && part.length >= 5 ? part.replace(/ /g, '') : part))
      .join(' ')
      .replace(/\s+/g, ' ')
      .trim();
  }
  const hasWords = (text) => /[0-9A-Za-z\u00c0-\u024f]/.test(text);
  function selectedItemText() {
    return selected.row === 0 ? '' : words(rowText(selected.row - 1, selected.first - 1, selected.last - 1));
  }

  const textRows = [];
  for (let row = 0; row < kRows; ++row) textRows.push(textElement.appendChild(document.createElement('div')));
  // The 25 rows as words, the selected item's row saying so.
  function mirrorText() {
    for (let row = 0; row < kRows; ++row) {
      const text = (selected.row === row + 1 ? `${texts.selected}: ` : '') + words(rowText(row));
      if (textRows[row].textContent !== text) textRows[row].textContent = text;
    }
  }

  // Columns left..right of a row in runs of one colour (a blank's
  // foreground does not count), as words: the texts the screen sets apart.
  function rowRuns(row, left, right) {
    const runs = [];
    let text = '';
    let colours = -1;
    for (let column = left; column <= right; ++column) {
      const cell = row * kColumns + column;
      const attribute = memory[2 * cell + 1];
      const blank = cellText(cell) === ' ';
      const same = colours >= 0 && (blank ? attribute >> 4 === colours >> 4 : attribute === colours);
      if (!same && text !== '') {
        runs.push(words(text));
        text = '';
      }
      if (!same) colours = attribute;
      text += cellText(cell);
    }
    runs.push(words(text));
    return runs.filter(hasWords);
  }
  // The words of rows first..last, columns left..right, a sentence a row.
  // A pattern the screen is papered with (the menu's "PLEMNIKI PRECZ!"
  // behind its box) is left out: a run whose every word is a word that
  // stands ten times or more in the region, or a piece of one.
  function regionWords(first, last, left = 0, right = kColumns - 1) {
    const rows = [];
    const counts = new Map();
    for (let row = first; row <= last; ++row) {
      const runs = rowRuns(row, left, right);
      rows.push(runs);
      for (const word of runs.join(' ').split(' ')) counts.set(word, (counts.get(word) || 0) + 1);
    }
    const papered = [...counts].filter(([, count]) => count >= 10).map(([word]) => word);
    const paper = (run) => run.split(' ').every((word) => papered.some((whole) => whole.includes(word)));
    let said = '';
    for (const runs of rows) {
      const text = runs.filter((run) => !paper(run)).join(' ');
      if (text === '') continue;
      if (said !== '') said += /[.!?:]$/.test(said) ? ' ' : '. ';
      said += text;
    }
    return said;
  }
  // What the frame drew over the screen before it (`before`, its cells), as
  // a box: the first three or more rows in a row in which it turned cells
  // into something other than black blanks (a find report, the completion
  // box, a specimen's description, the authors' page over the menu), and
  // the columns of those cells; null when no three rows in a row changed
  // so (a scan step, a moved highlight, a box cleared).
  function drawnBox(before) {
    const spans = [];  // by row: the first and last column drawn, or null
    for (let row = 0; row < kRows; ++row) {
      let span = null;
      for (let column = 0; column < kColumns; ++column) {
        const cell = row * kColumns + column;
        const code = memory[2 * cell];
        const attribute = memory[2 * cell + 1];
        if (code === before[2 * cell] && attribute === before[2 * cell + 1]) continue;
        if (kCp437Text[code] === ' ' && attribute >> 4 === 0) continue;
        span = span === null ? { left: column, right: column } : { left: span.left, right: column };
      }
      spans.push(span);
    }
    for (let top = 0; top < kRows; ++top) {
      let bottom = top;
      while (bottom < kRows && spans[bottom] !== null) ++bottom;
      if (bottom - top >= 3) {
        const drawnRows = spans.slice(top, bottom);
        return {
          top,
          bottom: bottom - 1,
          left: Math.min(...drawnRows.map((span) => span.left)),
          right: Math.max(...drawnRows.map((span) => span.right)),
        };
      }
      top = bottom;
    }
    return null;
  }
  // Each new screen, and each box drawn over one, is said once: all its
  // words, its question among them, and the item selected; then each newly
  // selected item.
  function announce(newScreen, before, itemBefore) {
    const item = selectedItemText();
    let news = '';
    const box = newScreen ? null : drawnBox(before);
    if (newScreen) {
      news = regionWords(0, kRows - 1);
    } else if (box !== null) {
      news = regionWords(box.top, box.bottom, box.left, box.right);
    }
    if (news !== '' && item !== '') {
      news += `. ${texts.selected}: ${item}`;
    } else if (news === '' && item !== '' && item !== itemBefore) {
      news = `${texts.selected}: ${item}`;
    }
    if (news !== '') newsElement.textContent = news;
  }

  // ---- What the user gives the program ----

  // Keys, texts and breaks not taken yet, oldest first; a text is taken in
  // pieces from `at`. The program's wait for them, if it waits: the call
  // that ends it, and its timer.
  const inputs = [];
  let waiting = null;
  let running = false;
  let programKeys = new Set();

  function wakeProgram() {
    if (waiting === null) return;
    const { resolve, timer } = waiting;
    waiting = null;
    if (timer !== null) clearTimeout(timer);
    resolve();
  }

  function give(input) {
    if (!running) {
      restart();
      return;
    }
    if (input.kind === 'text' && input.text === '') return;
    if (hooks.onInput) hooks.onInput(input);
    inputs.push(input);
    wakeProgram();
  }

  // The calls the program makes (app/page_main.cpp).
  const page = {
    // The frame (web/page_link.h's PageFrame): the text memory, the cursor,
    // the selected item, whether it is a new screen.
    showFrame(textMemory, cursorColumn, cursorRow, cursorStart, cursorEnd, cursorShown, selectedRow, selectedFirst,
      selectedLast, newScreen) {
      const itemBefore = selectedItemText();
      const before = memory.slice();
      memory.set(textMemory);
      cursor = { column: cursorColumn, row: cursorRow, start: cursorStart, end: cursorEnd, shown: cursorShown !== 0 };
      selected = { row: selectedRow, first: selectedFirst, last: selectedLast };
      drawScreen();
      placeCursor();
      mirrorText();
      announce(newScreen !== 0, before, itemBefore);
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
        waiting = { resolve, timer: timeoutMs >= 0 ? setTimeout(wakeProgram, timeoutMs) : null };
      });
    },
  };

  // Is there a selection of the page's own text (the hint, the status), not
  // the screen's?
  function pageTextSelected() {
    const chosen = window.getSelection();
    return chosen !== null && !chosen.isCollapsed && document.activeElement !== keyboard;
  }

  // Keys by the physical key pressed: the program gets the keys that are
  // not characters (the arrows, the function keys, Enter, Esc, the keypad
  // ...; its table, web/page_keys.cpp, names them) with Shift, and with
  // Ctrl or Alt but for the browser's own (kBrowserKeys), and Ctrl+[ and
  // Ctrl+M (kControlKeys); those it gets are kept from the browser. The
  // character keys type what the layout puts on them, which reaches the
  // program as text (the input events below); with Ctrl or Alt they are the
  // browser's shortcuts. F11 is the browser's fullscreen. Ctrl+C and
  // Ctrl+Insert copy the selection, and Ctrl+C with none selected is the
  // break; Shift+Insert pastes. While the program is not running, Tab moves
  // through the page's buttons. AltGr (reported as Ctrl and Alt on some
  // systems) types characters. Keys that come while the keyboard is
  // elsewhere (after a click on the hint) bring it back.
  function singleCharacter(key) {
    return [...key].length === 1;
  }
  document.addEventListener('keydown', (event) => {
    if (event.isComposing || event.metaKey) return;
    if (event.target instanceof HTMLButtonElement) return;  // the button's own Enter and Space
    const altGr = event.getModifierState && event.getModifierState('AltGraph');
    const ctrl = event.ctrlKey && !altGr;
    const alt = event.altKey && !altGr;
    const shift = event.shiftKey;
    const copying = ctrl && !alt && !shift && (event.code === 'KeyC' || event.code === 'Insert');
    if (copying && (selection !== null || pageTextSelected())) {
      // The browser copies it (see 'copy'); Ctrl+Insert is not every
      // browser's copy.
      if (event.code === 'Insert') {
        event.preventDefault();
        document.execCommand('copy');
      }
      return;
    }
    if (shift && !ctrl && !alt && event.code === 'Insert') {
      takeKeyboard();  // the browser pastes (see 'paste')
      return;
    }
    if (!ctrl && !alt && event.code === 'F11') return;
    if (event.code === 'Tab' && !ctrl && !alt && !running) return;
    takeKeyboard();
    if (ctrl && !alt && event.code === 'KeyC') {
      event.preventDefault();
      if (running) give({ kind: 'break' });
      return;
    }
    if (ctrl && !alt && !shift && event.code in kControlKeys) {
      event.preventDefault();
      clearSelection();
      const code = kControlKeys[event.code];
      give({ kind: 'key', code, key: code, modifiers: 0 });
      return;
    }
    if (!programKeys.has(event.code)) return;
    if (ctrl || alt) {
      const name = `${ctrl ? 'Ctrl+' : ''}${alt ? 'Alt+' : ''}${event.code}`;
      if (singleCharacter(event.key) || kBrowserKeys.has(name)) return;
    }
    event.preventDefault();
    clearSelection();
    give({ kind: 'key', code: event.code, key: event.key, modifiers: (shift ? 1 : 0) | (alt ? 2 : 0) | (ctrl ? 4 : 0) });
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
  document.addEventListener('paste', (event) => {
    event.preventDefault();
    clearSelection();
    give({ kind: 'text', text: event.clipboardData.getData('text/plain') });
  });

  // The touch keys: the keys by their codes, the letters and Φ as typed.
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
    clearSelection();
    dragFrom = cellAt(event);
  });
  document.addEventListener('mousemove', (event) => {
    if (dragFrom === null) return;
    const cell = cellAt(event);
    if (cell === dragFrom && !dragged) return;
    dragged = true;
    setSelection(dragFrom, cell);
  });

  // ---- The keyboard's focus, and starting again ----

  // The keyboard belongs to the screen from the start, and again after a
  // click or tap anywhere on the page (the buttons do not keep it), and when
  // the page comes back from the background. The page's own text can be
  // selected with the mouse (the hint's Φ, to paste); the next key brings
  // the keyboard back.
  function takeKeyboard() {
    if (document.activeElement !== keyboard) keyboard.focus({ preventScroll: true });
  }
  const onControl = (target) => target instanceof Element && target.closest('button') !== null;
  const onPageText = (target) => target instanceof Element && target.closest('#message') !== null;
  // A click after the end starts the program again: one that begins after
  // the end, anywhere but on a button, and is not a selection.
  let clickAfterEnd = false;
  document.addEventListener('mousedown', (event) => {
    clickAfterEnd = !running && event.button === 0 && !onControl(event.target);
    dragged = false;
    if (onPageText(event.target)) return;
    event.preventDefault();
    takeKeyboard();
  });
  document.addEventListener('mouseup', () => {
    const pageText = pageTextSelected();
    if (!pageText) takeKeyboard();
    if (clickAfterEnd && !dragged && !pageText && !running) restart();
    clickAfterEnd = false;
    dragFrom = null;
  });
  // A touch after the end starts the program again: one that begins after
  // the end, so the tap on Esc that ends a run does not start the next one
  // as it lifts, nor as the touch key's own handler ends the run (the
  // program runs between an event's handlers), hence the capture phase.
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse' && !running && !onControl(event.target)) restart();
  }, true);
  window.addEventListener('focus', takeKeyboard);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') takeKeyboard();
  });

  // While the program runs, Tab is its key; otherwise the buttons are in
  // the Tab order.
  function setTabOrder() {
    for (const button of pageElement.querySelectorAll('button')) button.tabIndex = running ? -1 : 0;
  }

  // ---- The screen's size ----

  // The screen's size in `room` (CSS pixels): the largest whole number k of
  // device pixels a VGA pixel that fits, crisp, at any device pixel ratio;
  // below 1 x (CSS) too while k is 2 or more; smoothly scaled to fit where
  // k would be 1 or 0 and 1 x does not fit. { multiple: k (0 when smooth),
  // width, height }.
  function screenSize(room, ratio) {
    const fits = Math.max(0, Math.min(room.width / kWidth, room.height / kHeight));
    const k = Math.floor(Math.min((room.width * ratio) / kWidth, (room.height * ratio) / kHeight));
    if (k >= 2 || (k >= 1 && fits >= 1)) return { multiple: k, width: (k * kWidth) / ratio, height: (k * kHeight) / ratio };
    const scale = Math.max(fits, 0.05);
    return { multiple: 0, width: kWidth * scale, height: kHeight * scale };
  }
  // The panel's size laid out as `arrangement` ('under', 'beside' or 'over'),
  // its message shown or not.
  function panelSize(arrangement, width, withMessage) {
    belowElement.className = arrangement + (withMessage ? '' : ' no-message');
    belowElement.style.width = width === null ? '' : `${width}px`;
    belowElement.style.height = '';
    const box = belowElement.getBoundingClientRect();
    return { width: box.width, height: box.height };
  }

  // Square pixels. With a mouse, the screen takes the whole window (the
  // display in fullscreen), and the panel goes under it, or beside it, where
  // there is room, and otherwise over its corner, the hint hidden. On a
  // touch screen the panel holds the keys and comes first: under the screen
  // or beside it, whichever leaves the larger screen, the hint hidden where
  // the keys need its room. Every corner on a device pixel.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const view = { width: window.innerWidth, height: window.innerHeight };
    const snap = (value) => Math.round(value * ratio) / ratio;
    const touch = matchMedia('(pointer: coarse)').matches;
    let place;
    if (touch) {
      const underWidth = view.width - 2 * kTouchEdge;
      const under = panelSize('under', underWidth, true);
      const underScreen = screenSize({ width: underWidth, height: view.height - 2 * kTouchEdge - under.height - kGap }, ratio);
      let withMessage = true;
      let beside = panelSize('beside', null, true);
      if (beside.height > view.height - 2 * kTouchEdge) {
        withMessage = false;
        beside = panelSize('beside', null, false);
      }
      const besideScreen = screenSize({ width: view.width - 2 * kTouchEdge - beside.width - kGap, height: view.height - 2 * kTouchEdge }, ratio);
      if (underScreen.width >= besideScreen.width) {
        const top = (view.height - underScreen.height - kGap - under.height) / 2;
        place = { arrangement: 'under', withMessage: true, size: underScreen, left: (view.width - underScreen.width) / 2, top,
          panel: { left: kTouchEdge, top: top + underScreen.height + kGap, width: underWidth } };
      } else {
        const left = (view.width - besideScreen.width - kGap - beside.width) / 2;
        place = { arrangement: 'beside', withMessage, size: besideScreen, left, top: (view.height - besideScreen.height) / 2,
          panel: { left: left + besideScreen.width + kGap, top: (view.height - beside.height) / 2, width: null } };
      }
    } else {
      const underWidth = Math.min(kWidth, view.width - 2 * kGap);
      const under = panelSize('under', underWidth, true);
      const beside = panelSize('beside', null, true);
      let size = screenSize(view, ratio);
      // Smoothly scaled, the screen has no multiple to lose: it leaves the
      // panel its room.
      if (size.multiple === 0) size = screenSize({ width: view.width, height: view.height - under.height - 2 * kGap }, ratio);
      const left = (view.width - size.width) / 2;
      if (view.height - size.height >= under.height + 2 * kGap) {
        const top = (view.height - size.height - kGap - under.height) / 2;
        place = { arrangement: 'under', withMessage: true, size, left, top,
          panel: { left: (view.width - underWidth) / 2, top: top + size.height + kGap, width: underWidth } };
      } else if (left >= beside.width + 2 * kGap && view.height >= beside.height) {
        place = { arrangement: 'beside', withMessage: true, size, left, top: (view.height - size.height) / 2,
          panel: { left: left + size.width + (left - beside.width) / 2, top: (view.height - beside.height) / 2, width: null } };
      } else {
        const top = (view.height - size.height) / 2;
        place = { arrangement: 'over', withMessage: true, size, left, top,
          panel: { left, top, width: size.width, height: size.height } };
      }
    }
    const { size } = place;
    multiple = size.multiple;
    screenScale = size.width / kWidth;
    const screenStyle = screenElement.style;
    screenStyle.left = `${snap(place.left)}px`;
    screenStyle.top = `${snap(place.top)}px`;
    screenStyle.width = `${size.width}px`;
    screenStyle.height = `${size.height}px`;
    belowElement.className = place.arrangement + (place.withMessage ? '' : ' no-message');
    const panelStyle = belowElement.style;
    panelStyle.left = `${snap(place.panel.left)}px`;
    panelStyle.top = `${snap(place.panel.top)}px`;
    panelStyle.width = place.panel.width === null ? '' : `${place.panel.width}px`;
    panelStyle.height = place.panel.height === undefined ? '' : `${place.panel.height}px`;
    const backing = multiple > 0
      ? { width: multiple * kWidth, height: multiple * kHeight }
      : { width: Math.round(size.width * ratio), height: Math.round(size.height * ratio) };
    if (canvas.width !== backing.width || canvas.height !== backing.height) {
      canvas.width = backing.width;
      canvas.height = backing.height;
    }
    showLines(0, kHeight);
    placeCursor();
  }

  // The canvas must cover exactly as many device pixels as it has, one for
  // one: where the browser's rounding gives it one more or one less, its
  // CSS size takes the difference.
  function onScreenPixels(entries) {
    const entry = entries[entries.length - 1];
    if (!entry.devicePixelContentBoxSize || multiple === 0) return;
    const { inlineSize, blockSize } = entry.devicePixelContentBoxSize[0];
    const ratio = window.devicePixelRatio || 1;
    const style = screenElement.style;
    const mend = (name, wanted, got) => {
      if (got !== wanted && Math.abs(got - wanted) <= 2) style[name] = `${parseFloat(style[name]) + (wanted - got) / ratio}px`;
    };
    mend('width', canvas.width, inlineSize);
    mend('height', canvas.height, blockSize);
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
  try {
    new ResizeObserver(onScreenPixels).observe(canvas, { box: 'device-pixel-content-box' });
  } catch (error) {
    // A browser without device pixel boxes: the screen as fit() put it.
  }

  // Fullscreen where the browser allows it; on a phone, held sideways where
  // the browser lets the page lock that. The button never keeps the
  // keyboard.
  if (document.fullscreenEnabled) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener('click', () => {
      takeKeyboard();
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
        return;
      }
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (matchMedia('(pointer: coarse)').matches && screen.orientation && screen.orientation.lock) {
          screen.orientation.lock('landscape').catch(() => {});
        }
      }, () => {});
    });
    document.addEventListener('fullscreenchange', () => {
      showLabels();
      takeKeyboard();
    });
  }

  // ---- The page's language ----

  // The page's own words in its language, and the touch key that answers a
  // find report.
  function showLabels() {
    document.documentElement.lang = language;
    hintElement.textContent = texts.hint;
    fullscreenButton.textContent = document.fullscreenElement ? texts.leaveFullscreen : texts.fullscreen;
    languagesElement.setAttribute('aria-label', texts.languages);
    for (const button of languagesElement.querySelectorAll('button')) {
      button.setAttribute('aria-pressed', String(button.dataset.language === language));
    }
    touchKeys.setAttribute('aria-label', texts.keys);
    touchKeys.querySelector('[data-code="ArrowUp"]').setAttribute('aria-label', texts.up);
    touchKeys.querySelector('[data-code="ArrowDown"]').setAttribute('aria-label', texts.down);
    touchKeys.querySelector('[data-text="Φ"]').setAttribute('aria-label', texts.phi);
    for (const [id, letter] of [['key-yes', texts.yes], ['key-no', texts.no]]) {
      const key = document.getElementById(id);
      key.textContent = letter;
      key.dataset.text = letter;
    }
    keyboard.setAttribute('aria-label', texts.keyboard);
    textElement.setAttribute('aria-label', texts.screen);
    mirrorText();
  }
  // A language chosen with the switch is kept for the next visits, and the
  // program starts again from the intro in it.
  languagesElement.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    takeKeyboard();
    if (!button || button.dataset.language === language) return;
    language = button.dataset.language;
    texts = kTexts[language];
    kBoot.keep(language);
    const address = new URL(window.location.href);
    if (address.searchParams.has('lang')) {
      address.searchParams.set('lang', language);
      try {
        window.history.replaceState(null, '', address);
      } catch (error) {
        // An address the page may not rewrite: ?lang= picks again on reload.
      }
    }
    showLabels();
    abandonRun();
    restart();
  });

  // ---- Runs ----

  // A run from the intro to one of the ways out; then the last screen stays,
  // and the status line says how it ended and how to start again. A program
  // that aborts (it never has) is left for a fresh one at the next start, and
  // so is one put aside as it waits, when the language changes.
  let program = null;
  let loading = false;
  let pageFailed = false;
  let firstFrameShown = false;
  let endRun = null;
  function finish(ending) {
    if (!running) return;
    running = false;
    waiting = null;
    inputs.length = 0;
    endRun = null;
    statusElement.textContent = `${ending} ${texts.again}`;
    pageElement.classList.add('ended');
    setTabOrder();
  }
  // The run in progress is dropped where it waits: its wait never ends, and
  // the next run has a fresh program.
  function abandonRun() {
    if (!running) return;
    if (waiting !== null && waiting.timer !== null) clearTimeout(waiting.timer);
    waiting = null;
    running = false;
    inputs.length = 0;
    endRun = null;
    program = null;
  }
  async function run() {
    running = true;
    setTabOrder();
    performance.mark('tulvar:start');
    inputs.length = 0;
    pageElement.classList.remove('ended');
    statusElement.textContent = '';
    const instance = program;
    const died = (error) => {
      if (program === instance) program = null;
      finish(texts.died(error));
    };
    endRun = died;
    try {
      const code = await instance.ccall('tulvar_run', 'number', ['number'], [kProgramLanguages[language]], { async: true });
      if (program === instance) finish(texts.ended(code));
    } catch (error) {
      if (endRun === died) died(error);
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
    }, (error) => {
      loading = false;
      pageFailed = true;
      kBoot.fail('module', error && error.message ? error.message : String(error));
    });
  }

  // For tests, benchmarks and the curious: the frame's cells as the
  // program drew them, what the page is doing, a call after every frame
  // drawn and with every input given to the program, and what the program
  // takes for a key the page gave it (between runs only).
  const hooks = {
    status: statusElement,
    ended() {
      return pageElement.classList.contains('ended');
    },
    // 'loading' (the program), 'waiting' (for input, or for a pause to
    // end), 'running', 'ended' (or not started) or 'failed'.
    state() {
      if (pageFailed) return 'failed';
      if (loading) return 'loading';
      if (!running) return 'ended';
      return waiting !== null ? 'waiting' : 'running';
    },
    language() {
      return language;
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
    // The text memory: a code and an attribute a cell, row by row.
    textMemory() {
      return Array.from(memory);
    },
    // The cell (1-80, 1-25) as the tests read it: its text, foreground and
    // background.
    cell(column, row) {
      const at = (row - 1) * kColumns + column - 1;
      return [cellText(at), memory[2 * at + 1] & 15, memory[2 * at + 1] >> 4];
    },
  };
  window.tulvar = hooks;

  showLabels();
  setTabOrder();
  fit();
  takeKeyboard();
  restart();
})();
