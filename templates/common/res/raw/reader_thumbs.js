// The strip of page thumbnails along the bottom, made the first time it is shown. Without a
// thumbnail of its own a page shows the app's thumbnail icon; pictures load as they scroll in.
import { assetUrl } from './reader_documents.js';
import { make } from './reader_dom.js';

const defaultThumbnail = '/res/drawable/thumbnail.png';

export class Thumbnails {
  constructor(strip, pages, rightToLeft, goToPage) {
    Object.assign(this, { strip, pages, goToPage });
    strip.dir = rightToLeft ? 'rtl' : 'ltr';
    this.buttons = null;
  }

  fill() {
    this.buttons = this.pages.map((page, position) => {
      const image = make('img', { loading: 'lazy', alt: '', src: assetUrl(page.thumbnail) || defaultThumbnail });
      const number = make('span', { textContent: String(position + 1) });
      const button = make('button', { type: 'button', className: 'thumb' }, image, number);
      button.dataset.page = String(position);
      button.addEventListener('click', () => this.goToPage(position));
      return button;
    });
    this.strip.append(...this.buttons);
  }

  mark(position) {
    if (!this.buttons) {
      if (this.strip.hidden) return;
      this.fill();
    }
    for (const button of this.strip.querySelectorAll('[aria-current]')) button.removeAttribute('aria-current');
    const button = this.buttons[position];
    if (button) {
      button.setAttribute('aria-current', 'page');
      button.scrollIntoView({ block: 'nearest', inline: 'center' });
    }
  }
}
