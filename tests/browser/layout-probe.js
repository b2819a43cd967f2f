// Runs in a page that holds the converted guide in a frame of one width
// (Chromium's headless window is never narrower than 500 pixels; a frame can
// be) and checks the layout the browser gave it: the page is in standards
// mode, it does not scroll sideways, and no element reaches past either side
// of the frame's viewport (the width less a scroll bar). Parts of an element
// that a scrolling box around it clips (a wide verbatim block) do not count.
// Writes one line per check, "ok NAME" or "FAIL NAME: DETAIL", between two
// marker lines in a <pre> at the end of the body, where --dump-dom shows
// them.
window.addEventListener('load', function () {
  const results = [];
  function check(name, passed, detail) {
    results.push(passed ? 'ok ' + name : 'FAIL ' + name + ': ' + detail);
  }

  const frame = document.getElementById('velorin-frame');
  const page = frame.contentDocument;
  const view = page.defaultView;
  const width = page.documentElement.clientWidth;
  const at = ' at ' + frame.clientWidth + ' px';

  function clippedByScroller(element) {
    for (let box = element.parentElement; box !== null && box !== page.body;
      box = box.parentElement) {
      if (view.getComputedStyle(box).overflowX !== 'visible') {
        return true;
      }
    }
    return false;
  }

  function describe(element, box) {
    const name = element.tagName.toLowerCase() +
      (element.className ? '.' + String(element.className).split(' ').join('.') : '');
    return name + ' from ' + Math.round(box.left) + ' to ' + Math.round(box.right);
  }

  check('standards mode' + at, page.compatMode === 'CSS1Compat', page.compatMode);
  const scrollWidth = page.documentElement.scrollWidth;
  check('no sideways scrolling' + at, scrollWidth <= width,
    'the page is ' + scrollWidth + ' px wide in a viewport of ' + width + ' px');

  let measured = 0;
  const outside = [];
  for (const element of page.body.querySelectorAll('*')) {
    const box = element.getBoundingClientRect();
    if ((box.width === 0 && box.height === 0) || clippedByScroller(element)) {
      continue;
    }
    measured += 1;
    if (box.left < -0.5 || box.right > width + 0.5) {
      outside.push(describe(element, box));
    }
  }
  check('the guide lays out its elements' + at, measured >= 50, measured + ' elements with a box');
  check('every element within the viewport' + at, outside.length === 0,
    'viewport 0 to ' + width + ': ' + outside.join(', '));

  const report = document.createElement('pre');
  report.id = 'velorin-probe';
  report.textContent = ['velorin-probe-begin'].concat(results, ['velorin-probe-end']).join('\n');
  document.body.appendChild(report);
});
