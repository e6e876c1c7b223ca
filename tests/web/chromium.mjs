// Debian's Chromium, headless, driven through its DevTools protocol over a pipe, and a small
// server for a folder on the loopback address: what the page's tests and benchmark need.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFile, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.jpg': 'image/jpeg', '.png': 'image/png',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to its address.
export function serveFolder(folder) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(folder)) return response.writeHead(403).end();
    readFile(file, (error, bytes) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { 'Content-Type': Types[path.extname(file)] ?? 'application/octet-stream' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      // Its open connections too, so that nothing more comes from it once closed.
      close: () => {
        server.close();
        server.closeAllConnections();
      },
    })));
}

// The browser: CHROMIUM, else chromium on the PATH, with `extra` flags.
export async function launchChromium(extra = []) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'zenbrio-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--window-size=1280,1024', '--lang=ja', `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extra];
  // Chromium will not start as root inside its sandbox; users are never root.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = spawn(process.env.CHROMIUM || 'chromium', [...flags, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const connection = new Connection(browser.stdio[3], browser.stdio[4]);
  const exited = new Promise((resolve) => browser.on('exit', resolve));
  connection.close = async () => {
    // Closed as its own menu closes it, so that no helper process goes on writing the profile.
    await Promise.race([connection.send('Browser.close'), exited]);
    const killed = setTimeout(() => browser.kill('SIGKILL'), 5000);
    await exited;
    clearTimeout(killed);
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  return connection;
}

class Connection {
  constructor(input, output) {
    this.input = input;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = '';
    output.on('data', (chunk) => {
      buffered += chunk.toString();
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
  }

  receive(message) {
    const waiter = this.waiting.get(message.id);
    if (waiter) {
      this.waiting.delete(message.id);
      if (message.error) waiter.reject(new Error(JSON.stringify(message.error)));
      else waiter.resolve(message.result);
    } else {
      for (const listener of this.listeners) listener(message);
    }
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    this.input.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  // A new tab, as a page with its own calls.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }
}

class Page {
  constructor(connection, sessionId) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.errors = [];
    connection.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown') this.errors.push(message.params);
    });
  }

  send(method, params) {
    return this.connection.send(method, params, this.sessionId);
  }

  // The value of an expression in the page, promises awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(JSON.stringify(exceptionDetails));
    return result.value;
  }

  async waitFor(expression, timeout = 30000) {
    const until = Date.now() + timeout;
    while (!(await this.evaluate(expression))) {
      if (Date.now() > until) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  async goto(url) {
    await this.send('Page.navigate', { url });
    await this.waitFor("document.body && document.body.dataset.ready === 'true'");
  }

  // Gives the file input the file, as choosing it in the dialog does.
  async chooseFile(selector, file) {
    const { root } = await this.send('DOM.getDocument');
    const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    await this.send('DOM.setFileInputFiles', { nodeId, files: [file] });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true });
    return Buffer.from(data, 'base64');
  }
}
