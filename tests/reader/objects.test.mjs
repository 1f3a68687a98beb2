// The objects of the pages: each placed by its fractions of the page box at any screen size and
// orientation, with its opacity, colours and text; links to pages and to the web; pictures with
// their taps; sound and video players; animated GIFs; page music; PDF pages drawn by pdf.js.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { box, screenshot, shownPage, startReading, useBrowser } from './harness.mjs';

const screens = [
  { name: 'phone portrait', viewport: { width: 360, height: 740 } },
  { name: 'phone landscape', viewport: { width: 740, height: 360 } },
  { name: 'tablet', viewport: { width: 801, height: 1279 } },
];

// The objects of the page at position as images.xml gives them.
function objectsOf(fixture, position) {
  return (fixture.pages[position].objects || []);
}

const near = (actual, expected, what) =>
  assert.ok(Math.abs(actual - expected) <= 1, `${what}: ${actual} is not within 1 px of ${expected}`);

async function placed(page, position) {
  return page.$$eval(`.page[data-position="${position}"] .object`, (nodes) => nodes.map((node) => {
    const rect = node.getBoundingClientRect();
    const style = getComputedStyle(node);
    return {
      kind: Number(node.dataset.kind), x: rect.x, y: rect.y, width: rect.width, height: rect.height,
      opacity: Number(style.opacity), color: style.color, background: style.backgroundColor,
      weight: style.fontWeight, italic: style.fontStyle, decoration: style.textDecorationLine,
      text: node.textContent, size: parseFloat(style.fontSize),
    };
  }));
}

describe('objects', () => {
  const browser = useBrowser();

  for (const { name, viewport } of screens) {
    it(`${name}: every object's box is its fractions of the page box`, async () => {
      const { page, fixture } = await browser.open('full', { viewport });
      await startReading(page);
      for (const position of [0, 1]) {
        if (position) await page.keyboard.press('PageDown');
        await shownPage(page, position);
        const pageBox = await box(page, `.page[data-position="${position}"]`);
        // The page fits the screen, whole and centred.
        const scale = Math.min(viewport.width / 600, viewport.height / 800);
        near(pageBox.width, 600 * scale, 'page width');
        near(pageBox.height, 800 * scale, 'page height');
        near(pageBox.x, (viewport.width - pageBox.width) / 2, 'page left');
        const expected = objectsOf(fixture, position);
        const actual = await placed(page, position);
        assert.equal(actual.length, expected.length);
        expected.forEach((object, i) => {
          const [left, top, width, height] = object.box;
          const got = actual[i];
          assert.equal(got.kind, object.kind);
          near(got.x, pageBox.x + left * pageBox.width, `object ${i} left`);
          near(got.y, pageBox.y + top * pageBox.height, `object ${i} top`);
          near(got.width, width * pageBox.width, `object ${i} width`);
          near(got.height, height * pageBox.height, `object ${i} height`);
          assert.equal(got.opacity, (object.opacity ?? 100) / 100, `object ${i} opacity`);
        });
        await screenshot(page, `objects-${name.replace(' ', '-')}-${position + 1}`);
      }
    });
  }

  it('text objects are real text in their colours and styles, sized with the page', async () => {
    const { page } = await browser.open('full');
    await startReading(page);
    const pageBox = await box(page, '.page[data-position="0"]');
    const scale = pageBox.width / 600;
    const [first] = (await placed(page, 0)).filter((o) => o.kind === 1);
    assert.equal(first.text, 'Hello reader, this text wraps inside its box');
    assert.equal(first.color, 'rgb(255, 0, 0)');          // Windows red 255
    assert.equal(first.background, 'rgb(255, 255, 0)');  // Windows 65535 is yellow
    assert.equal(first.weight, '700');
    near(first.size, ((14 * 4) / 3) * scale, 'font size in CSS pixels');
    await page.keyboard.press('PageDown');
    await shownPage(page, 1);
    const [second] = (await placed(page, 1)).filter((o) => o.kind === 1);
    assert.equal(second.text, 'Second page text');
    assert.equal(second.color, 'rgb(0, 0, 255)');         // Windows 16711680 is blue
    assert.equal(second.background, 'rgba(0, 0, 0, 0)');  // no background
    assert.equal(second.italic, 'italic');
    assert.equal(second.decoration, 'underline');
  });

  // Taps on page 1's objects: where each leads.
  const taps = [
    { what: 'a link to a page', selector: '[data-kind="0"][data-page="2"]', page: 2 },
    { what: 'a link to -1', selector: '[data-kind="0"][data-page="-1"]', page: 0 },
    { what: 'a picture that goes to a page', selector: '[data-kind="2"][data-page="3"]', page: 3 },
    { what: 'a web link', selector: 'a[data-kind="0"]', page: 0, leaves: 'https://example.com/reader-test' },
    { what: 'a picture with a web address', selector: 'a[data-kind="2"]', page: 0, leaves: 'https://example.com/picture' },
    { what: 'a video on a web page', selector: 'a[data-kind="4"]', page: 0, leaves: 'https://video.example.com/watch?v=1' },
  ];
  for (const { what, selector, page: target, leaves } of taps) {
    it(`a tap on ${what} ${leaves ? 'leaves the reader for the system' : `shows page ${target + 1}`}`, async () => {
      const { page, left } = await browser.open('full');
      await startReading(page);
      await page.locator(`.page[data-position="0"] ${selector}`).tap();
      if (leaves) {
        await page.waitForFunction(() => true);
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.deepEqual(left, [leaves]);
      } else {
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.deepEqual(left, []);
      }
      await shownPage(page, target);
      assert.equal(await page.getAttribute('#app', 'data-screen'), 'reader', 'still in the reader');
    });
  }

  it('sound, video and GIF objects play the files the build packed', async () => {
    const { page, requests } = await browser.open('full');
    await startReading(page);
    const on = (selector) => page.locator(`.page[data-position="0"] ${selector}`);
    const sound = on('[data-kind="3"] audio');
    assert.equal(await sound.getAttribute('src'), '/assets/embedded_audio1_7.wav');
    await on('[data-kind="3"] button.play').tap();
    await page.waitForFunction(() => !document.querySelector('.page [data-kind="3"] audio').paused);
    await on('[data-kind="3"] button.play').tap();
    await page.waitForFunction(() => document.querySelector('.page [data-kind="3"] audio').paused);
    const video = on('video[data-kind="4"]');
    assert.equal(await video.getAttribute('src'), '/assets/embedded_video1_8.webm');
    assert.equal(await video.getAttribute('poster'), '/assets/embedded_preview1_8.png');
    assert.equal(await video.evaluate((v) => v.controls && v.preload), 'none');
    const gif = on('img.gif');
    await page.waitForFunction(() => document.querySelector('.page img.gif').complete);
    assert.equal(await gif.evaluate((img) => [img.getAttribute('src'), img.naturalWidth].join()), '/assets/embedded_gif1_10.gif,40');
    // Page music plays with its page and stops on the next one.
    await page.waitForFunction(() => !document.getElementById('page-music').paused);
    assert.equal(await page.getAttribute('#page-music', 'src'), '/assets/audio1.wav');
    await page.keyboard.press('PageDown');
    await shownPage(page, 1);
    await page.waitForFunction(() => document.getElementById('page-music').paused);
    assert.ok(requests.includes('/res/drawable/load.png'), 'the loading icon is the app\'s');
    assert.equal(await page.isVisible('#loading'), false);
  });

  it('a PDF page stored whole is drawn by pdf.js, with its links placed', async () => {
    const { page, fixture } = await browser.open('full');
    await startReading(page);
    const position = fixture.pictures.length;
    for (let i = 0; i < position; i++) await page.keyboard.press('PageDown');
    await shownPage(page, position);
    await page.waitForFunction((p) => {
      const canvas = document.querySelector(`.page[data-position="${p}"] canvas`);
      if (!canvas || !canvas.width) return false;
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const colours = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 97) colours.add(pixels.slice(i, i + 4).join());
      return colours.size > 3;
    }, position);
    const canvas = await box(page, `.page[data-position="${position}"] canvas`);
    const pageBox = await box(page, `.page[data-position="${position}"]`);
    near(canvas.width, pageBox.width, 'canvas width');
    // 450 x 600 points: the page keeps the PDF's proportions.
    near(pageBox.height, (pageBox.width * 600) / 450, 'page height');
    await screenshot(page, 'pdf-page');
    // The PDF's own link to its second page leads to the magazine page that shows it.
    await page.locator(`.page[data-position="${position}"] [data-kind="0"][data-page="${position + 1}"]`).tap();
    await shownPage(page, position + 1);
  });

  it('the page\'s search text is its accessible description', async () => {
    const { page, fixture } = await browser.open('full');
    await startReading(page);
    const description = () => page.evaluate(() => {
      const section = document.querySelector('.page');
      return document.getElementById(section.getAttribute('aria-describedby')).textContent;
    });
    await page.waitForFunction(() => document.getElementById('page-description').textContent);
    assert.equal(await description(), 'Sunset beach photos');
    const position = fixture.pictures.length;
    for (let i = 0; i < position; i++) await page.keyboard.press('PageDown');
    await shownPage(page, position);
    assert.match(await description(), /Harbour lights PDF page one/);
  });
});
