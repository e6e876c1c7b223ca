// The page in Chromium: a picture chosen in #picture, the controls changed, and #art's text
// against the command's for the same settings.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import zlib from 'node:zlib';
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
async function chooseFile(file) {
  const before = await updates();
  await page.chooseFile('#picture', file);
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`, 60000);
}
const choosePicture = (picture) => chooseFile(fixture(picture));
const setValue = (selector, value) => change(`const e = document.querySelector('${selector}');
  e.value = '${value}'; e.dispatchEvent(new Event('input', { bubbles: true }));`);
const click = (selector) => change(`document.querySelector('${selector}').click();`);
const group = (mark) => `input[name=group][value="${mark}"]`;

async function expectCommandsText(picture, settings) {
  assert.equal(await message(), '');
  assert.equal((await art()) + '\n', commandText(picture, settings).toString());
}

test('the text follows the picture and every control as the command gives it', async () => {
  // On a light background, as the command writes a text that goes to no terminal.
  await setValue('#background', 'light');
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
  await setValue('#background', 'dark');
  await click('#color');
  try {
    const settings = { target: 120, brightness: 80, shape: true, invert: true };
    await expectCommandsText('cat.jpg', settings);
    assert.ok(await page.evaluate("document.querySelectorAll('#art span').length > 1"));
    assert.equal((await saved('save-html', 'cat.html')).toString(),
      commandText('cat.jpg', settings, ['--format', 'html', '--color']).toString());
  } finally {
    await setValue('#background', 'light');
    await click('#color');
  }
});

// The cat is mostly dark: 自動 shows it in light ink on a dark ground, and its page is the
// command's page, which takes its ground from the picture too.
test('on the automatic background a dark picture gets light ink and a dark page', async () => {
  await setValue('#background', 'auto');
  try {
    const settings = { target: 120, brightness: 80, shape: true };
    await expectCommandsText('cat.jpg', { ...settings, invert: true });
    assert.ok(await page.evaluate("document.getElementById('art').classList.contains('inverted')"));
    assert.equal((await saved('save-html', 'cat.html')).toString(),
      commandText('cat.jpg', settings, ['--format', 'html']).toString());
  } finally {
    await setValue('#background', 'light');
  }
  assert.ok(!(await page.evaluate("document.getElementById('art').classList.contains('inverted')")));
});

test('pictures of every kind are decoded as the program decodes them', async () => {
  await setValue('#fit', 'standard');
  await setValue('#brightness', 50);
  for (const [picture, target] of [['picture.bmp', 40], ['photo.png', 20], ['animated.gif', 17], ['transparent.gif', 12],
    ['jpeg_progressive.jpg', 61]]) {
    await setValue('#target', target);
    await choosePicture(picture);
    if (picture !== 'animated.gif') {
      await expectCommandsText(picture, { target });
      continue;
    }
    // An animation plays as a sequence of frames: the text of a frame, as the command gives
    // every frame (these two are uniform and as dark as each other).
    const frames = commandText(picture, { target }, ['-e', 'utf-8', '--frames', 'all']).toString();
    assert.equal((await art()) + '\n', frames.split('\f')[0]);
  }
});

test('a picture narrower than its target or not a picture gets a message, and no earlier text stays', async () => {
  await setValue('#target', 40);
  await choosePicture('picture.jpg');
  await expectCommandsText('picture.jpg', { target: 40 });
  await setValue('#target', 65);
  assert.match(await message(), /画像の幅（64 ピクセル）が目標の 65 文字／行より狭い/);
  assert.equal(await art(), '');
  await choosePicture('notapicture.gif');
  assert.equal(await message(), '対応していない画像形式です');
  assert.equal(await art(), '');
  await setValue('#target', 30);
  await expectCommandsText('picture.jpg', { target: 30 });
  assert.deepEqual(page.errors, []);
});

// Files the tests make, in a folder of their own.
const made = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-pictures-'));
after(() => rmSync(made, { recursive: true, force: true }));
function make(name, bytes) {
  const file = path.join(made, name);
  writeFileSync(file, bytes);
  return file;
}
const cutOf = (name, size) => make(`cut_${name}`, readFileSync(fixture(name)).subarray(0, size));

const le = (value, size) => Buffer.from(Array.from({ length: size }, (_, i) => (value >> (8 * i)) & 0xff));
// An eight-bit run-length BMP of `side` x `side`, two colours, with the runs given.
function runLengthBmp(side, runs) {
  const table = Buffer.from([0, 0, 0, 0, 255, 255, 255, 0]);
  const offset = 14 + 40 + table.length;
  return Buffer.concat([Buffer.from('BM'), le(offset + runs.length, 4), le(0, 4), le(offset, 4),
    le(40, 4), le(side, 4), le(side, 4), le(1, 2), le(8, 2), le(1, 4), le(runs.length, 4), le(0, 8),
    le(2, 4), le(0, 4), table, Buffer.from(runs)]);
}

// The command's refusal of a file: what follows the file's name on its line.
function commandRefusal(file) {
  const run = spawnSync(process.env.ZENBRIO_CONVERT, ['-q', '-w', '10', file],
    { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'C.UTF-8', LANGUAGE: 'ja', XDG_CACHE_HOME: made } });
  assert.equal(run.status, 1, file);
  const start = `zenbrio-convert: ${file}: `;
  const line = run.stderr.toString().split('\n').find((l) => l.startsWith(start));
  return line?.slice(start.length);
}

const shown = () => page.evaluate(`({
  art: document.getElementById('art').textContent,
  sizes: document.getElementById('picture-size').textContent + document.getElementById('grid-size').textContent,
  status: document.getElementById('status').textContent,
  enabled: ['copy', 'save-utf8', 'save-cp932', 'save-html'].filter((id) => !document.getElementById(id).disabled),
})`);

async function expectNothingOfTheEarlierPicture(what) {
  assert.deepEqual(await shown(), { art: '', sizes: '', status: '', enabled: [] }, what);
}

test('cut and broken files are refused with the command\'s message, and nothing earlier stays', async () => {
  await setValue('#target', 10);
  const files = [
    fixture('truncated.jpg'), cutOf('jpeg_arith.jpg', 900), cutOf('jpeg_progressive.jpg', 700),
    fixture('png_cut.png'), fixture('png_bad_checksum.png'), fixture('truncated.gif'),
    fixture('truncated.bmp'), fixture('rle_cut.bmp'),
    // A run of six pixels in a row of four.
    make('runs_past.bmp', runLengthBmp(4, [6, 1, 0, 0, 4, 0, 0, 1])),
    // A screen of 16000 x 16000 round a frame of one pixel: the picture is the frame.
    fixture('gif_huge_screen.gif'),
  ];
  for (const file of files) {
    await choosePicture('picture.jpg');
    await expectCommandsText('picture.jpg', { target: 10 });
    await chooseFile(file);
    assert.equal(await message(), commandRefusal(file), file);
    await expectNothingOfTheEarlierPicture(file);
  }
});

test('a small file declaring a huge picture is refused before it is decoded', async () => {
  await choosePicture('picture.jpg');
  // 1076 bytes: a run-length BMP of 16000 x 16000 whose runs are only its end.
  const huge = make('huge.bmp', runLengthBmp(16000, [0, 1]));
  const started = Date.now();
  await chooseFile(huge);
  const elapsed = Date.now() - started;
  assert.equal(await message(), '画像が大きすぎるため、使用できません（このページでは 6710 万画素まで）');
  await expectNothingOfTheEarlierPicture('huge.bmp');
  console.log(`# a 1076-byte BMP declaring 16000 x 16000 refused in ${elapsed} ms`);
});

// A PNG of side x side grey pixels, every row the same.
function greyPng(side) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header[8] = 8;
  const row = Buffer.alloc(side + 1, 128);
  row[0] = 0;
  const rows = Buffer.concat(Array.from({ length: side }, () => row));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

test('the memory a large picture took is not kept for the pictures after it', async () => {
  const heap = () => page.evaluate('Number(document.body.dataset.heap)');
  await choosePicture('picture.jpg');
  const small = await heap();
  await chooseFile(make('large.png', greyPng(7000)));
  assert.equal(await message(), '');
  assert.ok(await heap() > 7000 * 7000 * 4, `${await heap()}`);
  await choosePicture('picture.jpg');
  await expectCommandsText('picture.jpg', { target: 10 });
  assert.ok(await heap() <= small, `${await heap()} after ${small}`);
  assert.deepEqual(page.errors, []);
});

test('the page loads nothing from any other origin', () => {
  assert.ok(requested.includes(`${server.url}glyphs.bin`));
  assert.deepEqual(requested.filter((url) => !url.startsWith(server.url) && !/^(data|blob):/.test(url)), []);
});
