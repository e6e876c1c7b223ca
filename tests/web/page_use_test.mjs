// The page as a newcomer meets it in Chromium: the text fitted to the page's width or zoomed,
// the controls folded on a phone, a pasted picture and the example picture, the dark scheme, a
// name and a key for every control, and a second visit with the network cut off.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { commandText, fixture } from './command.mjs';
import { launchChromium, serveFolder } from './chromium.mjs';

const server = await serveFolder(process.env.ZENBRIO_SITE);
const browser = await launchChromium();
const page = await browser.newPage();
after(async () => {
  await browser.close();
  server.close();
});
await browser.send('Browser.grantPermissions',
  { origin: server.url.replace(/\/$/, ''), permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });

const Example = '../../bench/photos/astronaut.jpg';
const updates = () => page.evaluate('Number(document.body.dataset.updates || 0)');
const art = () => page.evaluate("document.getElementById('art').textContent");
const message = () => page.evaluate("document.getElementById('message').textContent");

async function change(script) {
  const before = await updates();
  await page.evaluate(`(() => { ${script} })()`);
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 60000);
}
const setValue = (selector, value) => change(`const e = document.querySelector('${selector}');
  e.value = '${value}'; e.dispatchEvent(new Event('input', { bubbles: true }));`);
async function choosePicture(picture) {
  const before = await updates();
  await page.chooseFile('#picture', fixture(picture));
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 60000);
}
// The command's text on the ground the page chose (自動 takes it from the picture).
async function expectCommandsText(picture, settings) {
  assert.equal(await message(), '');
  const invert = await page.evaluate("document.getElementById('art').classList.contains('inverted')");
  assert.equal((await art()) + '\n', commandText(picture, { ...settings, invert }).toString());
}
async function screen(width, height) {
  await page.send('Emulation.setDeviceMetricsOverride',
    { width, height, deviceScaleFactor: 1, mobile: width < 600 });
  await page.goto(server.url);
}
// The page's layout once the fit has followed the last change.
const layout = () => page.evaluate(`new Promise((resolve) => requestAnimationFrame(() => {
  const art = document.getElementById('art').getBoundingClientRect();
  resolve({ pageWidth: document.documentElement.scrollWidth, viewport: window.innerWidth,
    artTop: art.top, artRight: art.right, artWidth: art.width,
    boxWidth: document.getElementById('result').clientWidth,
    fontSize: parseFloat(getComputedStyle(document.getElementById('art')).fontSize) });
}))`);

test('on a phone the text starts on the first screen and the page does not scroll sideways', async () => {
  await screen(390, 844);
  // The page folds its settings when it sees the narrow screen, which may come a moment later.
  await page.waitFor("document.getElementById('more-settings').open === false", 10000);
  await choosePicture('cat.jpg');
  for (const target of [40, 120]) {
    await setValue('#target', target);
    const { pageWidth, artTop, artWidth, boxWidth } = await layout();
    assert.ok(artTop < 844 - 100, `the text starts at ${artTop} px`);
    assert.ok(pageWidth <= 390, `the page is ${pageWidth} px wide`);
    assert.ok(artWidth <= boxWidth, `${artWidth} px of text in a box of ${boxWidth}`);
  }
  await page.evaluate("document.querySelector('#more-settings summary').click()");
  assert.equal(await page.evaluate("document.getElementById('more-settings').open"), true);
  assert.ok((await layout()).pageWidth <= 390);
});

test('at 120 characters the whole text fits the width by default; a zoom scrolls its box only', async () => {
  await screen(1280, 900);
  await setValue('#target', 120);
  await choosePicture('cat.jpg');
  await expectCommandsText('cat.jpg', { target: 120 });
  const fitted = await layout();
  assert.ok(fitted.artRight <= fitted.viewport, `the text ends at ${fitted.artRight} px`);
  assert.ok(fitted.artWidth <= fitted.boxWidth);
  assert.ok(fitted.pageWidth <= fitted.viewport);
  assert.ok(fitted.fontSize > 5, `${fitted.fontSize} px characters`);
  const sizes = {};
  for (const zoom of ['50', '100', '200']) {
    await page.evaluate(`(() => { const e = document.getElementById('zoom'); e.value = '${zoom}';
      e.dispatchEvent(new Event('change', { bubbles: true })); })()`);
    const zoomed = await layout();
    sizes[zoom] = zoomed.fontSize;
    assert.ok(zoomed.pageWidth <= zoomed.viewport, `the page scrolls at ${zoom} %`);
  }
  assert.deepEqual(sizes, { 50: 6, 100: 12, 200: 24 });
  assert.ok(await page.evaluate("document.getElementById('result').scrollWidth > document.getElementById('result').clientWidth"));
  await page.evaluate(`(() => { const e = document.getElementById('zoom'); e.value = 'fit';
    e.dispatchEvent(new Event('change', { bubbles: true })); })()`);
  assert.equal((await layout()).fontSize, fitted.fontSize);
  // The text is in the same characters whatever its size.
  await expectCommandsText('cat.jpg', { target: 120 });
});

// A paste event that carries the file, as Ctrl+V on a copied picture gives it.
const pasteFile = (picture, name, type) => change(`
  const bytes = Uint8Array.from(atob('${readFileSync(fixture(picture)).toString('base64')}'), (c) => c.charCodeAt(0));
  const data = new DataTransfer();
  data.items.add(new File([bytes], '${name}', { type: '${type}' }));
  document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));`);

test('a pasted picture and the example picture convert as the command converts them', async () => {
  await screen(1280, 900);
  await setValue('#target', 40);
  await pasteFile('cat.jpg', 'cat.jpg', 'image/jpeg');
  await expectCommandsText('cat.jpg', { target: 40 });
  await page.evaluate("document.querySelector('#charset-frame').scrollIntoView()");
  // Ctrl+V itself, on a picture the browser's clipboard holds.
  await page.evaluate(`(async () => {
    const bytes = Uint8Array.from(atob('${readFileSync(fixture('photo.png')).toString('base64')}'), (c) => c.charCodeAt(0));
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': new Blob([bytes], { type: 'image/png' }) })]);
  })()`);
  await setValue('#target', 20);
  const before = await updates();
  for (const type of ['rawKeyDown', 'keyUp']) {
    await page.send('Input.dispatchKeyEvent', { type, modifiers: 2, key: 'v', code: 'KeyV',
      windowsVirtualKeyCode: 86, commands: type === 'rawKeyDown' ? ['paste'] : [] });
  }
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 60000);
  await expectCommandsText('photo.png', { target: 20 });
  // A text pasted into a box stays a text.
  const text = await art();
  await page.evaluate(`(() => { const data = new DataTransfer(); data.setData('text/plain', '77');
    document.getElementById('target').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true })); })()`);
  assert.equal(await art(), text);
  await change("document.getElementById('example').click()");
  await expectCommandsText(Example, { target: 20 });
  assert.match(await page.evaluate("document.getElementById('picture-size').textContent"), /512/);
});

test('the dark scheme darkens the page, not the text\'s ground', async () => {
  await page.send('Emulation.setEmulatedMedia',
    { features: [{ name: 'prefers-color-scheme', value: 'dark' }] });
  try {
    await screen(1280, 900);
    await choosePicture('cat.jpg');
    const background = (value) => setValue('#background', value);
    const colours = () => page.evaluate(`[document.body, document.getElementById('art')]
      .map((e) => getComputedStyle(e).backgroundColor)`);
    await background('light');
    const [body, ground] = await colours();
    const [r, g, b] = body.match(/\d+/g).map(Number);
    assert.ok(r + g + b < 150, `the page's ground is ${body}`);
    assert.equal(ground, 'rgb(255, 255, 255)');
    await background('dark');
    assert.equal((await colours())[1], 'rgb(0, 0, 0)');
    await background('auto');
  } finally {
    await page.send('Emulation.setEmulatedMedia', { features: [] });
  }
});

test('every control has an accessible name and the keyboard reaches every one', async () => {
  await screen(1280, 900);
  await choosePicture('cat.jpg');
  const { root } = await page.send('DOM.getDocument', { depth: -1 });
  const { nodeIds } = await page.send('DOM.querySelectorAll',
    { nodeId: root.nodeId, selector: 'input, select, button, #art' });
  const unnamed = [];
  for (const nodeId of nodeIds) {
    const { nodes } = await page.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    const { node } = await page.send('DOM.describeNode', { nodeId });
    const name = nodes[0]?.name?.value ?? '';
    if (!name.trim()) unnamed.push(node.attributes.join(' '));
  }
  assert.deepEqual(unnamed, []);
  // Tab from the top of the page, as far as it goes round.
  const controls = await page.evaluate(`[...document.querySelectorAll('input, select, button:not([disabled]), summary, #art')]
    .filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.value || e.tagName)`);
  await page.evaluate('document.activeElement.blur()');
  const reached = new Set();
  for (let i = 0; i < 60; ++i) {
    for (const type of ['rawKeyDown', 'keyUp']) {
      await page.send('Input.dispatchKeyEvent', { type, key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 });
    }
    reached.add(await page.evaluate('document.activeElement.id || document.activeElement.value || document.activeElement.tagName'));
  }
  assert.deepEqual(controls.filter((control) => !reached.has(control)), []);
  assert.ok(controls.includes('zoom') && controls.includes('example') && controls.includes('brightness'));
});

test('a page loaded once converts with the network cut off', async () => {
  await screen(1280, 900);
  await page.waitFor(`navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)`, 60000);
  server.close();
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  try {
    assert.equal(await page.evaluate("fetch('page.js?' + Date.now(), { cache: 'no-store' }).then(() => 'kept', () => 'cut')"), 'kept');
    await page.goto(server.url);
    await setValue('#target', 60);
    await choosePicture('cat.jpg');
    await expectCommandsText('cat.jpg', { target: 60 });
    // The glyphs too, which the shape and other sets need.
    await setValue('#fit', 'shape');
    await expectCommandsText('cat.jpg', { target: 60, shape: true });
    await change("document.getElementById('example').click()");
    await expectCommandsText(Example, { target: 60, shape: true });
    assert.deepEqual(page.errors, []);
  } finally {
    await page.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
});
