// The screens over the pages: the menu by the cover's show flags, the author, blog and contact
// pages, the 28 texts (the magazine's or the English ones), search, bookmarks kept on the phone,
// go-to-page and the thumbnails.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import {
  english, expectedText, magazine, noticeText, openMenuEntry, screenshot, showBars, shownPage, startReading, useBrowser,
} from './harness.mjs';


async function answer(page, value) {
  await page.waitForSelector('#dialog', { state: 'visible' });
  if (value !== undefined) await page.fill('#dialog-input', value);
  await page.click('#dialog-ok');
}

describe('screens', () => {
  const browser = useBrowser();

  for (const name of ['full', 'rtl']) {
    it(`${name}: the menu lists what the cover settings show, in the magazine's texts`, async () => {
      const { page, fixture } = await browser.open(name);
      await startReading(page);
      await showBars(page);
      await page.click('#open-menu');
      const entries = await page.$$eval('#menu-entries button', (nodes) => nodes.map((n) => [n.id, n.textContent]));
      const expected = [['menu-home', 'cover']];
      for (const kind of ['author', 'blog', 'contact']) {
        if (fixture.cover[`show${kind[0].toUpperCase()}${kind.slice(1)}`]) expected.push([`menu-${kind}`, kind]);
      }
      expected.push(['menu-bookmarks', 'bookmarks'], ['menu-goto', 'inputnumber'], ['menu-addbookmark', 'addbookmark']);
      if (fixture.cover.flipSound) expected.push(['menu-flip', 'flipSound']);
      if (fixture.pages.some((p) => p.audio)) expected.push(['menu-music', 'pageMusic']);
      assert.deepEqual(entries, expected.map(([id, text]) => [id, expectedText(fixture, text)]));
      await screenshot(page, `menu-${name}`);
    });
  }

  it('the author page keeps the description\'s line breaks and lists the website and custom properties', async () => {
    const { page, fixture } = await browser.open('full');
    await page.click('#cover-menu');
    await page.click('#menu-author');
    assert.equal(await page.textContent('#info-title'), fixture.texts.author);
    assert.equal(await page.textContent('.author-name'), 'Ann Lee');
    assert.equal(await page.getAttribute('a.website', 'href'), 'http://www.example.com/ann');
    const description = await page.$eval('.description', (p) => [p.childNodes.length, p.innerText]);
    assert.deepEqual(description, [5, 'First line\nSecond line\nThird & last']);
    const headings = await page.$$eval('#info-body h2', (nodes) => nodes.map((n) => n.textContent));
    assert.deepEqual(headings, [fixture.texts.website, fixture.texts.description]);
    const custom = await page.$$eval('.custom dt, .custom dd', (nodes) => nodes.map((n) => n.textContent));
    assert.deepEqual(custom, ['edition', 'spring', 'pages', 'many']);
    assert.equal(await page.textContent('#info .return'), fixture.texts.return);
    await screenshot(page, 'author');
  });

  const links = [
    { kind: 'blog', selector: 'a.blog', href: 'https://blog.example.com/' },
    { kind: 'contact', selector: 'a.mail', href: 'mailto:ann@example.com' },
    { kind: 'author', selector: 'a.website', href: 'http://www.example.com/ann' },
  ];
  for (const { kind, selector, href } of links) {
    it(`the ${kind} page's address leaves the reader for the system`, async () => {
      const { page, left } = await browser.open('full');
      await page.click('#cover-menu');
      await page.click(`#menu-${kind}`);
      assert.equal(await page.getAttribute(selector, 'href'), href);
      if (href.startsWith('http')) {
        await page.click(selector);
        await page.waitForFunction(() => true);
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.deepEqual(left, [href]);
        assert.equal(await page.getAttribute('#app', 'data-screen'), kind);
      }
      await page.click('#info .return');
      await page.waitForSelector('#app[data-screen="cover"]');
    });
  }

  // Every text, as the reader resolves it from the package's cover.xml.
  for (const name of ['full', 'rtl']) {
    it(`${name}: all 28 texts are the magazine's where set and English where empty`, async () => {
      const fixture = magazine(name);
      const { page } = await browser.open(name);
      const texts = await page.evaluate(async () => {
        const { loadMagazine } = await import('/res/raw/reader_documents.js');
        return (await loadMagazine()).cover.texts;
      });
      const cover = readFileSync(path.join(fixture.app, 'assets', 'cover.xml'), 'utf8');
      assert.equal(Object.keys(texts).length, 28);
      for (const [text, fallback] of Object.entries(english)) {
        const stored = (cover.match(new RegExp(`<${text}><!\\[CDATA\\[([^\\]]*)\\]\\]></${text}>`)) || [])[1] || '';
        assert.equal(texts[text], stored || fallback, text);
        assert.equal(texts[text], expectedText(fixture, text), text);
      }
    });
  }

  it('search finds pages by their keywords and PDF text and jumps to them', async () => {
    const { page, fixture } = await browser.open('full');
    await startReading(page);
    await showBars(page);
    await page.click('#open-search');
    const results = async (query) => {
      await page.fill('#search-query', query);
      await page.waitForFunction((q) => document.getElementById('search-query').value === q, query);
      await new Promise((resolve) => setTimeout(resolve, 100));
      return page.$$eval('#search-results .title', (nodes) => nodes.map((n) => n.textContent));
    };
    const pdf = fixture.pictures.length + 1;
    const cases = [['beach', ['1']], ['MOUNTAIN', ['2', String(pdf + 1)]], ['harbour lights', [String(pdf)]], ['zebra', []]];
    for (const [query, pages] of cases) assert.deepEqual(await results(query), pages, query);
    await results('harbour');
    await screenshot(page, 'search');
    await page.click('#search-results .go');
    await shownPage(page, pdf - 1);
    assert.equal(await page.getAttribute('#app', 'data-screen'), 'reader');
  });

  it('bookmarks are added with a title, kept on the phone, opened and deleted', async () => {
    const { page, context, fixture } = await browser.open('full');
    await startReading(page);
    await page.keyboard.press('PageDown');
    await page.keyboard.press('PageDown');
    await shownPage(page, 2);
    await showBars(page);
    await page.click('#add-bookmark');
    assert.equal(await page.textContent('#dialog-text'), fixture.texts.needtitle);
    await answer(page, 'Trains');
    await page.waitForSelector('#app[data-screen="reader"]');
    // Another start of the app: the bookmark is still there.
    const again = await context.newPage();
    await again.goto(page.url());
    await again.click('#cover-menu');
    await again.click('#menu-bookmarks');
    const listed = await again.$$eval('#bookmark-list .go', (nodes) => nodes.map((n) => n.textContent));
    assert.deepEqual(listed, ['Trains3']);
    await screenshot(again, 'bookmarks');
    await again.click('#bookmark-list .go');
    await shownPage(again, 2);
    await openMenuEntry(again, 'menu-bookmarks');
    await again.click('#bookmark-list .remove');
    assert.equal(await again.textContent('#dialog-text'), fixture.texts.delbookmark);
    await answer(again);
    await again.waitForSelector('#app[data-screen="bookmarks"]');
    assert.equal(await again.locator('#bookmark-list li').count(), 0);
    await again.close();
  });

  it('go-to-page turns to the page asked for and refuses numbers outside the magazine', async () => {
    const { page, fixture } = await browser.open('full');
    await startReading(page);
    await openMenuEntry(page, 'menu-goto');
    assert.equal(await page.textContent('#dialog-text'), fixture.texts.inputnumber);
    assert.equal(await page.textContent('#dialog-ok'), fixture.texts.ok);
    assert.equal(await page.textContent('#dialog-cancel'), fixture.texts.cancel);
    await answer(page, '4');
    await shownPage(page, 3);
    for (const wrong of ['99', '0']) {
      await openMenuEntry(page, 'menu-goto');
      await answer(page, wrong);
      assert.equal(await noticeText(page), fixture.texts.nonumber);
      await page.evaluate(() => { document.getElementById('notice').hidden = true; });
      await shownPage(page, 3);
    }
    // Cancel and the back key both close the dialog without turning.
    await openMenuEntry(page, 'menu-goto');
    await page.click('#dialog-cancel');
    await page.waitForSelector('#app[data-screen="reader"]');
    await openMenuEntry(page, 'menu-goto');
    await page.goBack();
    await page.waitForSelector('#app[data-screen="reader"]');
    await shownPage(page, 3);
  });

  const strips = [
    { name: 'full', thumbnail: (i) => `/assets/thumbnail${i + 1}.png` },
    { name: 'rtl', thumbnail: () => '/res/drawable/thumbnail.png' },
  ];
  for (const { name, thumbnail } of strips) {
    it(`${name}: the thumbnails strip shows every page and turns to the one tapped`, async () => {
      const { page, fixture } = await browser.open(name);
      await startReading(page);
      await showBars(page);
      const sources = await page.$$eval('#thumbs img', (nodes) => nodes.map((n) => n.getAttribute('src')));
      const count = fixture.pictures.length + fixture.pdfPages;
      assert.deepEqual(sources, Array.from({ length: count }, (_, i) => thumbnail(i)));
      await page.click('#thumbs [data-page="2"]');
      await shownPage(page, 2);
      assert.equal(await page.getAttribute('#thumbs [data-page="2"]', 'aria-current'), 'page');
      await screenshot(page, `thumbnails-${name}`);
    });
  }
});
