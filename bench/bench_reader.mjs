// The reader on a 500-page magazine, in headless Chromium as the reader tests run it: time to
// the first page, time of a page turn (to the next page drawn), and memory after 100 turns.
// The magazine is built with pagelark-cli from the build tree given (default: build).
//
//   node bench/bench_reader.mjs [BUILD_DIR]
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildApp, cliEnvironment, picture, run } from '../tests/reader/fixtures.mjs';
import { launchBrowser, openReader } from '../tests/reader/appserver.mjs';

const pageCount = 500;
const turns = 100;
const build = path.resolve(process.argv[2] || 'build');
const cli = path.join(build, 'bin', 'pagelark-cli');
const work = path.join(tmpdir(), 'pagelark-bench-reader');

function buildMagazine() {
  rmSync(work, { recursive: true, force: true });
  const pages = path.join(work, 'pages');
  mkdirSync(pages, { recursive: true });
  // A few different pictures, repeated: each page is a file of its own, as in a real magazine.
  const colours = ['#aa3333', '#33aa33', '#3333aa', '#aaaa33', '#33aaaa'];
  const samples = colours.map((colour, i) => {
    const file = path.join(work, `sample${i}.jpg`);
    picture(file, { width: 1200, height: 1600 }, colour, `Sample ${i}`);
    return file;
  });
  for (let i = 0; i < pageCount; i++) {
    copyFileSync(samples[i % samples.length], path.join(pages, `page${String(i + 1).padStart(3, '0')}.jpg`));
  }
  const env = cliEnvironment(path.join(work, 'home'));
  const project = path.join(work, 'magazine.xml');
  run(cli, ['add-pages', project, '--folder', pages], { env });
  // Straight to the pages, with a text object on every page.
  const text = '<embedded embeddedType="1" parent_width="1200" parent_height="1600" left="100" top="100" '
    + 'width="600" height="200" transparency="100" fontType="1" fontSize="24" fontColor="0" bold="False" '
    + 'italic="False" underline="False" fillBackground="True" backgroundColor="16777215"><![CDATA[Page text]]></embedded>';
  const xml = readFileSync(project, 'utf8')
    .replace('<addCover><![CDATA[True]]></addCover>', '<addCover><![CDATA[False]]></addCover>')
    .replaceAll('<embeddeds/>', `<embeddeds>${text}</embeddeds>`);
  writeFileSync(project, xml);
  const started = Date.now();
  const { app } = buildApp(cli, project, path.join(work, 'bench'), 0, env);
  console.log(`built a ${pageCount}-page magazine in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return app;
}

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

async function measure(app) {
  const browser = await launchBrowser();
  const reader = await openReader(browser, app);
  const { page } = reader;
  await page.waitForSelector('#app[data-shown="0"]');
  const first = await page.evaluate(() => performance.now());
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const metrics = async () => {
    await session.send('HeapProfiler.collectGarbage');
    const { metrics: list } = await session.send('Performance.getMetrics');
    return Object.fromEntries(list.map(({ name, value }) => [name, value]));
  };
  const before = await metrics();
  // Each turn: from the key to the next page on screen, one after another as a reader turns.
  const times = await page.evaluate(async (count) => {
    const app = document.getElementById('app');
    const result = [];
    for (let i = 0; i < count; i++) {
      const target = String(Number(app.dataset.shown) + 1);
      const started = performance.now();
      const shown = new Promise((resolve) => {
        const watch = new MutationObserver(() => {
          if (app.dataset.shown === target) { watch.disconnect(); resolve(); }
        });
        watch.observe(app, { attributes: true, attributeFilter: ['data-shown'] });
      });
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'PageDown', bubbles: true }));
      await shown;
      result.push(performance.now() - started);
      // A reader looks at a page a moment: the neighbours load meanwhile.
      await new Promise((resolve) => setTimeout(resolve, 60));
    }
    return result;
  }, turns);
  const after = await metrics();
  await browser.close();
  const mb = (bytes) => (bytes / 1048576).toFixed(1);
  console.log(`time to the first page: ${first.toFixed(0)} ms (from navigation, ${pageCount} pages)`);
  console.log(`page turn over ${turns} turns: median ${percentile(times, 0.5).toFixed(1)} ms, `
    + `95th percentile ${percentile(times, 0.95).toFixed(1)} ms, slowest ${Math.max(...times).toFixed(1)} ms`);
  console.log(`JS heap after the first page: ${mb(before.JSHeapUsedSize)} MB; after ${turns} turns: `
    + `${mb(after.JSHeapUsedSize)} MB`);
  console.log(`DOM nodes after the first page: ${before.Nodes}; after ${turns} turns: ${after.Nodes}`);
  if (reader.missing.length || reader.errors.length) {
    console.log(`problems: ${JSON.stringify({ missing: reader.missing, errors: reader.errors })}`);
  }
}

await measure(buildMagazine());
