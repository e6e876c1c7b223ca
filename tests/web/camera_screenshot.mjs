// The camera page's screenshots for the README: Chromium's fake camera fed a clip made by
// ffmpeg from a photograph moving across, converted live by shape at 60 characters a line,
// taken a second apart.
// Usage: node camera_screenshot.mjs SITE PHOTO OUTPUT-PREFIX [SHOTS]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, serveFolder } from './chromium.mjs';

const [site, photo, prefix] = process.argv.slice(2, 5).map((name) => path.resolve(name));
const shots = Number(process.argv[5] || 3);
const clips = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-camera-shot-'));
const camera = path.join(clips, 'camera.y4m');
execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-loop', '1', '-i', photo, '-t', '6',
  '-r', '30', '-vf', "scale=960:-2,crop=640:480:x='320*t/6':y=0", '-pix_fmt', 'yuv420p', '-y', camera]);
const server = await serveFolder(site);
const browser = await launchChromium(['--use-fake-ui-for-media-stream',
  '--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${camera}`]);
try {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: 1300, height: 900, deviceScaleFactor: 1, mobile: false });
  await page.goto(server.url);
  await page.evaluate(`(() => {
    for (const [id, value] of [['target', '60'], ['fit', 'shape']]) {
      const e = document.getElementById(id);
      e.value = value; e.dispatchEvent(new Event('input', { bubbles: true }));
    }
    document.getElementById('camera').click();
  })()`);
  await page.waitFor("Number(document.getElementById('fps').dataset.fps || 0) > 5", 60000);
  await page.evaluate('document.fonts.ready.then(() => true)');
  for (let k = 1; k <= shots; ++k) {
    writeFileSync(`${prefix}-${k}.png`, await page.screenshot());
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
} finally {
  await browser.close();
  server.close();
  rmSync(clips, { recursive: true, force: true });
}
