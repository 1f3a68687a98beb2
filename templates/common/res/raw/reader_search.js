// Search over the pages' search texts (the author's keywords and a PDF page's text): every word
// of the query must occur in the page, compared without letter case or accents.
const fold = (text) => text.normalize('NFKD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
const snippetRadius = 40;

export class SearchIndex {
  constructor(entries) {
    this.entries = entries
      .filter((e) => e.position >= 0)
      .map((e) => {
        const whole = [e.keywords, e.text].filter(Boolean).join(' \u2014 ');
        return { position: e.position, whole, folded: fold(whole) };
      });
  }

  // The matching pages in page order, each with the text around the first word found.
  find(query) {
    const words = fold(query).split(/\s+/).filter(Boolean);
    if (!words.length) return [];
    return this.entries
      .filter((e) => words.every((w) => e.folded.includes(w)))
      .map((e) => {
        const at = e.folded.indexOf(words[0]);
        const from = Math.max(0, at - snippetRadius);
        const to = Math.min(e.whole.length, at + words[0].length + snippetRadius);
        const snippet = (from > 0 ? '\u2026' : '') + e.whole.slice(from, to) + (to < e.whole.length ? '\u2026' : '');
        return { position: e.position, snippet };
      })
      .sort((a, b) => a.position - b.position);
  }
}
