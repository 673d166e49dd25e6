// Unpacks the page's scripts (the character ROM, the program and the page
// script, packed by web/assemble_page.js) and runs them. Nothing is fetched:
// the packed text is in the page itself.
(function () {
  'use strict';
  const packedElement = document.getElementById('packed-scripts');
  if (typeof DecompressionStream !== 'function') {
    document.getElementById('status').textContent =
      'Ta przegladarka jest za stara: brak DecompressionStream, potrzebnego do rozpakowania programu.';
    document.getElementById('page').classList.add('ended');
    return;
  }
  const base64 = packedElement.textContent.trim();
  packedElement.remove();
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(unpacked).text().then((code) => {
    const script = document.createElement('script');
    script.textContent = code;
    document.body.appendChild(script);
  });
})();
