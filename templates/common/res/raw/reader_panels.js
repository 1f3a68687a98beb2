// What the screens over the pages show: the notice line, the question dialog, the menu, the
// author, blog and contact pages, the bookmarks and the search results.
import { byId, make } from './reader_dom.js';

// An address as the author typed it, made absolute: "www.example.com" is a web address, not a
// name inside the app.
export function webAddress(text) {
  const address = text.trim();
  return /^[a-z][a-z0-9+.-]*:/i.test(address) ? address : `http://${address}`;
}

export function mailAddress(text) {
  const address = text.trim();
  return /^mailto:/i.test(address) ? address : `mailto:${address}`;
}

const noticeTime = 2500;
let noticeTimer = 0;

export function notify(text) {
  const notice = byId('notice');
  notice.textContent = text;
  notice.hidden = false;
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => { notice.hidden = true; }, noticeTime);
}

// The question dialog; the caller opens its screen and settles it with the answer.
export function prepareDialog(text, input) {
  byId('dialog-text').textContent = text;
  const field = byId('dialog-input');
  field.hidden = !input;
  if (input) {
    field.type = input.type || 'text';
    field.inputMode = input.type === 'number' ? 'numeric' : '';
    field.value = input.value || '';
  }
}

export function dialogAnswer() {
  const field = byId('dialog-input');
  return field.hidden ? true : field.value;
}

// entries: [{ label, act, pressed? }]; pressed entries are switches.
export function fillMenu(entries) {
  const list = byId('menu-entries');
  list.replaceChildren(...entries.map(({ label, act, pressed, id }) => {
    const button = make('button', { type: 'button', textContent: label, id });
    if (pressed !== undefined) button.setAttribute('aria-pressed', String(pressed));
    button.addEventListener('click', act);
    return button;
  }));
}

// The description keeps the author's line breaks, written as <br>.
function lines(text) {
  const paragraph = make('p', { className: 'description' });
  text.split(/<br\s*\/?>/i).forEach((line, i) => {
    if (i) paragraph.append(make('br'));
    paragraph.append(line);
  });
  return paragraph;
}

function section(heading, ...content) {
  return make('div', { className: 'info-part' }, make('h2', { textContent: heading }), ...content);
}

export function fillInfo(kind, cover, texts) {
  byId('info-title').textContent = texts[kind];
  byId('info').dataset.kind = kind;
  const parts = [];
  if (kind === 'author') {
    parts.push(make('p', { className: 'author-name', textContent: cover.author }));
    if (cover.website) {
      parts.push(section(texts.website, make('a', { className: 'website', href: webAddress(cover.website), textContent: cover.website })));
    }
    if (cover.description) parts.push(section(texts.description, lines(cover.description)));
    if (cover.custom.length) {
      parts.push(make('dl', { className: 'custom' }, ...cover.custom.flatMap(({ key, value }) => [
        make('dt', { textContent: key }), make('dd', { textContent: value })])));
    }
  } else if (kind === 'blog' && cover.blog) {
    parts.push(make('a', { className: 'blog', href: webAddress(cover.blog), textContent: cover.blog }));
  } else if (kind === 'contact' && cover.mail) {
    parts.push(make('a', { className: 'mail', href: mailAddress(cover.mail), textContent: cover.mail }));
  }
  byId('info-body').replaceChildren(...parts);
}

// items: [{ label, detail, open, remove? }]
function fillList(list, items, removeLabel) {
  list.replaceChildren(...items.map(({ label, detail, open, remove }) => {
    const go = make('button', { type: 'button', className: 'go' },
      make('span', { className: 'title', textContent: label }),
      make('span', { className: 'detail', textContent: detail }));
    go.addEventListener('click', open);
    const item = make('li', {}, go);
    if (remove) {
      const drop = make('button', { type: 'button', className: 'remove', textContent: '\u2715' });
      drop.setAttribute('aria-label', removeLabel);
      drop.addEventListener('click', remove);
      item.append(drop);
    }
    return item;
  }));
}

export function fillBookmarks(items, texts) {
  byId('bookmarks-title').textContent = texts.bookmarks;
  fillList(byId('bookmark-list'), items, texts.delbookmark);
}

export function fillSearchResults(items) {
  fillList(byId('search-results'), items, '');
}
