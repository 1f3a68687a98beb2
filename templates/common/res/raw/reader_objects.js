// The objects of a page, each placed by its fractions of the page box (so it follows the box at
// any size) with its opacity. Texts are real text, drawn as the editor draws them: the font size
// in points on the page picture's pixels, wrapped at words, cut at the box.
import { assetUrl } from './reader_documents.js';
import { make } from './reader_dom.js';

const fontFamilies = [
  '"Droid Serif", "Noto Serif", "DejaVu Serif", serif',
  '"Droid Sans", "Noto Sans", "DejaVu Sans", sans-serif',
  '"Droid Sans Mono", "Noto Sans Mono", "DejaVu Sans Mono", monospace',
];

const mediaExtension = /\.(mp4|m4v|webm|3gp|ogv|mkv|mp3|ogg|oga|wav|m4a|aac|amr|flac)(\?|#|$)/i;

function place(node, object) {
  node.classList.add('object');
  node.dataset.kind = String(object.kind);
  Object.assign(node.style, {
    left: `${object.left * 100}%`,
    top: `${object.top * 100}%`,
    width: `${object.width * 100}%`,
    height: `${object.height * 100}%`,
    opacity: String(object.opacity),
  });
  return node;
}

// A link to the web: the WebView hands it to the system's browser, mail or phone app.
function webLink(address, className) {
  return make('a', { className, href: address.trim() });
}

// A tap that turns to a page (0-based); -1, or text that is no number, does nothing.
function pageLink(target, className, actions) {
  const button = make('button', { className, type: 'button' });
  const page = /^\s*-?\d+\s*$/.test(target) ? parseInt(target, 10) : -1;
  button.dataset.page = String(page);
  button.setAttribute('aria-label', page >= 0 ? `${page + 1}` : '');
  button.addEventListener('click', () => {
    if (page >= 0) actions.goToPage(page);
  });
  return button;
}

function link(object, actions) {
  if (object.web) {
    const anchor = webLink(object.text, 'link');
    anchor.setAttribute('aria-label', object.text.trim());
    return anchor;
  }
  return pageLink(object.text, 'link', actions);
}

function text(object) {
  const box = make('div', { className: 'text', textContent: object.text });
  Object.assign(box.style, {
    fontFamily: fontFamilies[object.font] || '',
    color: object.color,
    background: object.background || 'transparent',
    fontWeight: object.bold ? 'bold' : 'normal',
    fontStyle: object.italic ? 'italic' : 'normal',
    textDecoration: object.underline ? 'underline' : 'none',
  });
  box.style.setProperty('--points', String(object.size));
  return box;
}

function picture(object, actions) {
  let holder;
  if (object.click === 0) holder = pageLink(object.text, 'picture', actions);
  else if (object.click === 1) holder = webLink(object.text, 'picture');
  else holder = make('div', { className: 'picture' });
  const source = assetUrl(object.source);
  if (source) holder.append(make('img', { src: source, alt: '', draggable: false }));
  return holder;
}

// A tap on the box plays or pauses; a bar along its bottom shows how far the sound has played.
// A sound from the web that cannot be played here opens outside instead.
function sound(object) {
  const address = object.web ? object.text.trim() : assetUrl(object.text);
  const box = make('div', { className: 'sound' });
  const button = make('button', { className: 'play', type: 'button', textContent: '\u25B6' });
  const bar = make('div', { className: 'progress' });
  box.append(button, bar);
  if (!address) {
    button.disabled = true;
    return box;
  }
  const audio = make('audio', { preload: 'none', src: address });
  box.append(audio);
  button.addEventListener('click', () => {
    if (audio.paused) audio.play().catch(() => {});
    else audio.pause();
  });
  audio.addEventListener('play', () => { button.textContent = '\u275A\u275A'; });
  audio.addEventListener('pause', () => { button.textContent = '\u25B6'; });
  audio.addEventListener('timeupdate', () => {
    bar.style.width = audio.duration ? `${(audio.currentTime / audio.duration) * 100}%` : '0';
  });
  if (object.web) {
    audio.addEventListener('error', () => box.replaceWith(place(webLink(address, 'sound'), object)));
  }
  return box;
}

function video(object) {
  const poster = assetUrl(object.preview);
  const address = object.web ? object.text.trim() : assetUrl(object.text);
  // A web page that shows a video (not a video file) can only be watched outside.
  if (object.web && !mediaExtension.test(address)) {
    const anchor = webLink(address, 'video outside');
    if (poster) anchor.append(make('img', { src: poster, alt: '', draggable: false }));
    anchor.append(make('span', { className: 'play', textContent: '\u25B6' }));
    return anchor;
  }
  const player = make('video', { className: 'video', controls: true, preload: 'none', playsInline: true });
  if (poster) player.poster = poster;
  if (address) player.src = address;
  return player;
}

function gif(object) {
  const source = assetUrl(object.text);
  return source
    ? make('img', { className: 'gif', src: source, alt: '', draggable: false })
    : make('div', { className: 'gif' });
}

const builders = [link, text, picture, sound, video, gif];

// The page's objects as elements to put into its box; kinds the reader does not know are left out.
export function buildObjects(objects, actions) {
  return objects
    .filter((object) => builders[object.kind])
    .map((object) => place(builders[object.kind](object, actions), object));
}
