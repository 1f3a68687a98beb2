// The reader as the phone shows it: headless Chromium in a phone-sized touch screen, with
// https://appassets.androidplatform.net/ served the way the app serves it (/assets/ and /res/ of
// the package, taken out of a built APK). Every other address is noted and answered with "no
// content", which leaves the reader where it is, as the app does when it hands the address to the
// system.
import { chromium } from 'playwright-core';
import { existsSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';

export const appOrigin = 'https://appassets.androidplatform.net';
export const readerUrl = `${appOrigin}/res/raw/reader.html`;

// The same table as the app's (AppFiles.smali).
const types = {
  html: 'text/html', js: 'text/javascript', mjs: 'text/javascript', css: 'text/css', xml: 'text/xml',
  png: 'image/png', jpg: 'image/jpeg', jpeg: 'image/jpeg', gif: 'image/gif', bmp: 'image/bmp',
  pdf: 'application/pdf', mp3: 'audio/mpeg', ogg: 'audio/ogg', wav: 'audio/wav', mp4: 'video/mp4',
  webm: 'video/webm',
};

export const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // The app's WebView lets page music start without a tap.
  '--autoplay-policy=no-user-gesture-required',
];

export function launchBrowser() {
  // playwright-core starts Chromium with a fresh --user-data-dir of its own.
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumFlags });
}

export const phone = { width: 360, height: 740 };

// A page of the reader over the app folder: { page, requests, missing, left, errors }.
export async function openReader(browser, appFolder, { viewport = phone } = {}) {
  const context = await browser.newContext({
    viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const record = { requests: [], missing: [], left: [], errors: [] };
  await context.route('**/*', (route) => {
    record.left.push(route.request().url());
    return route.fulfill({ status: 204, body: '' });
  });
  await context.route(`${appOrigin}/**`, (route) => {
    const url = new URL(route.request().url());
    const name = decodeURIComponent(url.pathname);
    record.requests.push(name);
    const file = path.join(appFolder, name);
    const inside = /^\/(assets|res)\//.test(name) && !name.includes('..');
    if (!inside || !existsSync(file) || !statSync(file).isFile()) {
      record.missing.push(name);
      return route.fulfill({ status: 404, body: '' });
    }
    const type = types[path.extname(name).slice(1).toLowerCase()] || 'application/octet-stream';
    return route.fulfill({ status: 200, contentType: type, body: readFileSync(file) });
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => record.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') record.errors.push(message.text());
  });
  await page.goto(readerUrl);
  return { context, page, ...record, record };
}
