// The documents the build writes into assets/: images.xml (pages and their objects), cover.xml
// (cover, information pages, texts, custom properties) and search.xml (the pages' search texts),
// read once into plain values.
import { resolveTexts, textNames } from './reader_texts.js';

export const assetBase = '/assets/';

// The address of a file the build copied into assets/, or null: a name that is empty or still a
// path (the build keeps an object's text when its file was missing) names nothing in the app.
export function assetUrl(name) {
  if (!name || /[\/\\:]/.test(name)) return null;
  return assetBase + encodeURIComponent(name);
}

async function fetchXml(name) {
  let response;
  try {
    response = await fetch(assetBase + name);
  } catch (e) {
    return null;
  }
  if (!response.ok) return null;
  const doc = new DOMParser().parseFromString(await response.text(), 'text/xml');
  return doc.getElementsByTagName('parsererror').length ? null : doc;
}

function childText(parent, name) {
  for (let node = parent && parent.firstElementChild; node; node = node.nextElementSibling) {
    if (node.tagName === name) return node.textContent;
  }
  return '';
}

const number = (value, fallback = 0) => {
  const parsed = parseFloat(value);
  return Number.isFinite(parsed) ? parsed : fallback;
};

// Android ARGB, a signed 32-bit decimal, as a CSS colour.
export function cssColor(argb) {
  const value = number(argb) >>> 0;
  const alpha = ((value >>> 24) & 255) / 255;
  return `rgba(${(value >>> 16) & 255}, ${(value >>> 8) & 255}, ${value & 255}, ${alpha})`;
}

function readObject(element) {
  const attr = (name) => element.getAttribute(name) || '';
  const object = {
    kind: number(attr('embeddedType'), -1),
    left: number(attr('left')),
    top: number(attr('top')),
    width: number(attr('width')),
    height: number(attr('height')),
    opacity: Math.max(0, Math.min(100, number(attr('transparency'), 100))) / 100,
    text: element.textContent,
  };
  switch (object.kind) {
    case 0:
      object.web = attr('linkType') === '1';
      break;
    case 1:
      object.font = number(attr('fontType'));
      object.size = number(attr('fontSize'), 12);
      object.color = cssColor(attr('fontColor'));
      object.bold = attr('bold') === 'True';
      object.italic = attr('italic') === 'True';
      object.underline = attr('underline') === 'True';
      object.background = attr('fillBackground') === 'True' ? cssColor(attr('backgroundColor')) : null;
      break;
    case 2:
      object.source = attr('imageSource');
      object.click = number(attr('clickType'), 255);
      break;
    case 3:
    case 4:
      object.web = attr('resourceType') === '1';
      object.preview = attr('previewImage');
      break;
  }
  return object;
}

// One page of images.xml; its objects are read when the page is first shown.
class Page {
  constructor(element, position) {
    this.position = position;
    this.element = element;
    this.pdf = element.getAttribute('imageType') === '1';
    this.pdfIndex = number(element.getAttribute('imageIndex'));
    this.source = element.getAttribute('imageSource') || '';
    this.thumbnail = element.getAttribute('thumbnailSource') || '';
    this.audio = element.getAttribute('imageAudio') || '';
    this.cachedObjects = null;
  }

  get objects() {
    if (!this.cachedObjects) {
      const list = this.element.getElementsByTagName('embedded');
      this.cachedObjects = Array.from(list, readObject);
    }
    return this.cachedObjects;
  }
}

function readImages(doc) {
  const root = doc ? doc.documentElement : null;
  const attr = (name) => (root && root.getAttribute(name)) || '';
  const pages = root ? Array.from(root.getElementsByTagName('image'), (e, i) => new Page(e, i)) : [];
  return {
    name: attr('ApplicationName'),
    showThumbnails: attr('showThumbnail') === 'true',
    rightToLeft: attr('textDirection') === '1',
    pages,
  };
}

function readCover(doc) {
  const root = doc ? doc.documentElement : null;
  const flag = (name) => childText(root, name).trim() === 'true';
  const international = root && root.getElementsByTagName('international')[0];
  const own = {};
  for (const name of textNames) own[name] = childText(international, name);
  const custom = root ? Array.from(root.querySelectorAll('custom > property'), (p) => ({
    key: p.getAttribute('key') || '',
    value: p.getAttribute('value') || '',
  })) : [];
  return {
    addCover: flag('addCover'),
    showAuthor: flag('showAuthor'),
    showBlog: flag('showBlog'),
    showContact: flag('showContact'),
    coverImage: childText(root, 'coverImage').trim(),
    flipSound: flag('needAudio'),
    texts: resolveTexts(own),
    author: childText(root, 'author'),
    website: childText(root, 'website').trim(),
    description: childText(root, 'description'),
    custom,
    blog: childText(root, 'blogurl').trim(),
    mail: childText(root, 'contactemail').trim(),
  };
}

// search.xml: per page position its searchable texts, or an empty list without the document.
export async function loadSearchTexts() {
  const doc = await fetchXml('search.xml');
  const root = doc && doc.documentElement;
  if (!root || root.getAttribute('version') !== '1') return [];
  return Array.from(root.getElementsByTagName('page'), (page) => ({
    position: number(page.getAttribute('index'), -1),
    keywords: childText(page, 'keywords'),
    text: childText(page, 'text'),
  }));
}

export async function loadMagazine() {
  const [images, cover] = await Promise.all([fetchXml('images.xml'), fetchXml('cover.xml')]);
  return { ...readImages(images), cover: readCover(cover) };
}
