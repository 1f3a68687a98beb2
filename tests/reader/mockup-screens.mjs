// Prints, as JSON, what the reader shows for an app folder (its assets/ and res/) on its cover and on
// each information page its menu offers, item by item with the item's box in the phone's pixels,
// and the menu's entries. The cover editor's test holds its phone mock-up against it.
//
// Usage: node mockup-screens.mjs APP-FOLDER
import { launchBrowser, openReader } from './appserver.mjs';

const appFolder = process.argv[2];

function readCover() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  };
  if (getComputedStyle(document.getElementById('cover')).display === 'none') {
    return [{ part: 'FirstPage', text: '' }];
  }
  const picture = document.getElementById('cover-picture');
  const start = document.getElementById('start');
  const menu = document.getElementById('cover-menu');
  return [
    { part: 'CoverPicture', text: picture.getAttribute('src') || '' },
    { part: 'StartButton', text: start.textContent, ...box(start) },
    { part: 'MenuButton', text: menu.textContent, ...box(menu) },
  ];
}

function readInfo() {
  const items = [];
  const add = (part, element, text = element.textContent) => {
    const r = element.getBoundingClientRect();
    items.push({ part, text, left: r.left, top: r.top, width: r.width, height: r.height });
  };
  add('Title', document.getElementById('info-title'));
  for (const element of document.getElementById('info-body').querySelectorAll('*')) {
    if (element.matches('p.author-name')) add('AuthorName', element);
    else if (element.matches('h2')) add('Heading', element);
    else if (element.matches('a')) add('Link', element);
    else if (element.matches('dt')) add('CustomKey', element);
    else if (element.matches('dd')) add('CustomValue', element);
    else if (element.matches('p.description')) {
      // One item per line of the author's; the first carries the paragraph's box.
      const lines = Array.from(element.childNodes).filter((node) => node.nodeType === Node.TEXT_NODE);
      lines.forEach((line, i) => {
        if (i === 0) add('DescriptionLine', element, line.data);
        else items.push({ part: 'DescriptionLine', text: line.data });
      });
    }
  }
  add('ReturnButton', document.querySelector('#info .return'));
  return items;
}

async function openMenu(page) {
  if (await page.isVisible('#cover-menu')) {
    await page.click('#cover-menu');
  } else {
    const viewport = page.viewportSize();
    await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
    await page.click('#open-menu');
  }
  await page.waitForSelector('#menu', { state: 'visible' });
}

const browser = await launchBrowser();
try {
  const reader = await openReader(browser, appFolder);
  const { page } = reader;
  await page.waitForSelector('#app[data-screen]:not([data-screen=""])');
  const result = { screens: { cover: await page.evaluate(readCover) } };
  await openMenu(page);
  result.menu = await page.$$eval('#menu-entries button', (nodes) => nodes.map((n) => ({ id: n.id, text: n.textContent })));
  for (const kind of ['author', 'blog', 'contact']) {
    if (!result.menu.some((entry) => entry.id === `menu-${kind}`)) continue;
    await page.click(`#menu-${kind}`);
    await page.waitForSelector('#info', { state: 'visible' });
    result.screens[kind] = await page.evaluate(readInfo);
    await page.click('#info .return');
    await page.waitForSelector('#info', { state: 'hidden' });
    await openMenu(page);
  }
  result.missing = reader.missing;
  result.errors = reader.errors;
  process.stdout.write(JSON.stringify(result));
} finally {
  await browser.close();
}
