// Turning by hand: a swipe, a tap on the outer thirds of the page area, the arrow and page keys.
// Directions are physical here (towards the left or right); the caller mirrors them for
// right-to-left magazines. Taps on an object of the page are the object's own.
const swipeDistance = 40;

export function listenForTurns(stage, { left, right, forward, backward, middle, active }) {
  let start = null;
  let swiped = false;

  stage.addEventListener('pointerdown', (event) => {
    swiped = false;
    start = event.isPrimary ? { x: event.clientX, y: event.clientY } : null;
  });
  stage.addEventListener('pointerup', (event) => {
    if (!start || !active()) return;
    const dx = event.clientX - start.x;
    const dy = event.clientY - start.y;
    start = null;
    if (Math.abs(dx) > swipeDistance && Math.abs(dx) > Math.abs(dy)) {
      swiped = true;
      // A finger moving left brings the page on the right.
      if (dx < 0) right(); else left();
    }
  });
  stage.addEventListener('pointercancel', () => { start = null; });
  stage.addEventListener('click', (event) => {
    if (swiped || !active() || event.target.closest('.object')) return;
    const box = stage.getBoundingClientRect();
    const x = event.clientX - box.left;
    if (x < box.width / 3) left();
    else if (x > (box.width * 2) / 3) right();
    else middle();
  });
  document.addEventListener('keydown', (event) => {
    const typing = event.target instanceof Element && event.target.closest('input, textarea, video, audio');
    if (!active() || typing) return;
    const act = { ArrowLeft: left, ArrowRight: right, PageDown: forward, PageUp: backward }[event.key];
    if (act) {
      event.preventDefault();
      act();
    }
  });
}
