// The built packages themselves: what Android reads from them (aapt), the app code in classes.dex
// (dexdump), the signature (apksigner), and the reader's files inside.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, it } from 'node:test';
import { run as runTool } from './fixtures.mjs';
import { magazine } from './harness.mjs';

const run = (program, ...args) => runTool(program, args, { maxBuffer: 64 << 20 });

const appClasses = ['AppFiles', 'AssetXml', 'BackCallback', 'Banner', 'ReaderActivity', 'ReaderClient', 'SystemBars']
  .map((name) => `Lcom/vendrix/pagelark/reader/${name};`);

describe('packages', () => {
  for (const name of ['full', 'rtl']) {
    const fixture = magazine(name);

    it(`${name}: aapt reads the launcher activity and apksigner accepts the signature`, () => {
      const badging = run('aapt', 'dump', 'badging', fixture.apk);
      assert.match(badging, /launchable-activity: name='com\.vendrix\.pagelark\.reader\.ReaderActivity'/);
      assert.match(badging, new RegExp(`application-label:'${fixture.name}'`));
      assert.equal(/uses-permission: name='android.permission.INTERNET'/.test(badging), fixture.bookType === 1);
      run('apksigner', 'verify', fixture.apk);
    });

    it(`${name}: the app code serves its own files and hands other addresses to the system`, () => {
      const dump = run('dexdump', '-d', path.join(fixture.app, 'classes.dex'));
      const classes = [...dump.matchAll(/Class descriptor\s+: '([^']+)'/g)].map((m) => m[1]).sort();
      assert.deepEqual(classes, appClasses);
      for (const used of [
        'Landroid/webkit/WebView;.loadUrl:(Ljava/lang/String;)V',
        'Landroid/content/Intent;.<init>:(Ljava/lang/String;Landroid/net/Uri;)V',
        'Landroid/window/OnBackInvokedDispatcher;.registerOnBackInvokedCallback:',
        'Landroid/view/View;.setOnApplyWindowInsetsListener:',
      ]) {
        assert.ok(dump.includes(used), `the code calls ${used}`);
      }
      assert.match(dump, /name\s+: 'shouldInterceptRequest'/);
      assert.match(dump, /name\s+: 'shouldOverrideUrlLoading'/);
      assert.match(dump, /"https:\/\/appassets\.androidplatform\.net\/res\/raw\/reader\.html"/);
      for (const gone of ['setAllowFileAccessFromFileURLs', 'setAllowUniversalAccessFromFileURLs', 'file:///android_asset']) {
        assert.ok(!dump.includes(gone), `no ${gone}`);
      }
    });

    it(`${name}: the package holds the reader and pdf.js under res/raw`, () => {
      const entries = run('aapt', 'list', fixture.apk).split('\n');
      for (const file of ['res/raw/reader.html', 'res/raw/reader_main.js', 'res/raw/reader_style.css',
        'res/raw/pdfjs.mjs', 'res/raw/pdfjs_worker.mjs', 'res/drawable/load.png', 'assets/images.xml']) {
        assert.ok(entries.includes(file), file);
      }
    });
  }
});
