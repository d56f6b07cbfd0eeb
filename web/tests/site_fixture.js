// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the built site served on 127.0.0.1, Debian's chromium driven by
// playwright-core, the catalogues, and a watch on console errors and requests leaving the machine.
import { spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const SITE = process.env.ATOM_WEB_SITE || join(ROOT, "build-web", "site");
export const CHROMIUM = process.env.ATOM_CHROMIUM || "/usr/bin/chromium";

// Why the browser tests cannot run here, or "" when they can.
export function missing() {
  if (!existsSync(CHROMIUM)) return `no chromium at ${CHROMIUM}`;
  if (!existsSync(join(SITE, "index.html"))) return `no site built in ${SITE} (./make.sh web --build-only)`;
  if (!existsSync(join(SITE, "atomsim_web.wasm"))) return `no console core in ${SITE} (./make.sh web --build-only builds it)`;
  if (!existsSync(join(ROOT, "web", "node_modules", "playwright-core"))) return "playwright-core not installed (npm ci in web/)";
  return "";
}

// Number -> text of a shipped catalogue, read as the program reads it.
export function catalogue(name) {
  const text = new TextDecoder("windows-1250").decode(readFileSync(join(ROOT, "assets", name)));
  const texts = new Map();
  let general = false;
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line.startsWith("[")) general = line.slice(1, line.indexOf("]")).trim().toLowerCase() === "general";
    const match = general && /^S(\d+)\s*=(.*)$/i.exec(line);
    if (!match || texts.has(Number(match[1]))) continue;
    let value = match[2].trim();
    if (value.length >= 2 && `"'`.includes(value[0]) && value.at(-1) === value[0]) value = value.slice(1, -1);
    texts.set(Number(match[1]), value);
  }
  return texts;
}

export function keyTable() {
  return JSON.parse(readFileSync(join(ROOT, "web", "keys.json"), "utf8")).keys;
}

// Starts web/serve.py on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [join(ROOT, "web", "serve.py"), SITE, "0", "--quiet"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(seen);
      if (match) resolve({ url: match[0], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`server ended (${code}) before serving`)));
  });
}

export async function launch() {
  const { chromium } = await import("playwright-core");
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ["--no-sandbox"] });
}

// A browser context that notes console errors, page errors and every request whose host is not
// 127.0.0.1.
export async function watchedContext(browser, options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  context.setDefaultTimeout(90_000); // the machines running these are shared and often loaded
  const faults = [];
  context.on("request", (request) => {
    const url = new URL(request.url());
    if (["blob:", "data:"].includes(url.protocol)) return;
    if (url.hostname !== "127.0.0.1") faults.push(`request left the machine: ${request.url()}`);
  });
  return { context, faults };
}

export function watchPage(page, faults) {
  page.on("console", (message) => {
    if (message.type() === "error") faults.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => faults.push(`page error: ${error.message}`));
}

// A page of the site, once its script has wired everything (body[data-ready]).
export async function openPage(context, faults, url) {
  const page = await context.newPage();
  watchPage(page, faults);
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  return page;
}
