// The reader: reads the magazine's documents, shows the cover or the first page, and ties the
// page view, the screens over it and the ways of turning together.
import { assetUrl, loadMagazine, loadSearchTexts } from './reader_documents.js';
import { PageView } from './reader_pageview.js';
import { Screens } from './reader_screens.js';
import { listenForTurns } from './reader_input.js';
import { Thumbnails } from './reader_thumbs.js';
import { Sounds } from './reader_sounds.js';
import { Bookmarks } from './reader_bookmarks.js';
import { SearchIndex } from './reader_search.js';
import * as panels from './reader_panels.js';
import { byId } from './reader_dom.js';

const app = byId('app');
const infoScreens = ['author', 'blog', 'contact'];

class Reader {
  constructor(magazine) {
    this.magazine = magazine;
    this.cover = magazine.cover;
    this.texts = magazine.cover.texts;
    this.pages = magazine.pages;
    this.sounds = new Sounds(byId('page-music'));
    this.bookmarks = new Bookmarks(this.pages.length);
    this.search = null;
    this.answer = null;
    this.view = new PageView({
      stage: byId('stage'),
      loading: byId('loading'),
      pages: this.pages,
      texts: this.texts,
      actions: {
        goToPage: (position) => this.goToPage(position),
        notify: panels.notify,
        shown: (position) => this.shown(position),
      },
    });
    this.thumbs = new Thumbnails(byId('thumbs'), this.pages, magazine.rightToLeft, (p) => this.turnTo(p));
    this.screens = new Screens((state) => this.showScreen(state));
  }

  start() {
    document.title = this.magazine.name;
    document.documentElement.dir = 'ltr';
    app.classList.toggle('right-to-left', this.magazine.rightToLeft);
    this.label();
    this.wire();
    this.screens.start(this.cover.addCover ? 'cover' : 'reader');
  }

  // Texts of the fixed controls.
  label() {
    const { texts } = this;
    byId('start').textContent = texts.start;
    byId('add-bookmark').textContent = texts.bookmark;
    byId('dialog-ok').textContent = texts.ok;
    byId('dialog-cancel').textContent = texts.cancel;
    for (const button of document.querySelectorAll('.return')) button.textContent = texts.return;
    byId('open-menu').setAttribute('aria-label', texts.cover);
    byId('cover-menu').setAttribute('aria-label', texts.cover);
    const picture = assetUrl(this.cover.coverImage);
    if (picture && this.cover.addCover) byId('cover-picture').src = picture;
  }

  wire() {
    const rtl = this.magazine.rightToLeft;
    const forward = () => this.step(1);
    const backward = () => this.step(-1);
    listenForTurns(byId('stage'), {
      left: rtl ? forward : backward,
      right: rtl ? backward : forward,
      forward,
      backward,
      middle: () => this.toggleBars(),
      active: () => this.screens.state.screen === 'reader',
    });
    byId('start').addEventListener('click', () => this.screens.open('reader'));
    byId('open-menu').addEventListener('click', () => this.screens.open('menu'));
    byId('cover-menu').addEventListener('click', () => this.screens.open('menu'));
    byId('open-search').addEventListener('click', () => this.screens.open('search'));
    byId('add-bookmark').addEventListener('click', () => this.addBookmark());
    byId('search-query').addEventListener('input', () => this.showResults());
    for (const button of document.querySelectorAll('.return')) {
      button.addEventListener('click', () => this.screens.close());
    }
    byId('dialog-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.settle(panels.dialogAnswer());
    });
    byId('dialog-cancel').addEventListener('click', () => this.settle(null));
    byId('menu').addEventListener('click', (event) => {
      if (event.target === byId('menu')) this.screens.close();
    });
  }

  showScreen(state) {
    app.dataset.screen = state.screen;
    app.dataset.base = state.base;
    if (state.screen !== 'dialog' && this.answer) {
      const answer = this.answer;
      this.answer = null;
      answer(null);
    }
    if (state.base === 'reader' && this.view.position < 0 && this.pages.length) this.turnTo(0);
    if (state.base === 'reader') this.sounds.playMusic(this.musicUrl());
    else this.sounds.stopMusic();
    if (state.screen === 'menu') this.fillMenu(state.base);
    if (infoScreens.includes(state.screen)) panels.fillInfo(state.screen, this.cover, this.texts);
    if (state.screen === 'bookmarks') this.fillBookmarks();
    if (state.screen === 'search') this.openSearch();
  }

  musicUrl() {
    const page = this.pages[this.view.position];
    return page ? assetUrl(page.audio) : null;
  }

  toggleBars() {
    const shown = app.classList.toggle('bars');
    byId('thumbs').hidden = !(shown && this.magazine.showThumbnails);
    if (shown) this.thumbs.mark(this.view.position);
  }

  step(delta) {
    const target = this.view.position + delta;
    if (target < 0) panels.notify(this.texts.firstpage);
    else if (target >= this.pages.length) panels.notify(this.texts.lastpage);
    else {
      this.sounds.flip();
      this.turnTo(target);
    }
  }

  turnTo(position) {
    if (position === this.view.position) return;
    byId('counter').textContent = `${position + 1} / ${this.pages.length}`;
    this.thumbs.mark(position);
    this.view.show(position);
  }

  shown(position) {
    this.sounds.playMusic(this.musicUrl());
    if (!this.search) this.loadSearch();
    app.dataset.shown = String(position);
  }

  // From a link, a result or a bookmark: the page, on the pages' screen.
  goToPage(position) {
    if (position < 0 || position >= this.pages.length) {
      panels.notify(this.texts.nonumber);
      return;
    }
    this.screens.toReader(() => this.turnTo(position));
  }

  // Asks in the dialog screen; the answer is the text typed (true without a field) or null.
  ask(text, input) {
    panels.prepareDialog(text, input);
    this.screens.open('dialog');
    const field = byId('dialog-input');
    if (input) field.focus();
    return new Promise((resolve) => { this.answer = resolve; });
  }

  settle(value) {
    const answer = this.answer;
    this.answer = null;
    this.screens.unwind(this.screens.state.depth - 1, () => answer && answer(value));
  }

  // Menu entries close the menu before they act.
  fillMenu(base) {
    const { texts, cover } = this;
    const after = (act) => () => this.screens.unwind(this.screens.state.depth - 1, act);
    const entries = [{ id: 'menu-home', label: texts.cover, act: after(() => this.home()) }];
    for (const kind of infoScreens) {
      const show = { author: cover.showAuthor, blog: cover.showBlog, contact: cover.showContact }[kind];
      if (show) entries.push({ id: `menu-${kind}`, label: texts[kind], act: after(() => this.screens.open(kind)) });
    }
    entries.push({ id: 'menu-bookmarks', label: texts.bookmarks, act: after(() => this.screens.open('bookmarks')) });
    entries.push({ id: 'menu-goto', label: texts.inputnumber, act: after(() => this.askPage()) });
    if (base === 'reader') {
      entries.push({ id: 'menu-addbookmark', label: texts.addbookmark, act: after(() => this.addBookmark()) });
      if (cover.flipSound) {
        entries.push({ id: 'menu-flip', label: texts.flipSound, pressed: this.sounds.flipOn,
          act: () => this.keep(() => this.sounds.setFlip(!this.sounds.flipOn)) });
      }
      if (this.pages.some((p) => p.audio)) {
        entries.push({ id: 'menu-music', label: texts.pageMusic, pressed: this.sounds.musicOn,
          act: () => this.keep(() => this.sounds.setMusic(!this.sounds.musicOn, this.musicUrl())) });
      }
    }
    panels.fillMenu(entries);
  }

  // Runs a change that the phone must keep, and says so when it cannot.
  keep(change) {
    try {
      change();
    } catch (e) {
      panels.notify(this.texts.nosdcard);
    }
    if (this.screens.state.screen === 'menu') this.fillMenu(this.screens.state.base);
  }

  home() {
    this.screens.unwind(0, () => {
      if (!this.cover.addCover) this.turnTo(0);
    });
  }

  async askPage() {
    const answer = await this.ask(this.texts.inputnumber, { type: 'number' });
    if (answer === null) return;
    const number = /^\s*\d+\s*$/.test(answer) ? parseInt(answer, 10) : 0;
    this.goToPage(number - 1);
  }

  async addBookmark() {
    const position = this.view.position;
    if (position < 0) return;
    const title = await this.ask(this.texts.needtitle, { value: `${this.texts.bookmark} ${position + 1}` });
    if (title === null) return;
    this.keep(() => this.bookmarks.add(position, title.trim() || `${position + 1}`));
  }

  fillBookmarks() {
    panels.fillBookmarks(this.bookmarks.list.map((bookmark, index) => ({
      label: bookmark.title,
      detail: String(bookmark.position + 1),
      open: () => this.goToPage(bookmark.position),
      remove: () => this.removeBookmark(index),
    })), this.texts);
  }

  async removeBookmark(index) {
    if (await this.ask(this.texts.delbookmark) === null) return;
    this.keep(() => this.bookmarks.remove(index));
    this.fillBookmarks();
  }

  loadSearch() {
    this.search = loadSearchTexts().then((entries) => {
      this.view.setDescriptions(entries);
      return new SearchIndex(entries);
    });
  }

  openSearch() {
    if (!this.search) this.loadSearch();
    byId('search-query').focus();
    this.showResults();
  }

  async showResults() {
    const query = byId('search-query').value;
    const index = await this.search;
    if (query !== byId('search-query').value) return;
    panels.fillSearchResults(index.find(query).map((result) => ({
      label: String(result.position + 1),
      detail: result.snippet,
      open: () => this.goToPage(result.position),
    })));
  }
}

loadMagazine().then((magazine) => new Reader(magazine).start());
