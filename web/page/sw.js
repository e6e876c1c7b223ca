// The page's files kept for use without the network. The network comes first, so that a newer
// page is taken as soon as it is there; the kept copy serves when the network fails.
'use strict';

const Kept = 'zenbrio-page';
const Files = [
  './', 'page.js', 'page.css', 'page_view.js', 'page_inputs.js', 'offline.js', 'zenbrio.js',
  'zenbrio.wasm', 'glyphs.bin', 'fonts/ipag.ttf', 'fonts/IPA_Font_License.txt',
  'example/astronaut.jpg', 'manifest.webmanifest', 'icon-256.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Kept).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

async function fromNetworkElseKept(request) {
  const cache = await caches.open(Kept);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fromNetworkElseKept(request));
});
