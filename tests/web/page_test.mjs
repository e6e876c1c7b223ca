// The page in Chromium: a picture chosen in #picture, the controls changed, and #art's text
// against the command's for the same settings.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { commandText, fixture } from './command.mjs';
import { launchChromium, serveFolder } from './chromium.mjs';

const server = await serveFolder(process.env.ZENBRIO_SITE);
const browser = await launchChromium();
const page = await browser.newPage();
const downloads = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-downloads-'));
after(async () => {
  await browser.close();
  server.close();
  rmSync(downloads, { recursive: true, force: true });
});
const requested = [];
browser.listeners.push(({ method, params }) => {
  if (method === 'Network.requestWillBeSent') requested.push(params.request.url);
});
await page.send('Network.enable');
await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
await browser.send('Browser.grantPermissions',
  { origin: server.url.replace(/\/$/, ''), permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
await page.goto(server.url);

const updates = () => page.evaluate('Number(document.body.dataset.updates || 0)');
const art = () => page.evaluate("document.getElementById('art').textContent");
const message = () => page.evaluate("document.getElementById('message').textContent");

// Runs a change in the page and waits until the page has updated after it.
async function change(script) {
  const before = await updates();
  await page.evaluate(`(() => { ${script} })()`);
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 60000);
}
async function choosePicture(picture) {
  const before = await updates();
  await page.chooseFile('#picture', fixture(picture));
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 60000);
}
const setValue = (selector, value) => change(`const e = document.querySelector('${selector}');
  e.value = '${value}'; e.dispatchEvent(new Event('input', { bubbles: true }));`);
const click = (selector) => change(`document.querySelector('${selector}').click();`);
const group = (mark) => `input[name=group][value="${mark}"]`;

async function expectCommandsText(picture, settings) {
  assert.equal(await message(), '');
  assert.equal((await art()) + '\n', commandText(picture, settings).toString());
}

test('the text follows the picture and every control as the command gives it', async () => {
  await choosePicture('cat.jpg');
  await expectCommandsText('cat.jpg', { target: 40 });
  await setValue('#target', 97);
  await expectCommandsText('cat.jpg', { target: 97 });
  await setValue('#brightness', 20);
  await expectCommandsText('cat.jpg', { target: 97, brightness: 20 });
  await click(group('英'));
  await click(group('数'));
  await expectCommandsText('cat.jpg', { target: 97, brightness: 20, set: '英数' });
  await setValue('#fit', 'shape');
  await expectCommandsText('cat.jpg', { target: 97, brightness: 20, set: '英数', shape: true });
  await click(group('英'));
  await click(group('数'));
  await setValue('#target', 120);
  await setValue('#brightness', 80);
  await expectCommandsText('cat.jpg', { target: 120, brightness: 80, shape: true });
});

// Clicks a save button and gives the bytes of the file it saved.
async function saved(button, name) {
  const file = path.join(downloads, name);
  rmSync(file, { force: true });
  await page.evaluate(`document.getElementById('${button}').click()`);
  const until = Date.now() + 20000;
  while (!existsSync(file) && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
  return readFileSync(file);
}

test('the text is copied and saved as the command writes it', async () => {
  const settings = { target: 120, brightness: 80, shape: true };
  await page.evaluate("document.getElementById('copy').click()");
  await page.waitFor("document.getElementById('status').textContent === 'テキストをコピーしました'");
  assert.equal(await page.evaluate('navigator.clipboard.readText()'),
    commandText('cat.jpg', settings).toString());
  assert.ok((await saved('save-utf8', 'cat.txt')).equals(commandText('cat.jpg', settings)));
  assert.ok((await saved('save-cp932', 'cat.txt'))
    .equals(commandText('cat.jpg', settings, ['-e', 'cp932'])));
});

test('inverted and coloured, the text and its HTML page are the command\'s', async () => {
  await click('#invert');
  await click('#color');
  try {
    const settings = { target: 120, brightness: 80, shape: true, invert: true };
    // By shape with colour, the characters are those the command chooses with its colours.
    assert.equal(await message(), '');
    const coloured = commandText('cat.jpg', settings, ['-e', 'utf-8', '--color']).toString();
    assert.equal((await art()) + '\n', coloured.replace(/\x1b\[[0-9;]*m/g, ''));
    assert.ok(await page.evaluate("document.querySelectorAll('#art span').length > 1"));
    // Each span in its cell's ink and on its paper.
    assert.ok(await page.evaluate(
      "[...document.querySelectorAll('#art span')].every((s) => s.style.backgroundColor !== '')"));
    assert.equal((await saved('save-html', 'cat.html')).toString(),
      commandText('cat.jpg', settings, ['--format', 'html', '--color']).toString());
  } finally {
    await click('#invert');
    await click('#color');
  }
});

test('pictures of every kind are decoded as the program decodes them', async () => {
  await setValue('#fit', 'standard');
  await setValue('#brightness', 50);
  for (const [picture, target] of [['picture.bmp', 40], ['photo.png', 20], ['animated.gif', 17], ['transparent.gif', 12],
    ['jpeg_progressive.jpg', 61]]) {
    await setValue('#target', target);
    await choosePicture(picture);
    await expectCommandsText(picture, { target });
  }
});

test('a picture narrower than its target or not a picture gets a message and changes nothing', async () => {
  await setValue('#target', 40);
  await choosePicture('picture.jpg');
  await expectCommandsText('picture.jpg', { target: 40 });
  const text = await art();
  await setValue('#target', 65);
  assert.match(await message(), /画像の幅（64 ピクセル）が目標の 65 文字／行より狭い/);
  assert.equal(await art(), text);
  await choosePicture('notapicture.gif');
  assert.equal(await message(), '画像ファイルを読み込めません');
  assert.equal(await art(), text);
  await setValue('#target', 30);
  await expectCommandsText('picture.jpg', { target: 30 });
  assert.deepEqual(page.errors, []);
});

test('the page loads nothing from any other origin', () => {
  assert.ok(requested.includes(`${server.url}glyphs.bin`));
  assert.deepEqual(requested.filter((url) => !url.startsWith(server.url) && !/^(data|blob):/.test(url)), []);
});
