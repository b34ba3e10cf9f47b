// Debian's chromium driven by playwright-core, and the page's folder served as any
// static host would: what the page's tests and its benchmark share.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

// A test browser: no sandbox (root in a container), no GPU, and nothing that reaches
// the network on its own.
export const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Serves folder on a free port of 127.0.0.1; resolves to the server.
export function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function baseUrl(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

// playwright-core's chromium from the node_modules folder modules.
export function chromiumFrom(modules) {
  return createRequire(path.resolve(modules) + '/')('playwright-core').chromium;
}

export function launch(chromium) {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_FLAGS });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
