// Reading: the cover, the pages in their order, turning by tap, swipe and keys (mirrored for
// right-to-left magazines), the notices at either end, and the back key walking back through
// the reader's screens.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  expectedText, magazine, noticeText, openMenuEntry, screenshot, shownPage, startReading, swipe, tap, useBrowser,
} from './harness.mjs';


describe('pages', () => {
  const browser = useBrowser();

  it('opens on the cover, whose Start shows the pages in the magazine\'s order', async () => {
    const { page, fixture } = await browser.open('full');
    assert.equal(await page.getAttribute('#app', 'data-base'), 'cover');
    assert.equal(await page.getAttribute('#cover-picture', 'src'), '/assets/cover.png');
    assert.equal(await page.textContent('#start'), fixture.texts.start);
    await screenshot(page, 'cover');
    await startReading(page);
    const count = fixture.pictures.length + fixture.pdfPages;
    for (let position = 0; position < count; position++) {
      if (position) await page.keyboard.press('ArrowRight');
      await shownPage(page, position);
      assert.equal(await page.textContent('#counter'), `${position + 1} / ${count}`);
      const picture = page.locator(`.page[data-position="${position}"] .page-picture`);
      if (position < fixture.pictures.length) {
        assert.equal(await picture.getAttribute('src'), `/assets/image${position + 1}.png`);
      } else {
        assert.equal(await picture.evaluate((node) => node.tagName), 'CANVAS');
      }
    }
  });

  it('starts on the first page without a cover', async () => {
    const { page } = await browser.open('rtl');
    await shownPage(page, 0);
    assert.equal(await page.getAttribute('#app', 'data-base'), 'reader');
    assert.equal(await page.isVisible('#cover'), false);
  });

  // How each way of turning moves, left to right; a right-to-left magazine turns the other way
  // for all but the page keys.
  const turns = [
    { how: 'a tap on the right third', step: 1, act: (p) => tap(p, 330, 370) },
    { how: 'a tap on the left third', step: -1, act: (p) => tap(p, 30, 370) },
    { how: 'a swipe to the left', step: 1, act: (p) => swipe(p, 300, 60, 400) },
    { how: 'a swipe to the right', step: -1, act: (p) => swipe(p, 60, 300, 400) },
    { how: 'the right arrow key', step: 1, act: (p) => p.keyboard.press('ArrowRight') },
    { how: 'the left arrow key', step: -1, act: (p) => p.keyboard.press('ArrowLeft') },
    { how: 'page down', step: 1, mirrored: false, act: (p) => p.keyboard.press('PageDown') },
    { how: 'page up', step: -1, mirrored: false, act: (p) => p.keyboard.press('PageUp') },
  ];
  for (const name of ['full', 'rtl']) {
    for (const { how, step, act, mirrored = true } of turns) {
      it(`${name}: ${how} turns ${step > 0 ? 'forward' : 'back'}${mirrored ? ' (mirrored right to left)' : ''}`, async () => {
        const { page, fixture } = await browser.open(name);
        await startReading(page);
        await page.keyboard.press('PageDown');
        await shownPage(page, 1);
        await act(page);
        const expected = 1 + (fixture.textDirection === 1 && mirrored ? -step : step);
        await shownPage(page, expected);
        assert.equal(await page.locator('.page').count(), 1, 'one page on screen');
      });
    }
  }

  for (const name of ['full', 'rtl']) {
    it(`${name}: turning past either end gives the first-page and last-page notices`, async () => {
      const { page, fixture } = await browser.open(name);
      await startReading(page);
      await page.keyboard.press('PageUp');
      assert.equal(await noticeText(page), expectedText(fixture, 'firstpage'));
      const last = fixture.pictures.length + fixture.pdfPages - 1;
      await page.evaluate(() => { document.getElementById('notice').hidden = true; });
      for (let i = 0; i < last; i++) await page.keyboard.press('PageDown');
      await shownPage(page, last);
      await page.keyboard.press('PageDown');
      assert.equal(await noticeText(page), expectedText(fixture, 'lastpage'));
      await shownPage(page, last);
    });
  }

  it('the back key walks back through the screens to the cover, then has nothing left', async () => {
    const { page } = await browser.open('full');
    const screen = () => page.getAttribute('#app', 'data-screen');
    await startReading(page);
    await page.keyboard.press('PageDown');
    await openMenuEntry(page, 'menu-author');
    assert.equal(await screen(), 'author');
    await page.goBack();
    assert.equal(await screen(), 'reader');
    await shownPage(page, 1);
    await page.goBack();
    assert.equal(await screen(), 'cover');
    assert.equal(await page.evaluate(() => history.state.depth), 0, 'the first screen: back leaves the app');
    // Start again keeps the page being read.
    await page.click('#start');
    await shownPage(page, 1);
  });

  it('Home in the menu returns to the cover', async () => {
    const { page } = await browser.open('full');
    await startReading(page);
    await openMenuEntry(page, 'menu-home');
    await page.waitForSelector('#app[data-screen="cover"]');
    assert.equal(await page.evaluate(() => history.state.depth), 0);
  });

  it(`${magazine('rtl').name}: the reading direction is the page's and the strip's`, async () => {
    const { page } = await browser.open('rtl');
    assert.equal(await page.evaluate(() => document.getElementById('app').classList.contains('right-to-left')), true);
    assert.equal(await page.getAttribute('#thumbs', 'dir'), 'rtl');
  });
});
