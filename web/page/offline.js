// Once loaded, the page works without the network: its service worker keeps its files.
'use strict';

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without it the page works as before, online only.
    });
  });
}
