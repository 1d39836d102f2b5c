// Opens the built documentation site in headless chromium, through the
// DevTools protocol (puppeteer-core, pinned by package-lock.json):
//   node site.test.mjs SITE_DIR SCREENSHOT.png
// Every HTML page of the site is loaded over HTTP from a server of this
// script's own; a page fails on a console error, an uncaught exception, or a
// request of its own that fails. Every link from one page of the site to
// another must reach a file that exists and, when it names an anchor, an
// element with that id or name. The guide's search must find `run_tool`.
// The start page's screenshot is written to SCREENSHOT.png.
import { createServer } from 'node:http';
import { mkdtemp, readFile, readdir, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, relative, resolve, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteArg, screenshotArg] = process.argv.slice(2);
if (!siteArg || !screenshotArg) {
  console.error('usage: node site.test.mjs SITE_DIR SCREENSHOT.png');
  process.exit(2);
}
const site = resolve(siteArg);
const browserPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.woff': 'font/woff', '.woff2': 'font/woff2',
  '.ttf': 'font/ttf', '.eot': 'application/vnd.ms-fontobject', '.xml': 'application/xml', '.txt': 'text/plain',
};

// The file a URL path names under the site, or null when it names none.
async function fileOf(urlPath) {
  let path = join(site, decodeURIComponent(urlPath));
  if (path !== site && !path.startsWith(site + sep)) return null;
  try {
    if ((await stat(path)).isDirectory()) path = join(path, 'index.html');
    await stat(path);
    return path;
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  const path = await fileOf(new URL(request.url, 'http://site').pathname);
  if (!path) {
    response.writeHead(404).end('not found');
    return;
  }
  response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' });
  response.end(await readFile(path));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

async function htmlFiles(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...(await htmlFiles(path)));
    else if (entry.name.endsWith('.html')) found.push(path);
  }
  return found;
}

const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
// A fresh profile for every run, removed after it.
const profile = await mkdtemp(join(tmpdir(), 'site-test-'));
flags.push(`--user-data-dir=${profile}`);
const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args: flags });
const failures = [];
const anchors = new Map();  // page path -> its ids and names
const links = [];           // {from, path, hash}

try {
  const pages = (await htmlFiles(site)).map((file) => '/' + relative(site, file).split(sep).join('/'));
  // One tab: a page loads in the foreground, where no timer is throttled.
  async function openTab() {
    const tab = await browser.newPage();
    const state = { page: '', visit: 0 };
    tab.on('console', (message) => {
      if (message.type() === 'error') failures.push(`${state.page}: console error: ${message.text()}`);
    });
    tab.on('pageerror', (error) => failures.push(`${state.page}: uncaught: ${error.message}`));
    // A request still open when the tab moves on to the next page is aborted
    // by that move: only a failure while its own page is open counts.
    const openedOn = new WeakMap();
    tab.on('request', (request) => openedOn.set(request, state.visit));
    tab.on('requestfailed', (request) => {
      const left = openedOn.get(request) !== state.visit && request.failure()?.errorText === 'net::ERR_ABORTED';
      if (!left) failures.push(`${state.page}: request failed: ${request.url()} (${request.failure()?.errorText})`);
    });
    tab.on('response', (response) => {
      if (response.url().startsWith(origin) && response.status() >= 400)
        failures.push(`${state.page}: ${response.status()} for ${response.url()}`);
    });
    return { tab, state };
  }
  const queue = [...pages];
  async function visitAll({ tab, state }) {
    for (let page = queue.shift(); page !== undefined; page = queue.shift()) {
      state.page = page;
      state.visit += 1;
      await tab.goto(origin + page, { waitUntil: 'load' });
      const found = await tab.evaluate(() => ({
        ids: [...document.querySelectorAll('[id]')].map((element) => element.id)
          .concat([...document.querySelectorAll('a[name]')].map((element) => element.name)),
        hrefs: [...document.querySelectorAll('a[href]')].map((element) => element.href),
      }));
      anchors.set(page, new Set(found.ids));
      for (const href of found.hrefs) {
        const url = new URL(href);
        if (url.origin !== origin) continue;
        links.push({ from: page, path: url.pathname, hash: decodeURIComponent(url.hash.slice(1)) });
      }
    }
  }
  const { tab, state } = await openTab();
  await visitAll({ tab, state });

  for (const link of links) {
    const file = await fileOf(link.path);
    if (!file) {
      failures.push(`${link.from}: broken link to ${link.path}`);
      continue;
    }
    if (!link.hash) continue;
    const target = '/' + relative(site, file).split(sep).join('/');
    const ids = anchors.get(target);
    if (ids && !ids.has(link.hash)) failures.push(`${link.from}: no anchor #${link.hash} in ${target}`);
  }

  // The search: the guide's own (MkDocs' search plugin), typed into its box.
  state.page = '/index.html (search)';
  state.visit += 1;
  await tab.goto(origin + '/index.html', { waitUntil: 'load' });
  await tab.setViewport({ width: 1280, height: 900 });
  await tab.screenshot({ path: screenshotArg });
  await tab.click('[data-target="#mkdocs_search_modal"]');
  await tab.waitForSelector('#mkdocs-search-query', { visible: true });
  await tab.type('#mkdocs-search-query', 'run_tool');
  // The box answers once the search worker has read the index; until then a
  // key goes unheard, so the last key is pressed again until results show.
  let hits = [];
  for (let waited = 0; waited < 10000 && hits.length === 0; waited += 250) {
    await tab.keyboard.press('End');
    await new Promise((done) => setTimeout(done, 250));
    hits = await tab.$$eval('#mkdocs-search-results a[href]', (found) => found.map((link) => link.href));
  }
  if (hits.length === 0) {
    failures.push('the search for run_tool found nothing');
  } else {
    // The first result is a page of the site that names run_tool.
    state.visit += 1;
    await tab.goto(hits[0], { waitUntil: 'load' });
    const text = await tab.evaluate(() => document.body.innerText);
    if (!text.includes('run_tool')) failures.push(`the search's first result, ${hits[0]}, does not name run_tool`);
  }

  console.log(`site: ${pages.length} pages loaded, ${links.length} internal links checked, ` +
    `search for run_tool: ${hits.length} results; screenshot ${screenshotArg}`);
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}

if (failures.length) {
  console.error(failures.join('\n'));
  console.error(`site: ${failures.length} problems`);
  process.exit(1);
}
