// What the reader tests share: the fixture magazines, a browser per test file, a reader per test
// (checked afterwards for missing files and script errors), and acting as a finger would.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import { readFixture } from './fixtures.mjs';
import { launchBrowser, openReader } from './appserver.mjs';

const fixtureFolder = process.env.READER_FIXTURES;
export const outputFolder = process.env.READER_TEST_OUTPUT || path.join(fixtureFolder || '.', 'output');

export const magazine = (name) => readFixture(fixtureFolder, name);

// One browser for the file; each reader opened is checked when its test ends.
export function useBrowser() {
  const state = { browser: null, open: [] };
  before(async () => {
    assert.ok(fixtureFolder, 'READER_FIXTURES names the folder of the built fixture magazines');
    mkdirSync(outputFolder, { recursive: true });
    state.browser = await launchBrowser();
  });
  afterEach(async () => {
    const open = state.open.splice(0);
    for (const reader of open) await reader.context.close();
    for (const reader of open) {
      assert.deepEqual(reader.missing, [], 'every file the reader asked for exists');
      assert.deepEqual(reader.errors, [], 'no script errors');
    }
  });
  after(() => state.browser.close());
  return {
    async open(name, options) {
      const fixture = magazine(name);
      const reader = await openReader(state.browser, fixture.app, options);
      state.open.push(reader);
      await reader.page.waitForSelector('#app[data-screen]:not([data-screen=""])');
      return { ...reader, fixture };
    },
  };
}

export async function screenshot(page, name) {
  await page.screenshot({ path: path.join(outputFolder, `${name}.png`) });
}

// The position of the page on screen once it is drawn.
export async function shownPage(page, position) {
  await page.waitForSelector(`#app[data-shown="${position}"] .page[data-position="${position}"]:not([hidden])`);
}

// From the cover (if any) to the first page.
export async function startReading(page) {
  if (await page.isVisible('#start')) await page.click('#start');
  await shownPage(page, 0);
}

export const box = (page, selector) => page.locator(selector).first().boundingBox();

export async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
}

// A one-finger swipe across the screen through the browser's touch input.
export async function swipe(page, fromX, toX, y) {
  const session = await page.context().newCDPSession(page);
  const point = (x) => [{ x, y, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(fromX) });
  for (let i = 1; i <= 5; i++) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(fromX + ((toX - fromX) * i) / 5) });
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

export async function noticeText(page) {
  await page.waitForSelector('#notice:not([hidden])');
  return page.textContent('#notice');
}

// The bars over the page, shown by a tap in its middle.
export async function showBars(page) {
  if (await page.isVisible('#topbar')) return;
  const viewport = page.viewportSize();
  await tap(page, viewport.width / 2, viewport.height / 2);
  await page.waitForSelector('#topbar', { state: 'visible' });
}

export async function openMenuEntry(page, id) {
  await showBars(page);
  await page.click('#open-menu');
  await page.click(`#${id}`);
}

// The English texts, as the author's editor labels them.
export const english = {
  start: 'Start', ok: 'Ok', cancel: 'Cancel', return: 'Return', cover: 'Home', author: 'Author', blog: 'Blog',
  contact: 'Contact', website: 'Website', description: 'Description', bookmark: 'Bookmark',
  addbookmark: 'Add bookmark', firstpage: 'This is the first page.', lastpage: 'This is the last page.',
  bitmapoom: 'Bitmap size exceeds VM budget,you can close other application or reboot to free memory.',
  nextnotready: 'Next page is not ready, please wait, soon to complete!', error: 'Error',
  inputnumber: 'Input page number', nosdcard: 'Your SD card is not exists or can not be writen.',
  nonumber: 'Page numbering does not exists.', delbookmark: 'Do you want to delete this bookmark?',
  needtitle: 'Input title', flipSound: 'Flip sound', pageMusic: 'Page music',
  leftWallpaper: 'Set left page as wallpaper', rightWallpaper: 'Set right page as wallpaper',
  setWallpaper: 'Do you want to set this page as wallpaper?', bookmarks: 'Bookmarks',
};
// What the reader shows for a text: the magazine's own, or the English one where it has none.
export const expectedText = (fixture, name) => fixture.texts[name] || english[name];
