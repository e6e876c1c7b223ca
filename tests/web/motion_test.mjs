// Moving pictures on the page in Chromium: an animated GIF plays, a video is refused, and the
// camera (Chromium's fake one, fed a clip made by ffmpeg here) is converted live with a count
// of the frames converted each second.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fixture } from './command.mjs';
import { launchChromium, serveFolder } from './chromium.mjs';

const clips = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-camera-'));
const camera = path.join(clips, 'camera.y4m');
// Two seconds of the cat at 640 x 480, moving to the left, as a camera would give it.
execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-loop', '1', '-i', fixture('cat.jpg'),
  '-t', '2', '-r', '30', '-vf', "scale=760:480,crop=640:480:x='120*t/2':y=0", '-pix_fmt', 'yuv420p',
  '-y', camera]);

const server = await serveFolder(process.env.ZENBRIO_SITE);
const browser = await launchChromium(['--use-fake-ui-for-media-stream',
  '--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${camera}`,
  '--autoplay-policy=no-user-gesture-required']);
const page = await browser.newPage();
after(async () => {
  await browser.close();
  server.close();
  rmSync(clips, { recursive: true, force: true });
});
await page.goto(server.url);

const updates = () => page.evaluate('Number(document.body.dataset.updates || 0)');
const art = () => page.evaluate("document.getElementById('art').textContent");
const message = () => page.evaluate("document.getElementById('message').textContent");
const waitForUpdates = async (more) => {
  const until = (await updates()) + more;
  await page.waitFor(`Number(document.body.dataset.updates || 0) >= ${until}`, 60000);
};

test('an animated GIF plays, frame after frame, round after round', async () => {
  await page.evaluate(`(() => { const e = document.getElementById('target');
    e.value = '10'; e.dispatchEvent(new Event('input', { bubbles: true })); })()`);
  await page.chooseFile('#picture', fixture('gif_halves.gif'));
  const texts = new Set();
  for (let k = 0; k < 6; ++k) {
    await waitForUpdates(1);
    texts.add(await art());
  }
  // Dark on the right, then on the left: two texts that come round again.
  assert.equal(texts.size, 2);
  assert.equal(await message(), '');
  assert.ok(Number(await page.evaluate("document.getElementById('fps').dataset.fps")) > 0);
});

test('a video is refused: only the command converts videos', async () => {
  await page.chooseFile('#picture', fixture('clip.webm'));
  await page.waitFor("document.getElementById('message').textContent !== ''");
  assert.equal(await message(), '動画はコマンドでのみ変換できます');
});

test('the camera is converted live in either fit, with its frames counted', async () => {
  await page.evaluate(`(() => { const e = document.getElementById('target');
    e.value = '80'; e.dispatchEvent(new Event('input', { bubbles: true })); })()`);
  for (const fit of ['shape', 'standard']) {
    await page.evaluate(`(() => { const e = document.getElementById('fit');
      e.value = '${fit}'; e.dispatchEvent(new Event('input', { bubbles: true })); })()`);
    await page.evaluate("document.getElementById('camera').click()");
    await page.waitFor("Number(document.getElementById('fps').dataset.fps || 0) >= 3", 60000);
    const first = await art();
    await waitForUpdates(10);
    // The picture moves, and so does its text; it is 80 characters a line.
    assert.notEqual(await art(), first);
    assert.equal(Array.from((await art()).split('\n')[0]).length, 80);
    assert.equal(await page.evaluate("document.getElementById('camera').getAttribute('aria-pressed')"), 'true');
    await page.evaluate("document.getElementById('camera').click()");
    assert.equal(await page.evaluate("document.getElementById('camera').getAttribute('aria-pressed')"), 'false');
  }
});
