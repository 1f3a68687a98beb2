// The page on screen: fitted into the stage and centred, its objects over it. Pages load when
// they are needed; the neighbours of the page shown are loaded ahead, and only a few loaded pages
// are kept, so a magazine of any length costs the same.
import { assetUrl } from './reader_documents.js';
import { buildObjects } from './reader_objects.js';
import { drawPdfPage, loadPdfPage } from './reader_pdf.js';

const keptAround = 2;   // loaded pages kept on each side of the one shown
const slowLoad = 1000;  // ms before the reader says the page is still coming

function loadPicture(url) {
  const image = new Image();
  image.alt = '';
  image.draggable = false;
  image.className = 'page-picture';
  image.src = url;
  return image.decode().then(() => ({ width: image.naturalWidth, height: image.naturalHeight, image }));
}

export class PageView {
  // stage: the element the page fills; loading: the loading icon; actions: { goToPage, notify,
  // shown(position) }; texts: the reader's texts.
  constructor({ stage, loading, pages, actions, texts }) {
    Object.assign(this, { stage, loading, pages, actions, texts });
    this.position = -1;
    this.section = null;
    this.loaded = null;
    this.cache = new Map();
    this.descriptions = [];
    this.description = document.createElement('p');
    this.description.id = 'page-description';
    this.description.className = 'unseen';
    stage.append(this.description);
    new ResizeObserver(() => this.layout()).observe(stage);
  }

  load(position) {
    if (!this.cache.has(position)) {
      const page = this.pages[position];
      const url = assetUrl(page.source);
      const task = !url ? Promise.reject(new Error('no page file'))
        : page.pdf ? loadPdfPage(url, page.pdfIndex) : loadPicture(url);
      task.catch(() => this.cache.delete(position));
      this.cache.set(position, task);
    }
    return this.cache.get(position);
  }

  preload(position) {
    for (const [kept] of this.cache) {
      if (Math.abs(kept - position) > keptAround) this.cache.delete(kept);
    }
    for (const near of [position + 1, position - 1, position + 2]) {
      if (near >= 0 && near < this.pages.length) this.load(near).catch(() => {});
    }
  }

  // The search texts by page position, read out as each page's description.
  setDescriptions(list) {
    this.descriptions = list;
    this.describe();
  }

  describe() {
    const entry = this.descriptions.find((d) => d.position === this.position);
    this.description.textContent = entry ? [entry.keywords, entry.text].filter(Boolean).join(' ') : '';
  }

  async show(position) {
    this.leave();
    this.position = position;
    const page = this.pages[position];
    const section = document.createElement('section');
    section.className = 'page';
    section.dataset.position = String(position);
    section.setAttribute('aria-roledescription', 'page');
    section.setAttribute('aria-label', `${position + 1} / ${this.pages.length}`);
    section.setAttribute('aria-describedby', this.description.id);
    const layer = document.createElement('div');
    layer.className = 'objects';
    layer.append(...buildObjects(page.objects, this.actions));
    section.append(layer);
    section.hidden = true;
    this.section = section;
    this.stage.append(section);
    this.describe();

    this.loading.hidden = false;
    const slow = setTimeout(() => this.actions.notify(this.texts.nextnotready), slowLoad);
    let loaded;
    try {
      loaded = await this.load(position);
    } catch (error) {
      if (this.position === position) this.failed(page);
      return;
    } finally {
      clearTimeout(slow);
    }
    if (this.position !== position) return;
    this.loaded = loaded;
    const picture = page.pdf ? document.createElement('canvas') : loaded.image;
    picture.classList.add('page-picture');
    section.prepend(picture);
    section.hidden = false;
    this.loading.hidden = true;
    this.layout();
    this.preload(position);
    this.actions.shown(position);
  }

  failed(page) {
    this.loading.hidden = true;
    const why = page.pdf ? this.texts.error : `${this.texts.error}: ${this.texts.bitmapoom}`;
    this.actions.notify(why);
    this.actions.shown(this.position);
  }

  // Media of the page that goes away stop with it.
  leave() {
    if (!this.section) return;
    for (const media of this.section.querySelectorAll('audio, video')) media.pause();
    this.section.remove();
    this.section = null;
    this.loaded = null;
  }

  layout() {
    const { section, loaded } = this;
    if (!section || !loaded) return;
    const width = this.stage.clientWidth;
    const height = this.stage.clientHeight;
    const scale = Math.min(width / loaded.width, height / loaded.height);
    const boxWidth = loaded.width * scale;
    const boxHeight = loaded.height * scale;
    Object.assign(section.style, {
      left: `${(width - boxWidth) / 2}px`,
      top: `${(height - boxHeight) / 2}px`,
      width: `${boxWidth}px`,
      height: `${boxHeight}px`,
    });
    section.style.setProperty('--scale', String(scale));
    const canvas = section.querySelector('canvas.page-picture');
    if (canvas && canvas.drawnWidth !== boxWidth) {
      canvas.drawnWidth = boxWidth;
      drawPdfPage(canvas, loaded, boxWidth).catch(() => this.actions.notify(this.texts.error));
    }
  }
}
