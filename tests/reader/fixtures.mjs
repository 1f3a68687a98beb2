// Fixture magazines built by the real pipeline: pictures drawn by ImageMagick, a PDF written by
// Ghostscript, pages added with `pagelark-cli add-pages`, objects, texts and settings written into
// the project document, `pagelark-cli build` with a new keystore in a temporary HOME; then
// assets/ and res/ taken out of each APK. The description of each magazine (what the tests expect)
// is written beside its files as magazine.json.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

export const pageSize = { width: 600, height: 800 };

const englishOnly = {}; // a new magazine: all 28 texts empty

// The 22 texts a project document keeps, each set to a text of its own.
export const ownTexts = Object.fromEntries([
  'start', 'ok', 'cancel', 'return', 'cover', 'author', 'blog', 'contact', 'website', 'description',
  'bookmark', 'addbookmark', 'firstpage', 'lastpage', 'bitmapoom', 'nextnotready', 'error',
  'inputnumber', 'nosdcard', 'nonumber', 'delbookmark', 'needtitle',
].map((name) => [name, `«${name}» übersetzt`]));

export function run(program, args, options = {}) {
  return execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], ...options });
}

export const picture = (file, size, colour, label) => run('convert', [
  '-size', `${size.width}x${size.height}`, `xc:${colour}`, '-fill', 'white', '-pointsize', '48',
  '-gravity', 'center', '-annotate', '+0+0', label, file]);

// A mono WAV of a tone: a real sound the page music and sound objects can play.
function writeTone(file, seconds, frequency) {
  const rate = 8000;
  const count = Math.floor(rate * seconds);
  const data = Buffer.alloc(44 + count * 2);
  data.write('RIFF', 0); data.writeUInt32LE(36 + count * 2, 4); data.write('WAVEfmt ', 8);
  data.writeUInt32LE(16, 16); data.writeUInt16LE(1, 20); data.writeUInt16LE(1, 22);
  data.writeUInt32LE(rate, 24); data.writeUInt32LE(rate * 2, 28); data.writeUInt16LE(2, 32);
  data.writeUInt16LE(16, 34); data.write('data', 36); data.writeUInt32LE(count * 2, 40);
  for (let i = 0; i < count; i++) {
    data.writeInt16LE(Math.round(Math.sin((2 * Math.PI * frequency * i) / rate) * 8000), 44 + i * 2);
  }
  writeFileSync(file, data);
}

// Two PDF pages with text to search for, a link from the first to the second and a web link.
function writePdf(folder) {
  const ps = path.join(folder, 'doc.ps');
  writeFileSync(ps, `%!PS
<< /PageSize [450 600] >> setpagedevice
/Helvetica findfont 28 scalefont setfont
0.85 0.9 1 setrgbcolor 0 0 450 600 rectfill 0 0 0.5 setrgbcolor
60 480 moveto (Harbour lights) show
60 420 moveto (PDF page one) show
[ /Rect [40 100 200 160] /Border [0 0 0] /Page 2 /View [/XYZ null null null] /Subtype /Link /ANN pdfmark
[ /Rect [250 100 410 160] /Border [0 0 0] /Action << /Subtype /URI /URI (https://example.org/pdf-link) >> /Subtype /Link /ANN pdfmark
showpage
1 0.9 0.8 setrgbcolor 0 0 450 600 rectfill 0.5 0 0 setrgbcolor
60 480 moveto (Mountain railway) show
60 420 moveto (PDF page two) show
showpage
`);
  const pdf = path.join(folder, 'doc.pdf');
  run('gs', ['-q', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-sDEVICE=pdfwrite', `-sOutputFile=${pdf}`, ps]);
  return pdf;
}

const cdata = (text) => `<![CDATA[${text}]]>`;
const attributes = (map) => Object.entries(map).map(([k, v]) => `${k}="${v}"`).join(' ');

// An object of the project document on a page of pageSize, placed by fractions of the page.
function objectXml(object) {
  const { kind, box, opacity = 100, text = '', ...rest } = object;
  const common = {
    embeddedType: kind,
    parent_width: pageSize.width,
    parent_height: pageSize.height,
    left: box[0] * pageSize.width,
    top: box[1] * pageSize.height,
    width: box[2] * pageSize.width,
    height: box[3] * pageSize.height,
    transparency: opacity,
  };
  const inner = kind === 5 ? '<frames/>' : cdata(text);
  return `<embedded ${attributes({ ...common, ...rest })}>${inner}</embedded>`;
}

function setConfig(xml, name, value) {
  return xml.replace(new RegExp(`<${name}><!\\[CDATA\\[[^\\]]*\\]\\]></${name}>`), `<${name}>${cdata(value)}</${name}>`);
}

function coverXml(cover, texts) {
  const flag = (on) => (on ? 'True' : 'False');
  const international = Object.keys(ownTexts).map((n) => `<${n}>${cdata(texts[n] || '')}</${n}>`).join('');
  const custom = cover.custom.map((p) => `<property ${attributes(p)}/>`).join('');
  return `<cover><addCover>${cdata(flag(cover.addCover))}</addCover><showAuthor>${cdata(flag(cover.showAuthor))}</showAuthor>`
    + `<showBlog>${cdata(flag(cover.showBlog))}</showBlog><showContact>${cdata(flag(cover.showContact))}</showContact>`
    + `<coverImage>${cdata(cover.coverImage)}</coverImage><lockOrientation>${cdata('True')}</lockOrientation>`
    + `<orientationType>${cdata('0')}</orientationType><needAudio>${cdata(String(cover.flipSound))}</needAudio>`
    + `<international>${international}</international><author>${cdata(cover.author)}</author>`
    + `<website>${cdata(cover.website)}</website><description>${cdata(cover.description)}</description>`
    + `<custom>${custom}</custom><blogurl>${cdata(cover.blog)}</blogurl><contactemail>${cdata(cover.mail)}</contactemail></cover>`;
}

// Each page of the document gets its objects, audio and search text.
function setPages(xml, pages, files) {
  let index = 0;
  return xml.replace(/<image ([^>]*)><searchText><!\[CDATA\[\]\]><\/searchText><embeddeds\/><\/image>/g, (all, attrs) => {
    const page = pages[index++] || {};
    const audio = page.audio ? files[page.audio] : '';
    const objects = (page.objects || []).map((o) => objectXml(resolveFiles(o, files))).join('');
    return `<image ${attrs.replace(/imageAudio="[^"]*"/, `imageAudio="${audio}"`)}>`
      + `<searchText>${cdata(page.search || '')}</searchText><embeddeds>${objects}</embeddeds></image>`;
  });
}

// File names in an object's description stand for fixture files.
function resolveFiles(object, files) {
  const resolved = { ...object };
  for (const key of ['imageSource', 'previewImage', 'mergedImage', 'resourceFile']) {
    if (resolved[key] !== undefined) resolved[key] = files[resolved[key]] || resolved[key];
  }
  if (object.fileText) {
    resolved.text = files[object.fileText];
    delete resolved.fileText;
  }
  return resolved;
}

const magazines = {
  // Left to right, cover, information pages, every kind of object, page audio, PDF pages stored
  // whole, the translatable texts set, thumbnails from the pages.
  full: {
    name: 'Reader Test Full',
    bookType: 0,
    thumbnailMode: 0,
    textDirection: 0,
    texts: ownTexts,
    cover: {
      addCover: true, showAuthor: true, showBlog: true, showContact: true, flipSound: true,
      author: 'Ann Lee', website: 'www.example.com/ann',
      description: 'First line<br>Second line<br>Third & last',
      custom: [{ key: 'edition', value: 'spring' }, { key: 'pages', value: 'many' }],
      blog: 'https://blog.example.com/', mail: 'ann@example.com',
    },
    pictures: [['#aa2222', 'One'], ['#22aa22', 'Two'], ['#2222aa', 'Three'], ['#aaaa22', 'Four']],
    pages: [
      {
        audio: 'tone', search: 'Sunset beach photos',
        objects: [
          { kind: 0, box: [0.05, 0.05, 0.3, 0.1], linkType: 0, text: '2' },
          { kind: 0, box: [0.6, 0.05, 0.35, 0.1], linkType: 1, text: 'https://example.com/reader-test' },
          { kind: 0, box: [0.05, 0.17, 0.2, 0.05], linkType: 0, text: '-1' },
          { kind: 1, box: [0.1, 0.25, 0.5, 0.12], opacity: 80, fontType: 1, fontSize: 14, fontColor: 255,
            bold: 'True', italic: 'False', underline: 'False', fillBackground: 'True', backgroundColor: 65535,
            text: 'Hello reader, this text wraps inside its box' },
          { kind: 2, box: [0.65, 0.25, 0.3, 0.15], opacity: 60, imageSource: 'picture', clickType: 1,
            text: 'https://example.com/picture' },
          { kind: 2, box: [0.65, 0.42, 0.3, 0.1], imageSource: 'picture', clickType: 0, text: '3' },
          { kind: 3, box: [0.05, 0.45, 0.25, 0.06], resourceType: 0, fileText: 'tone' },
          { kind: 4, box: [0.05, 0.55, 0.45, 0.2], resourceType: 0, previewImage: 'preview', mergedImage: '',
            fileText: 'video' },
          { kind: 4, box: [0.55, 0.55, 0.4, 0.15], resourceType: 1, previewImage: 'preview', mergedImage: '',
            text: 'https://video.example.com/watch?v=1' },
          { kind: 5, box: [0.1, 0.8, 0.15, 0.1], opacity: 90, resourceFile: 'gif', interval: 100 },
        ],
      },
      {
        search: 'Mountain lake keywords',
        objects: [
          { kind: 1, box: [0.2, 0.3, 0.6, 0.2], fontType: 0, fontSize: 20, fontColor: 16711680,
            bold: 'False', italic: 'True', underline: 'True', fillBackground: 'False', backgroundColor: 16777215,
            text: 'Second page text' },
        ],
      },
      {}, {},
    ],
    pdfPages: 2,
  },
  // Right to left, no cover, no texts translated, the thumbnail icon for every page, the banner.
  rtl: {
    name: 'Reader Test RTL',
    bookType: 1,
    thumbnailMode: 1,
    textDirection: 1,
    texts: englishOnly,
    cover: {
      addCover: false, showAuthor: false, showBlog: false, showContact: false, flipSound: false,
      author: '', website: '', description: '', custom: [], blog: '', mail: '',
    },
    pictures: [['#884400', 'R1'], ['#008844', 'R2'], ['#440088', 'R3']],
    pages: [{ objects: [{ kind: 0, box: [0.1, 0.1, 0.3, 0.1], linkType: 0, text: '2' }] }, {}, {}],
    pdfPages: 0,
  },
};

// The environment a pagelark-cli run gets: its own HOME, so the user's files stay untouched.
export function cliEnvironment(home) {
  mkdirSync(home, { recursive: true });
  return { ...process.env, HOME: home, QT_QPA_PLATFORM: 'offscreen' };
}

// `pagelark-cli build` of the project into base.apk with a new keystore, and the package's
// files taken out into base/app/.
export function buildApp(cli, project, base, bookType, env) {
  const apk = `${base}.apk`;
  const keys = `${base}-keys`;
  rmSync(keys, { recursive: true, force: true });
  mkdirSync(keys);
  run(cli, ['build', project, '--out', apk, '--keystore', path.join(keys, 'Reader.key'),
    '--storepass', '907718', '--new-keystore', '--book-type', String(bookType),
    '--publish-id', bookType ? 'pub-reader-test' : ''], { env });
  const app = path.join(path.dirname(base), 'app');
  rmSync(app, { recursive: true, force: true });
  run('python3', ['-m', 'zipfile', '-e', apk, app]);
  return { apk, app };
}

function buildMagazine(name, plan, work, cli) {
  const folder = path.join(work, name);
  const env = cliEnvironment(path.join(folder, 'home'));
  const files = {
    picture: path.join(folder, 'picture.png'),
    preview: path.join(folder, 'preview.png'),
    gif: path.join(folder, 'anim.gif'),
    tone: path.join(folder, 'tone.wav'),
    video: path.join(folder, 'clip.webm'),
  };
  picture(files.picture, { width: 120, height: 80 }, '#00aaaa', 'P');
  picture(files.preview, { width: 160, height: 90 }, '#aa00aa', 'V');
  run('convert', ['-delay', '20', '-size', '40x40', 'xc:red', 'xc:blue', '-loop', '0', files.gif]);
  writeTone(files.tone, 1, 440);
  writeFileSync(files.video, Buffer.from('1a45dfa3', 'hex'));
  const pagesFiles = plan.pictures.map(([colour, label], i) => {
    const file = path.join(folder, `page${i + 1}.png`);
    picture(file, pageSize, colour, label);
    return file;
  });
  const project = path.join(folder, 'magazine.xml');
  const add = ['add-pages', project, '--images', ...pagesFiles];
  if (plan.pdfPages) add.push('--pdf', writePdf(folder), '--storage', '0');
  run(cli, add, { env });

  let xml = readFileSync(project, 'utf8');
  xml = setConfig(xml, 'ApplicationName', plan.name);
  xml = setConfig(xml, 'CreateThumbnail', String(plan.thumbnailMode));
  xml = setConfig(xml, 'textDirection', String(plan.textDirection));
  const coverImage = path.join(folder, 'cover.png');
  picture(coverImage, { width: 600, height: 800 }, '#333366', 'Cover');
  xml = xml.replace(/<cover>.*<\/cover>/s, coverXml({ ...plan.cover, coverImage }, plan.texts));
  xml = setPages(xml, plan.pages, files);
  writeFileSync(project, xml);

  const { apk, app } = buildApp(cli, project, path.join(folder, name), plan.bookType, env);
  writeFileSync(path.join(folder, 'magazine.json'), JSON.stringify({ ...plan, apk, app }, null, 2));
}

// Builds every fixture magazine into work/<name>/ with the pagelark-cli at cli.
export function buildFixtures(work, cli) {
  rmSync(work, { recursive: true, force: true });
  for (const [name, plan] of Object.entries(magazines)) buildMagazine(name, plan, work, cli);
}

export function readFixture(work, name) {
  return JSON.parse(readFileSync(path.join(work, name, 'magazine.json'), 'utf8'));
}

if (process.argv[1] === new URL(import.meta.url).pathname) {
  const [work, cli] = process.argv.slice(2);
  buildFixtures(path.resolve(work), path.resolve(cli));
}
