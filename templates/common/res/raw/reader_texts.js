// The 28 texts the reader shows: the magazine's own translation where it gave one, else English.
const english = {
  start: 'Start',
  ok: 'Ok',
  cancel: 'Cancel',
  return: 'Return',
  cover: 'Home',
  author: 'Author',
  blog: 'Blog',
  contact: 'Contact',
  website: 'Website',
  description: 'Description',
  bookmark: 'Bookmark',
  addbookmark: 'Add bookmark',
  firstpage: 'This is the first page.',
  lastpage: 'This is the last page.',
  bitmapoom: 'Bitmap size exceeds VM budget,you can close other application or reboot to free memory.',
  nextnotready: 'Next page is not ready, please wait, soon to complete!',
  error: 'Error',
  inputnumber: 'Input page number',
  nosdcard: 'Your SD card is not exists or can not be writen.',
  nonumber: 'Page numbering does not exists.',
  delbookmark: 'Do you want to delete this bookmark?',
  needtitle: 'Input title',
  flipSound: 'Flip sound',
  pageMusic: 'Page music',
  leftWallpaper: 'Set left page as wallpaper',
  rightWallpaper: 'Set right page as wallpaper',
  setWallpaper: 'Do you want to set this page as wallpaper?',
  bookmarks: 'Bookmarks',
};

export const textNames = Object.keys(english);

// own: the texts of cover.xml by element name; blank ones count as not translated.
export function resolveTexts(own) {
  const texts = {};
  for (const name of textNames) {
    const value = own[name];
    texts[name] = value && value.trim() ? value : english[name];
  }
  return texts;
}
