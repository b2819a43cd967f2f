// Runs inside the converted guide, after the browser has parsed it, and
// checks the document as the browser built it: the elements and classes
// every construct of the guide turns into, that each citation link lands on
// a bibliography entry, and that the embedded stylesheet (its lines joined
// by the converter) parses into the same rules as the shipped file. Writes
// one line per check, "ok NAME" or "FAIL NAME: DETAIL", between two marker
// lines in a <pre> at the end of the body, where --dump-dom shows them.
(function () {
  const results = [];

  function check(name, passed, detail) {
    results.push(passed ? 'ok ' + name : 'FAIL ' + name + ': ' + detail);
  }

  function all(selector) {
    return Array.from(document.querySelectorAll(selector));
  }

  function present(name, selector, least) {
    const found = all(selector).length;
    check(name, found >= least, 'expected ' + least + ' or more of ' + selector +
      ', found ' + found);
  }

  const elements = [
    ['character set declared first in the head', 'head > meta[charset="utf-8"]:first-child', 1],
    ['viewport meta element', 'head meta[name="viewport"]', 1],
    ['page title', 'head > title', 1],
    ['the page in English', 'html[lang="en"]', 1],
    ['velorin body holding the velorin division in its main landmark',
      'body.velorin > main:only-of-type > div.velorin', 1],
    ['title', 'div.velorin h1.h1', 1],
    ['author line', 'div.velorin p.subtitle', 1],
    ['paragraphs', 'div.velorin p.paragraph', 2],
    ['emphasis', 'div.velorin p.paragraph i', 1],
    ['underline', 'div.velorin p.paragraph u', 1],
    ['bold', 'div.velorin p.paragraph b', 1],
    ['bullet list items', 'div.velorin ul > li', 2],
    ['numbered list items', 'div.velorin ol > li', 2],
    ['verbatim block', 'div.velorin pre', 1],
    ['quotation holding a paragraph', 'div.velorin blockquote p.paragraph', 1],
    ['margin note', 'div.velorin p.marginnote', 1],
    ['bibliography keys', 'div.velorin table.references td.bibkey > a[id]', 1],
    ['bibliography texts', 'div.velorin table.references td.reference', 1],
    ['citation links', 'div.velorin a[href^="#"]', 1],
  ];
  for (const [name, selector, least] of elements) {
    present(name, selector, least);
  }

  check('standards mode', document.compatMode === 'CSS1Compat', document.compatMode);
  check('read as UTF-8', document.characterSet === 'UTF-8', document.characterSet);
  const heading = document.querySelector('div.velorin h1.h1');
  check('the page title is the text of the title line',
    heading !== null && document.title === heading.textContent.trim(),
    'title "' + document.title + '"');

  const keys = all('td.bibkey');
  const texts = all('td.reference');
  check('every bibliography key has its text', keys.length === texts.length,
    keys.length + ' keys, ' + texts.length + ' texts');

  // The element follows a heading's depth, its class the depth below the
  // shallowest heading, which gets h2: so class minus element is one fixed
  // number, and the smallest class is h2.
  const headings = all('div.velorin :is(h2, h3, h4, h5, h6, h7)');
  const levels = new Set(headings.map(h => h.tagName));
  check('headings of several depths', levels.size >= 2,
    'element names ' + Array.from(levels).join(' '));
  const classes = headings.map(h => {
    const match = /^h([0-9]+)$/.exec(h.className);
    return match ? Number(match[1]) : NaN;
  });
  const offsets = new Set(headings.map((h, i) => classes[i] - Number(h.tagName.substring(1))));
  check('heading classes follow the heading depth', offsets.size === 1 && !offsets.has(NaN),
    'class minus element level: ' + Array.from(offsets).join(' '));
  check('shallowest heading has class h2', Math.min(...classes) === 2,
    'classes ' + headings.map(h => h.className).join(' '));

  const anchors = new Set(all('td.bibkey > a[id]').map(a => a.getAttribute('id')));
  const citations = all('div.velorin a[href^="#"]');
  const dangling = citations.filter(a => !anchors.has(a.getAttribute('href').substring(1)));
  check('every citation link lands on a bibliography key', dangling.length === 0,
    'no entry for ' + dangling.map(a => a.getAttribute('href')).join(' '));
  const unnumbered = citations.filter(a => !/^[1-9][0-9]*$/.test(a.textContent) || a.title === '');
  check('citation links show the entry number and text', unnumbered.length === 0,
    unnumbered.map(a => a.outerHTML).join(' '));

  const embedded = document.querySelector('head style');
  check('stylesheet embedded in the head', embedded !== null && embedded.sheet !== null,
    'no style element');
  if (embedded !== null && embedded.sheet !== null) {
    const shipped = new CSSStyleSheet();
    shipped.replaceSync(document.getElementById('velorin-shipped-css').textContent);
    const rulesOf = sheet => Array.from(sheet.cssRules).map(rule => rule.cssText);
    const want = rulesOf(shipped);
    const got = rulesOf(embedded.sheet);
    check('shipped stylesheet has rules', want.length > 0, 'none parsed');
    const first = want.findIndex((rule, i) => rule !== got[i]);
    check('embedded stylesheet parses like the shipped file',
      want.length === got.length && first === -1,
      want.length + ' rules shipped, ' + got.length + ' embedded; first difference: ' +
      (first === -1 ? 'extra rules' : want[first] + ' became ' + got[first]));
  }

  const report = document.createElement('pre');
  report.id = 'velorin-probe';
  report.textContent = ['velorin-probe-begin'].concat(results, ['velorin-probe-end']).join('\n');
  document.body.appendChild(report);
})();
