// The reader's screens as the browser's history: each screen opened is one step, so the back key
// (which the app turns into "go back" while there is a step to go back to) closes screens one by
// one and leaves the app only from the first. The bottom screen is the cover or, without a cover,
// the pages; "reader" is the pages, the others lie over one of those two.
export class Screens {
  // show(state) draws a state: { screen, base, depth }.
  constructor(show) {
    this.showState = show;
    this.stack = [];
    this.pending = null;
    window.addEventListener('popstate', (event) => this.arrive(event.state));
  }

  get state() {
    return this.stack[this.stack.length - 1];
  }

  start(screen) {
    const state = { screen, base: screen, depth: 0 };
    history.replaceState(state, '');
    this.arrive(state);
  }

  open(screen) {
    const top = this.state;
    const base = screen === 'reader' ? 'reader' : top.base;
    const state = { screen, base, depth: top.depth + 1 };
    history.pushState(state, '');
    this.arrive(state);
  }

  close() {
    if (this.state.depth > 0) history.back();
  }

  // Back to the step at depth, then then().
  unwind(depth, then = () => {}) {
    const steps = depth - this.state.depth;
    if (steps === 0) {
      then();
      return;
    }
    this.pending = then;
    history.go(steps);
  }

  // The pages, taking the way back to them when they lie below, else opening them.
  toReader(then = () => {}) {
    const below = this.stack.map((s) => s.screen).lastIndexOf('reader');
    if (below >= 0) this.unwind(below, then);
    else this.unwind(0, () => { this.open('reader'); then(); });
  }

  arrive(state) {
    if (!state) return;
    this.stack.length = state.depth;
    this.stack.push(state);
    this.showState(state);
    const pending = this.pending;
    this.pending = null;
    if (pending) pending();
  }
}
