// Runs axe-core on local pages in one headless Chromium and writes what it
// found as JSON on standard output: one record per page, {page, violations},
// each violation with its rule id, impact, help text and the nodes it names
// (their target selector, HTML and the summary of what to fix).
//
//   node axe-pages.js NODE_MODULES PAGE.html...
//
// NODE_MODULES holds the pinned puppeteer-core and axe-core. Chromium is
// Debian's, found on PATH; the browser gets a fresh profile that is removed
// afterwards and has its background services off (the machine may have no
// network, and Chromium would keep trying to reach it). Exits 77 when no
// Chromium is installed, 1 when the browser or axe fails.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');

const SKIPPED = 77;

function onPath(names) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder || '.', name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (missing) {
        // not in this folder
      }
    }
  }
  return null;
}

async function main(argv) {
  if (argv.length < 2) {
    console.error('usage: node axe-pages.js NODE_MODULES PAGE.html...');
    return 2;
  }
  const modules = argv[0];
  const pages = argv.slice(1);
  const chromium = onPath(['chromium', 'chromium-browser']);
  if (chromium === null) {
    console.error('axe-pages: chromium is not installed');
    return SKIPPED;
  }
  const puppeteer = require(path.join(modules, 'puppeteer-core'));
  const axeScript = path.join(modules, 'axe-core', 'axe.min.js');

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velorin-axe-'));
  const args = ['--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-gpu'];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  let browser = null;
  try {
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: profile,
      args: args,
      defaultViewport: {width: 1280, height: 900},
      timeout: 60000,
      protocolTimeout: 120000,
    });
    const results = [];
    for (const page of pages) {
      const tab = await browser.newPage();
      await tab.goto(url.pathToFileURL(path.resolve(page)).href, {waitUntil: 'load'});
      await tab.addScriptTag({path: axeScript});
      const found = await tab.evaluate(async () => {
        const run = await window.axe.run(document);
        return run.violations.map(v => ({
          id: v.id,
          impact: v.impact,
          help: v.help,
          nodes: v.nodes.map(n => ({
            target: n.target.join(' '),
            html: n.html,
            summary: n.failureSummary,
          })),
        }));
      });
      results.push({page: page, violations: found});
      await tab.close();
    }
    process.stdout.write(JSON.stringify(results) + '\n');
    return 0;
  } finally {
    if (browser !== null) {
      await browser.close();
    }
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main(process.argv.slice(2)).then(
  status => { process.exitCode = status; },
  error => {
    console.error('axe-pages: ' + (error && error.stack ? error.stack : error));
    process.exitCode = 1;
  });
