// The page as a reader sees it at a size of screen, a picture chosen: a screenshot of the
// first screen, and the figures of its layout.
// Usage: node page_views.mjs SITE PICTURE OUTPUT.png WIDTH HEIGHT [dark]
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { launchChromium, serveFolder } from './chromium.mjs';

const [site, picture, output] = process.argv.slice(2, 5).map((name) => path.resolve(name));
const [width, height] = process.argv.slice(5, 7).map(Number);
const dark = process.argv[7] === 'dark';
const server = await serveFolder(site);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
    { width, height, deviceScaleFactor: 1, mobile: width < 600 });
  if (dark) {
    await page.send('Emulation.setEmulatedMedia',
      { features: [{ name: 'prefers-color-scheme', value: 'dark' }] });
  }
  await page.goto(server.url);
  const before = await page.evaluate('Number(document.body.dataset.updates || 0)');
  await page.chooseFile('#picture', picture);
  await page.waitFor(`Number(document.body.dataset.updates || 0) > ${before}`);
  await page.evaluate('document.fonts.ready.then(() => true)');
  await new Promise((resolve) => setTimeout(resolve, 300));
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(output, Buffer.from(data, 'base64'));
  console.log(JSON.stringify(await page.evaluate(`({
    pageWidth: document.documentElement.scrollWidth,
    resultTop: Math.round(document.getElementById('art').getBoundingClientRect().top),
    artWidth: Math.round(document.getElementById('art').getBoundingClientRect().width),
  })`)));
} finally {
  await browser.close();
  server.close();
}
