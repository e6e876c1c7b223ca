// How the text is shown: fitted to the width of its box by default, or at a chosen size
// ("表示倍率"), followed again whenever the text or the box changes.
'use strict';

(() => {
  // The size of the text at 100 %, as the page shows it without a zoom.
  const BasePixels = 12;
  // However few the characters, fitting never makes them larger than this.
  const LargestFitPixels = 40;
  const byId = (id) => document.getElementById(id);

  // Characters of the longest line: every character of the text is full-width, one em wide.
  function longestLine(text) {
    return text.split('\n').reduce((most, line) => Math.max(most, Array.from(line).length), 0);
  }

  function fitPixels(art, box) {
    const style = getComputedStyle(art);
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const chars = longestLine(art.textContent);
    if (chars === 0) return BasePixels;
    // A tenth of a pixel less, so that rounding in the layout never adds a line break or a bar.
    const pixels = Math.floor(((box.clientWidth - padding - 1) / chars) * 10) / 10;
    return Math.max(1, Math.min(LargestFitPixels, pixels));
  }

  function follow() {
    const art = byId('art');
    const box = byId('result');
    const zoom = byId('zoom').value;
    const pixels = zoom === 'fit' ? fitPixels(art, box) : (BasePixels * Number(zoom)) / 100;
    art.style.fontSize = `${pixels}px`;
    box.classList.toggle('fitted', zoom === 'fit');
  }

  document.addEventListener('DOMContentLoaded', () => {
    const art = byId('art');
    byId('zoom').addEventListener('change', follow);
    new MutationObserver(follow).observe(art, { childList: true, characterData: true, subtree: true });
    new ResizeObserver(follow).observe(byId('result'));
    follow();
  });
})();
