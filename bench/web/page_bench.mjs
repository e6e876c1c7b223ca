// How fast the page shows the new text after a change of target or brightness, with a large
// photograph loaded, in headless Chromium; and what its first view transfers.
// Usage: node bench/web/page_bench.mjs SITE PICTURE.jpg [RUNS]
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launchChromium, serveFolder } from '../../tests/web/chromium.mjs';

const [site, picture, runs = '9'] = process.argv.slice(2).map((arg, i) => (i < 2 ? path.resolve(arg) : arg));
const server = await serveFolder(site);
const browser = await launchChromium();

// In the page: applies a change, waits for the update it starts and for the frame that shows
// it, and gives the time from the change to that frame.
const timedChange = (change) => `(async () => {
  const before = Number(document.body.dataset.updates || 0);
  const done = new Promise((resolve) => new MutationObserver((_, observer) => {
    if (Number(document.body.dataset.updates) > before) observer.disconnect(), resolve();
  }).observe(document.body, { attributes: true }));
  const started = performance.now();
  ${change}
  await done;
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  return performance.now() - started;
})()`;
const setValue = (id, value) => timedChange(`const e = document.getElementById('${id}');
  e.value = '${value}'; e.dispatchEvent(new Event('input', { bubbles: true }));`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const summary = (values) =>
  `median ${median(values).toFixed(0)} ms, max ${Math.max(...values).toFixed(0)} ms (${values.length} runs)`;

async function firstView() {
  const page = await browser.newPage();
  const sizes = new Map();
  const urls = new Map();
  browser.listeners.push(({ method, params, sessionId }) => {
    if (sessionId !== page.sessionId) return;
    if (method === 'Network.requestWillBeSent') urls.set(params.requestId, params.request.url);
    if (method === 'Network.loadingFinished') sizes.set(urls.get(params.requestId), params.encodedDataLength);
  });
  await page.send('Network.enable');
  await page.goto(server.url);
  await page.evaluate('document.fonts.ready.then(() => true)');
  for (const url of urls.values()) if (!sizes.has(url)) sizes.set(url, '?');
  return { page, sizes };
}

try {
  const { page, sizes } = await firstView();
  console.log('first view, as requested from the page\'s own server (no compression):');
  let gzipped = 0;
  for (const [url, bytes] of sizes) {
    if (url.startsWith('data:')) continue;
    const file = path.join(site, new URL(url).pathname === '/' ? 'index.html' : new URL(url).pathname);
    const zipped = gzipSync(readFileSync(file), { level: 9 }).length;
    gzipped += zipped;
    console.log(`  ${url.startsWith(server.url) ? '' : 'OTHER ORIGIN '}${url}: ${bytes} bytes, ${zipped} gzipped`);
  }
  const font = gzipSync(readFileSync(path.join(site, 'fonts/ipag.ttf')), { level: 9 }).length;
  const glyphs = gzipSync(readFileSync(path.join(site, 'glyphs.bin')), { level: 9 }).length;
  console.log(`  total ${gzipped} bytes gzipped with the font installed; ${gzipped + font} with fonts/ipag.ttf (${font} gzipped)`);
  console.log(`  glyphs.bin, fetched for another set or the shape mode: ${glyphs} bytes gzipped`);

  const decode = Date.now();
  const before = await page.evaluate('Number(document.body.dataset.updates || 0)');
  await page.chooseFile('#picture', picture);
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 120000);
  console.log(`picture ${path.basename(picture)} ${await page.evaluate("document.getElementById('picture-size').textContent.replace('\\n', ' ')")}: chosen to text ${Date.now() - decode} ms`);

  for (const fit of ['standard', 'shape']) {
    await page.evaluate(setValue('fit', fit));
    const count = fit === 'standard' ? Number(runs) : Math.max(3, Math.ceil(Number(runs) / 2));
    const targets = [];
    const brightness = [];
    for (let i = 0; i < count; ++i) targets.push(await page.evaluate(setValue('target', 40 + (i % 2) * 80)));
    for (let i = 0; i < count; ++i) brightness.push(await page.evaluate(setValue('brightness', 30 + (i % 2) * 40)));
    console.log(`${fit}: target change ${summary(targets)}; brightness change ${summary(brightness)}`);
  }
  if (page.errors.length) console.log('page errors:', JSON.stringify(page.errors));
} finally {
  await browser.close();
  server.close();
}
