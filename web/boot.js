// Starts the page: picks its language, unpacks the page's scripts (the
// character ROM, the program and the page script, packed by
// web/assemble_page.js) and runs them. Nothing is fetched: the packed text is
// in the page itself. A page that cannot start says so in the screen's place,
// with what failed. The page script finds kBoot here: the language, the way
// to keep a new one, and the failure message.
const kBoot = (function () {
  'use strict';

  // Polish is the program's own language and the default, whatever the
  // browser's language; ?lang=en (or pl) in the address picks one for this
  // visit, before the one the language switch last kept.
  const kLanguages = ['pl', 'en'];
  const kKept = 'tulvar.language';
  function chosenLanguage() {
    const asked = new URLSearchParams(window.location.search).get('lang');
    if (kLanguages.includes(asked)) return asked;
    try {
      const kept = window.localStorage.getItem(kKept);
      if (kLanguages.includes(kept)) return kept;
    } catch (error) {
      // No storage for this page (a browser's privacy setting): Polish.
    }
    return 'pl';
  }

  const kFailures = {
    pl: {
      opening: 'Tulvar nie może wystartować',
      browser: 'ta przeglądarka nie ma DecompressionStream, potrzebnego do rozpakowania programu ' +
        '(przeglądarki mają go od 2023 roku)',
      packed: 'spakowane skrypty strony są uszkodzone',
      script: 'skrypt strony zgłosił błąd',
      module: 'moduł WebAssembly programu jest uszkodzony',
    },
    en: {
      opening: 'Tulvar cannot start',
      browser: 'this browser has no DecompressionStream, which the program needs to be unpacked ' +
        '(browsers have had it since 2023)',
      packed: "the page's packed scripts are damaged",
      script: "the page's script failed",
      module: "the program's WebAssembly module is damaged",
    },
  };

  const boot = {
    language: chosenLanguage(),
    // Keeps `language` for the next visits too.
    keep(language) {
      boot.language = language;
      try {
        window.localStorage.setItem(kKept, language);
      } catch (error) {
        // Kept for this visit only.
      }
    },
    // Shows why the page cannot start, in the screen's place: `what` is one
    // of kFailures' parts, `detail` the browser's own words.
    fail(what, detail) {
      const texts = kFailures[boot.language];
      const element = document.getElementById('failure');
      element.textContent = `${texts.opening}: ${texts[what]}${detail ? ` (${detail})` : ''}.`;
      element.hidden = false;
      document.getElementById('page').classList.add('failed');
    },
  };
  document.documentElement.lang = boot.language;

  function run(code) {
    let failure = null;
    const onError = (event) => {
      if (failure === null) failure = event.message || String(event.error);
    };
    // A script that fails as it runs reports to the window, not here.
    window.addEventListener('error', onError);
    const script = document.createElement('script');
    script.textContent = code;
    document.body.appendChild(script);
    window.removeEventListener('error', onError);
    if (failure !== null) boot.fail('script', failure);
  }

  const packedElement = document.getElementById('packed-scripts');
  const base64 = packedElement.textContent.trim();
  packedElement.remove();
  if (typeof DecompressionStream !== 'function') {
    boot.fail('browser');
    return boot;
  }
  let bytes;
  try {
    const binary = atob(base64);
    bytes = Uint8Array.from(binary, (character) => character.charCodeAt(0));
  } catch (error) {
    boot.fail('packed', error.message);
    return boot;
  }
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(unpacked).text().then(run, (error) => boot.fail('packed', error.message || String(error)));
  return boot;
})();
