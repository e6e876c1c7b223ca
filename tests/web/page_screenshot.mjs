// The page's screenshot for the README: a photograph chosen, the text beside the controls.
// Usage: node page_screenshot.mjs SITE PICTURE OUTPUT.png
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { launchChromium, serveFolder } from './chromium.mjs';

const [site, picture, output] = process.argv.slice(2).map((name) => path.resolve(name));
const server = await serveFolder(site);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: 1100, height: 900, deviceScaleFactor: 1, mobile: false });
  await page.goto(server.url);
  const updates = () => page.evaluate('Number(document.body.dataset.updates || 0)');
  const before = await updates();
  await page.chooseFile('#picture', picture);
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`);
  await page.evaluate('document.fonts.ready.then(() => true)');
  writeFileSync(output, await page.screenshot());
} finally {
  await browser.close();
  server.close();
}
