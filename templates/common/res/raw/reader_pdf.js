// Pages shown from a PDF stored whole, drawn with pdf.js, which is loaded the first time such a
// page is shown. Sizes are in CSS pixels at 96 dpi, the resolution the editor shows such pages at,
// so that objects and text sizes match the page the author placed them on.
const library = '/res/raw/pdfjs.mjs';
const worker = '/res/raw/pdfjs_worker.mjs';
const cssPixelsPerPoint = 96 / 72;

let pdfjs = null;
const documents = new Map();

async function loadLibrary() {
  if (!pdfjs) {
    pdfjs = import(library).then((module) => {
      module.GlobalWorkerOptions.workerSrc = worker;
      return module;
    });
  }
  return pdfjs;
}

function open(url) {
  if (!documents.has(url)) {
    const task = loadLibrary().then((module) =>
      module.getDocument({ url, isEvalSupported: false, disableAutoFetch: true }).promise);
    task.catch(() => documents.delete(url));
    documents.set(url, task);
  }
  return documents.get(url);
}

// The page (0-based) of the PDF at url, with its size in CSS pixels.
export async function loadPdfPage(url, index) {
  const doc = await open(url);
  const page = await doc.getPage(index + 1);
  const viewport = page.getViewport({ scale: cssPixelsPerPoint });
  return { page, width: viewport.width, height: viewport.height };
}

// Draws the page into the canvas at the box's size and the screen's pixel density; a drawing
// still under way in that canvas is given up.
export async function drawPdfPage(canvas, loaded, boxWidth) {
  if (canvas.drawing) canvas.drawing.cancel();
  const density = window.devicePixelRatio || 1;
  const viewport = loaded.page.getViewport({ scale: (boxWidth / loaded.width) * cssPixelsPerPoint * density });
  canvas.width = Math.max(1, Math.round(viewport.width));
  canvas.height = Math.max(1, Math.round(viewport.height));
  const task = loaded.page.render({ canvasContext: canvas.getContext('2d'), viewport });
  canvas.drawing = task;
  try {
    await task.promise;
  } catch (error) {
    if (error && error.name === 'RenderingCancelledException') return;
    throw error;
  } finally {
    if (canvas.drawing === task) canvas.drawing = null;
  }
}
