// Bookmarks: a title and a page position each, kept on the phone in the order they were added.
import { readStored, writeStored } from './reader_store.js';

export class Bookmarks {
  constructor(pageCount) {
    const stored = readStored('bookmarks', []);
    this.list = Array.isArray(stored)
      ? stored.filter((b) => b && Number.isInteger(b.position) && b.position >= 0 && b.position < pageCount)
      : [];
  }

  // Both throw when the bookmarks cannot be kept; the list is then as it was.
  add(position, title) {
    const next = [...this.list, { position, title }];
    writeStored('bookmarks', next);
    this.list = next;
  }

  remove(index) {
    const next = this.list.filter((_, i) => i !== index);
    writeStored('bookmarks', next);
    this.list = next;
  }
}
