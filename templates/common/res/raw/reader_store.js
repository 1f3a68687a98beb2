// What the reader keeps on the phone between runs (bookmarks, the sound switches), in the page's
// local storage. Writing throws when the storage cannot be used.
const prefix = 'pagelark.';

export function readStored(name, fallback) {
  try {
    const value = localStorage.getItem(prefix + name);
    return value === null ? fallback : JSON.parse(value);
  } catch (e) {
    return fallback;
  }
}

export function writeStored(name, value) {
  localStorage.setItem(prefix + name, JSON.stringify(value));
}
