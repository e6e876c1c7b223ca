// The page's camera in headless Chromium: Chromium's fake camera fed a 640 x 480 clip made by
// ffmpeg from a photograph moving across, converted live at a target in a fit; the frames
// converted per second as the page's own counter (#fps) reads, once a second.
// Usage: node bench/web/camera_bench.mjs SITE PHOTO.jpg [TARGET] [FIT] [SECONDS]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, serveFolder } from '../../tests/web/chromium.mjs';

const [site, photo, target = '80', fit = 'shape', seconds = '8'] = process.argv.slice(2);
const clips = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-camera-bench-'));
const camera = path.join(clips, 'camera.y4m');
execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-loop', '1', '-i', path.resolve(photo),
  '-t', '4', '-r', '30', '-vf', "scale=800:-2,crop=640:480:x='160*t/4':y=0", '-pix_fmt', 'yuv420p',
  '-y', camera]);
const server = await serveFolder(path.resolve(site));
const browser = await launchChromium(['--use-fake-ui-for-media-stream',
  '--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${camera}`,
  '--autoplay-policy=no-user-gesture-required']);
const page = await browser.newPage();
await page.goto(server.url);
// ZOOM, when set, is the page's 表示倍率 (fit, 50, 75, 100, ...).
const controls = [['target', target], ['fit', fit], ...(process.env.ZOOM ? [['zoom', process.env.ZOOM]] : [])];
await page.evaluate(`(() => {
  for (const [id, value] of ${JSON.stringify(controls)}) {
    const e = document.getElementById(id);
    e.value = value;
    for (const kind of ['input', 'change']) e.dispatchEvent(new Event(kind, { bubbles: true }));
  }
  document.getElementById('camera').click();
})()`);
await page.waitFor("Number(document.getElementById('fps').dataset.fps || 0) > 0 || " +
  "document.getElementById('message').textContent !== ''", 60000);
const refused = await page.evaluate("document.getElementById('message').textContent");
if (refused) throw new Error(`the camera did not start: ${refused}`);
await new Promise((resolve) => setTimeout(resolve, 1500));
const readings = [];
for (let s = 0; s < Number(seconds); ++s) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  readings.push(Number(await page.evaluate("document.getElementById('fps').dataset.fps")));
}
const sorted = [...readings].sort((a, b) => a - b);
console.log(`camera 640x480, target ${target}, fit ${fit}: fps each second ${readings.join(' ')}; ` +
  `median ${sorted[Math.floor(sorted.length / 2)]}, lowest ${sorted[0]}`);
await browser.close();
server.close();
rmSync(clips, { recursive: true, force: true });
