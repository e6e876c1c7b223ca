// zenbrio-convert's text for a fixture, with a base folder of the tests' own.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const { ZENBRIO_CONVERT: convert, ZENBRIO_FIXTURES: fixtures } = process.env;
export const base = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-web-'));
process.on('exit', () => rmSync(base, { recursive: true, force: true }));

export const fixture = (name) => path.join(fixtures, name);

export function commandText(picture,
  { target, brightness = 50, shape = false, set = '', invert = false }, extra = ['-e', 'utf-8']) {
  return execFileSync(convert, ['-q', '--base', base, '-o', '-', '-w', String(target), '-b',
    String(brightness), '--fit', shape ? 'shape' : 'standard', ...(set ? ['-s', set] : []),
    ...(invert ? ['--invert'] : []), ...extra, fixture(picture)],
  { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
}
