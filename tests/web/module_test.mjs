// The module gives the command's text, byte for byte, for the same pixels and settings.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { base, commandText, fixture } from './command.mjs';
import { loadModule } from './zenbrio_module.mjs';

const { ZENBRIO_SITE: site, ZENBRIO_PIXELS: pixels, ZENBRIO_WEB_DATA: webData } = process.env;
const Marks = ['英', '数', 'ひ', 'カ', 'ギ', 'ロ', '二'];
const maskOf = (set) => Marks.reduce((mask, mark, k) => mask | (set.includes(mark) ? 1 << k : 0), 0);
const picturePixels = (picture) => execFileSync(pixels, [fixture(picture)]);

const zenbrio = await loadModule(site);
const defaultDataBase = readFileSync(path.join(webData, 'default.dat'));
const glyphs = readFileSync(path.join(site, 'glyphs.bin'));

function useSet(set) {
  assert.ok(set ? zenbrio.chooseGroups(maskOf(set)) : zenbrio.loadDataBase(defaultDataBase));
}

const cases = [
  { picture: 'cat.jpg', target: 40 },
  { picture: 'cat.jpg', target: 120, brightness: 0 },
  { picture: 'cat.jpg', target: 97, brightness: 73, set: '英数' },
  { picture: 'cat.jpg', target: 10, brightness: 100, set: '英数ひカギロ二' },
  { picture: 'cat.jpg', target: 40, shape: true },
  { picture: 'cat.jpg', target: 64, brightness: 31, shape: true, set: 'ひカ' },
  { picture: 'cat.jpg', target: 120, brightness: 88, shape: true, set: '二' },
  { picture: 'picture.jpg', target: 30, brightness: 12 },
  { picture: 'picture.jpg', target: 48, shape: true, set: 'ギロ' },
  { picture: 'photo.png', target: 20, brightness: 60 },
  { picture: 'photo.png', target: 10, shape: true },
  { picture: 'picture.bmp', target: 40, set: '数' },
  { picture: 'rle.bmp', target: 13, shape: true },
  { picture: 'animated.gif', target: 17, brightness: 45 },
  { picture: 'transparent.gif', target: 12, shape: true, set: '英' },
  { picture: 'PHOTO.JPG', target: 30, brightness: 99 },
  { picture: 'jpeg_progressive.jpg', target: 61, shape: true },
  { picture: 'cat.jpg', target: 50, brightness: 40, invert: true },
  { picture: 'cat.jpg', target: 70, invert: true, shape: true, set: 'ひ' },
];

test('the glyphs are whole', () => assert.ok(zenbrio.takeGlyphs(glyphs)));

for (const c of cases) {
  const name = `${c.picture} ${c.shape ? 'shape' : 'standard'} -w ${c.target} ` +
    `-b ${c.brightness ?? 50} ${c.set ?? ''}${c.invert ? ' --invert' : ''}`;
  test(`the command's text: ${name}`, () => {
    useSet(c.set);
    assert.ok(zenbrio.takePicture(picturePixels(c.picture)));
    assert.ok(zenbrio.convert(c), zenbrio.message());
    assert.equal(zenbrio.text().toString(), commandText(c.picture, c, ['-e', 'utf-8']).toString());
    assert.ok(zenbrio.codePage932Text().equals(commandText(c.picture, c, ['-e', 'cp932'])));
  });
}

// The ground by the picture is the command's default for a page: dark for the mostly dark cat.
test('the HTML page is the command\'s, coloured and inverted as asked', () => {
  for (const c of [{ target: 40, colours: true }, { target: 90, shape: true, invert: true },
    { target: 33, invert: true, colours: true }, { target: 50, byPicture: true }]) {
    useSet('');
    assert.ok(zenbrio.takePicture(picturePixels('cat.jpg'), 'cat.jpg'));
    assert.ok(zenbrio.convert(c), zenbrio.message());
    assert.equal(zenbrio.inverted(), Boolean(c.invert || c.byPicture));
    const ground = c.invert || c.byPicture ? [] : ['--background=light'];
    const extra = ['--format', 'html', ...ground, ...(c.colours ? ['--color'] : [])];
    assert.equal(zenbrio.html().toString(), commandText('cat.jpg', c, extra).toString());
  }
});

test('databases built from the glyphs are the files the command builds', () => {
  for (const set of ['英数', 'ひカギロ', '英数ひカギロ二']) {
    commandText('picture.bmp', { target: 10, set });
    useSet(set);
    const name = Marks.map((mark) => (set.includes(mark) ? mark : '＊')).join('') + '.dat';
    assert.ok(zenbrio.dataBaseFile().equals(readFileSync(path.join(base, 'CharDataBase', name))), set);
  }
  useSet('');
  assert.ok(zenbrio.dataBaseFile().equals(defaultDataBase));
});

test('a picture narrower than its target is refused with a message and its text stays', () => {
  useSet('');
  assert.ok(zenbrio.takePicture(picturePixels('picture.jpg')));
  assert.ok(zenbrio.convert({ target: 40 }));
  const before = zenbrio.text();
  assert.equal(zenbrio.convert({ target: 65 }), false);
  assert.match(zenbrio.message(), /画像の幅（64 ピクセル）が目標の 65 文字／行より狭い/);
  assert.ok(zenbrio.text().equals(before));
  for (const target of [9, 121]) {
    assert.equal(zenbrio.convert({ target }), false);
    assert.equal(zenbrio.message(), '目標の文字数は 10 から 120 文字／行までです');
  }
  assert.ok(zenbrio.text().equals(before));
});

test('a picture narrower than ten pixels is refused and the one before stays', () => {
  assert.ok(zenbrio.takePicture(picturePixels('picture.jpg')));
  const narrow = Buffer.alloc(8 + 9 * 20 * 4, 255);
  narrow.writeUInt32LE(9, 0);
  narrow.writeUInt32LE(20, 4);
  assert.equal(zenbrio.takePicture(narrow), false);
  assert.equal(zenbrio.message(), '画像の幅が10ピクセル未満のため、使用できません');
  assert.ok(zenbrio.convert({ target: 64 }));
});

test('a picture lower than one character and a brightness out of range are refused', () => {
  useSet('');
  const low = Buffer.alloc(8 + 451 * 40 * 4, 255);
  low.writeUInt32LE(451, 0);
  low.writeUInt32LE(40, 4);
  assert.ok(zenbrio.takePicture(low));
  assert.equal(zenbrio.convert({ target: 10 }), false);
  assert.equal(zenbrio.message(), '画像の高さ（40 ピクセル）が1文字分に足りないため、変換できません');
  assert.ok(zenbrio.takePicture(picturePixels('picture.jpg')));
  for (const brightness of [-1, 101, -(2 ** 31)]) {
    assert.equal(zenbrio.convert({ target: 40, brightness }), false, String(brightness));
    assert.equal(zenbrio.message(), '明るさは 0 から 100 までです');
  }
  assert.ok(zenbrio.convert({ target: 40, brightness: 100 }));
});

// What the command refuses a file for before its size is judged against a grid.
const IntakeRefusals = ['画像ファイルを読み込めません', '対応していない画像形式です',
  '画像が大きすぎるため、使用できません'];
function commandIntakeRefusal(file) {
  const run = spawnSync(process.env.ZENBRIO_CONVERT, ['-q', '--base', base, '-o', '-', '-w', '10', file],
    { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'C.UTF-8', LANGUAGE: 'ja' } });
  const start = `zenbrio-convert: ${file}: `;
  const line = run.stderr.toString().split('\n').find((l) => l.startsWith(start));
  const reason = line?.slice(start.length);
  return IntakeRefusals.includes(reason) ? reason : null;
}

// Every fixture, and cuts of every kind: the page's check refuses what the command refuses, with
// its message, and passes what it takes. Only a JPEG that lacks nothing but its end marker is
// refused by the check and taken by the command, whose decoder can tell its data whole.
test('the check before decoding refuses what the command refuses', () => {
  const pictures = readdirSync(process.env.ZENBRIO_FIXTURES)
    .filter((name) => /\.(jpe?g|png|gif|bmp|tif)$/i.test(name)).map(fixture);
  for (const [name, size] of [['cat.jpg', 9000], ['jpeg_arith.jpg', 700], ['jpeg_arith_progressive.jpg', 1200],
    ['png_interlaced.png', 300], ['gif_interlaced.gif', 200], ['bmp_rle4.bmp', 120]]) {
    const cut = path.join(base, `cut_${name}`);
    writeFileSync(cut, readFileSync(fixture(name)).subarray(0, size));
    pictures.push(cut);
  }
  for (const file of pictures) {
    const expected = path.basename(file) === 'no_end_marker.jpg' ? IntakeRefusals[0] : commandIntakeRefusal(file);
    assert.equal(zenbrio.checkPicture(readFileSync(file)), expected, file);
  }
});
