// What the page's tests share: the inputs, what the text outputs of disegnaalbero
// say of them, the browser, and what a page shows. The programs and the browser are
// named in the environment by ctest (label pagina); screenshots go to ALBERO_SCHERMATE.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(join(process.env.ALBERO_MODULI, 'x.js'));
const puppeteer = require('puppeteer-core');

const disegna = process.env.ALBERO_DISEGNA;
export const schermate = process.env.ALBERO_SCHERMATE;
// The page's budgets (paginadirama.h): the cells of the top levels its picture
// draws, and those it holds besides the cells of the values it steps through.
export const celleDisegnate = 3000;
export const vociDisegnate = 64; // cells and marks side by side
export const celleNelFile = 16383;

// --- Inputs: from the tests' one generator, through campionitesto. ---
export const casuali = (quanti, da, a, seme) =>
  execFileSync(process.env.ALBERO_CAMPIONI, ['casuali', quanti, da, a, seme].map(String),
    { maxBuffer: 1 << 30 }).toString();
export const lista = (valori) => valori.join(' ') + ' ';
export const daA = (da, a) => {
  const v = [];
  for (let i = da; da <= a ? i <= a : i >= a; i += da <= a ? 1 : -1) {
    v.push(i);
  }
  return lista(v);
};
export const valoriDi = (ingresso) => ingresso.trim().split(/\s+/).filter((v) => v !== '').map(Number);
export const ordina = (a) => [...a].sort((p, q) => p - q);

// --- What the text outputs say. ---
function esegui(argomenti, ingresso) {
  return execFileSync(disegna, argomenti, { input: ingresso + '-1\n', maxBuffer: 1 << 30 }).toString();
}

// The sideways drawing of the top `livelli` levels, as cells (label, parent, side,
// level) and marks (parent, side, cells), parents by label.
export function disegnoDiTesto(ingresso, livelli) {
  const testo = esegui(['--ascii', '--livelli', String(livelli)], ingresso);
  const righe = testo.slice(0, testo.indexOf('\nvalori letti: ')).split('\n').filter((r) => r !== '');
  const celle = [];
  const segni = [];
  const sopra = []; // the labels on the path, by depth
  if (righe[0] === '(albero vuoto)') {
    return { celle, segni };
  }
  for (const riga of righe) {
    const m = /^((?:[|` ]   |[|`]-- )*)(?:(sx|dx) )?(?:\.\.\. (\d+) cell[ae]|(-?\d+))$/.exec(riga);
    assert.ok(m, `a line of the drawing: ${riga}`);
    const profondita = m[1].length / 4;
    const lato = m[2] === 'dx' ? 1 : 0;
    const padre = profondita > 0 ? sopra[profondita - 1] : null;
    if (m[3] !== undefined) {
      segni.push({ padre, lato, celle: Number(m[3]) });
    } else {
      sopra[profondita] = Number(m[4]);
      celle.push({ etichetta: Number(m[4]), padre, lato, livello: profondita + 1 });
    }
  }
  return { celle, segni };
}

// The whole tree of `ingresso`: each label's parent, side, level and children, and
// the cells of its subtree.
export function alberoDiTesto(ingresso) {
  const { celle } = disegnoDiTesto(ingresso, 1000000);
  const di = new Map(celle.map((c) => [c.etichetta, { ...c, figli: [null, null], sotto: 1 }]));
  for (const c of celle) {
    if (c.padre !== null) {
      di.get(c.padre).figli[c.lato] = c.etichetta;
    }
  }
  // Deepest first, each cell's subtree adds to its parent's.
  for (const c of [...celle].sort((a, b) => b.livello - a.livello)) {
    if (c.padre !== null) {
      di.get(c.padre).sotto += di.get(c.etichetta).sotto;
    }
  }
  return di;
}

// The drawing of the most whole levels within `budget` cells and `voci` cells and
// marks side by side.
export function disegnoAtteso(ingresso, budget = celleDisegnate, voci = vociDisegnate) {
  let prima = disegnoDiTesto(ingresso, 1);
  for (let livelli = 2; ; livelli++) {
    const dopo = disegnoDiTesto(ingresso, livelli);
    if (dopo.celle.length > budget || dopo.celle.length + dopo.segni.length > voci ||
        dopo.celle.length === prima.celle.length) {
      return prima;
    }
    prima = dopo;
  }
}

// The roads (--strada), the summary's figures and level bars, and the visits'
// lines, as the text writes them.
export function testoDi(ingresso, passi) {
  const testo = esegui(['--ascii', '--strada', String(Math.max(passi, 1)), '--visite', '--livelli', '1'], ingresso);
  const righe = testo.split('\n');
  const strade = righe.slice(0, righe.indexOf(''));
  const riga = (inizio) => righe.find((r) => r.startsWith(inizio));
  const misure = [];
  const livelli = [];
  const da = righe.findIndex((r) => r.startsWith('valori letti: '));
  for (let i = da; i < righe.length && !righe[i].startsWith('visita') && righe[i] !== ''; i++) {
    const gruppo = /^  (livell[oi] [\d-]+):\s+(\d+) (#+)$/.exec(righe[i]);
    if (gruppo) {
      // A bar of 40 units is the whole width.
      livelli.push(`${gruppo[1]}: ${gruppo[2]} ${gruppo[3].length * 2.5}%`);
    } else if (righe[i] !== 'celle per livello:') {
      misure.push(righe[i]);
    }
  }
  return {
    strade: strade.filter((r) => !r.startsWith('valori letti dopo questi: ') && r !== '(albero vuoto)'),
    misure,
    livelli,
    visite: {
      preordine: riga('visita in preordine: '),
      simmetrica: riga('visita simmetrica: '),
      postordine: riga('visita in postordine: '),
      livelli: riga('visita per livelli: '),
    },
  };
}

// The labels a road line names: those compared, and the value's own; how many
// comparisons it leaves out, and how many cells the page lights at the road's end,
// every cell compared (on a repeat, the value's own too: a new cell has a look of
// its own).
export function etichetteDellaStrada(riga) {
  const [valore, resto] = riga.split(': ');
  const confrontate = [...resto.matchAll(/(-?\d+) (?:sx|dx)/g)].map((m) => Number(m[1]));
  const altri = /altri (\d+) confronti|un altro confronto/.exec(resto);
  const oltre = altri === null ? 0 : altri[1] === undefined ? 1 : Number(altri[1]);
  const ripetuto = resto.endsWith("gia' presente");
  return { valore: Number(valore), confrontate, oltre, ripetuto,
    accese: confrontate.length + oltre + (ripetuto ? 1 : 0) };
}

// A road line as the page says it, whole: the comparisons that the text leaves out
// ("altri N confronti") told, from `albero` (alberoDiTesto's) where the value has
// its cell, its ancestors being the cells it was compared with.
export function stradaIntera(riga, albero) {
  const { valore, oltre } = etichetteDellaStrada(riga);
  if (oltre === 0) {
    return riga;
  }
  const sopra = [];
  for (let e = albero.get(valore).padre; e !== null; e = albero.get(e).padre) {
    sopra.unshift(`${e} ${valore < e ? 'sx' : 'dx'}`);
  }
  return `${valore}: ${sopra.join(', ')}, ${riga.slice(riga.lastIndexOf(', ') + 2)}`;
}

// --- The browser: one for the tests of a file, with pages of its own. ---
let browser;
let cartella;
export async function avviaBrowser() {
  cartella = mkdtempSync(join(tmpdir(), 'albero-pagina-'));
  mkdirSync(schermate, { recursive: true });
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${join(cartella, 'profilo')}`];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // Chromium refuses root with its sandbox
  }
  browser = await puppeteer.launch({ executablePath: process.env.ALBERO_CHROMIUM, headless: true,
    args, defaultViewport: { width: 1280, height: 800 } });
}
export async function chiudiBrowser() {
  await browser?.close();
  rmSync(cartella, { recursive: true, force: true });
}

// Writes the page of `ingresso` with the program; its file.
export function scriviPagina(nome, ingresso, argomenti = []) {
  const file = join(cartella, nome + '.html');
  writeFileSync(file, execFileSync(disegna, ['--pagina', ...argomenti],
    { input: ingresso + '-1\n', maxBuffer: 1 << 30 }));
  return file;
}

// Opens the page of `ingresso`, written by the program, at a viewport, a colour
// scheme and a setting of motion, and with a fragment in its address; what the
// browser said of it.
export async function apri(nome, ingresso, { argomenti = [], viewport, schema, moto, frammento = '' } = {}) {
  const file = scriviPagina(nome, ingresso, argomenti);
  const page = await browser.newPage();
  if (viewport) {
    await page.setViewport(viewport);
  }
  await page.emulateMediaFeatures([
    { name: 'prefers-color-scheme', value: schema ?? 'light' },
    { name: 'prefers-reduced-motion', value: moto ?? 'no-preference' },
  ]);
  const errori = [];
  const richieste = [];
  page.on('console', (m) => {
    if (m.type() === 'error') {
      errori.push(m.text());
    }
  });
  page.on('pageerror', (e) => errori.push(String(e)));
  const indirizzo = pathToFileURL(file).href;
  page.on('request', (r) => {
    if (r.url() !== indirizzo) {
      richieste.push(r.url());
    }
  });
  await page.goto(indirizzo + frammento, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.pronta === 'si');
  return { page, errori, richieste, file };
}

export const apriSenzaScript = async (file) => {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  return page;
};

// Waits until nothing on the page moves or waits to move.
export const fermo = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.fermo === 'si');

// Goes to step k by the slider, and waits for the view to follow.
export async function alPasso(page, k) {
  await page.$eval('#cursore', (el, k) => {
    el.value = String(k);
    el.dispatchEvent(new Event('input'));
  }, k);
  await fermo(page);
}

// Presses a key, and waits for what it set moving.
export async function premi(page, tasto) {
  await page.keyboard.press(tasto);
  await fermo(page);
}

// The drawn cells and marks, whether they show and, unless `posti` is false, where
// they are drawn.
export function leggiDisegno(page, posti = true) {
  return page.evaluate((posti) => {
    // Of the shape alone: a label's glyphs, at a small scale, may be drawn larger.
    const dove = (el) => {
      if (!posti) {
        return {};
      }
      const r = el.querySelector('rect, path').getBoundingClientRect();
      return { x: r.left + r.width / 2, sinistra: r.left, destra: r.right, alto: r.top, basso: r.bottom };
    };
    const mostrato = (el) => getComputedStyle(el).display !== 'none';
    const celle = [...document.querySelectorAll('#disegno .cella')].map((el) => ({
      i: Number(el.dataset.i), etichetta: Number(el.dataset.etichetta), arrivo: Number(el.dataset.arrivo),
      mostrato: mostrato(el), strada: el.classList.contains('strada'),
      ripetuto: el.classList.contains('ripetuto'), nuova: el.classList.contains('nuova'), ...dove(el),
    }));
    const perIndice = new Map(celle.map((c) => [c.i, c.etichetta]));
    const segni = [...document.querySelectorAll('#disegno .segno')].map((el) => ({
      padre: perIndice.get(Number(el.dataset.padre)), lato: Number(el.dataset.lato),
      celle: Number(el.dataset.celle), mostrato: mostrato(el), strada: el.classList.contains('strada'),
      nome: el.getAttribute('aria-label'), ...dove(el),
    }));
    return { celle, segni };
  }, posti);
}

// The frame of the picture on the screen, inside its border.
export const cornice = (page) => page.$eval('#disegno', (el) => {
  const r = el.getBoundingClientRect();
  return { sinistra: r.left + el.clientLeft, alto: r.top + el.clientTop,
    destra: r.left + el.clientLeft + el.clientWidth, basso: r.top + el.clientTop + el.clientHeight };
});
// Whether a cell or mark, as leggiDisegno gives it, lies wholly inside the frame.
export const nellaCornice = (c, q) =>
  c.sinistra >= q.sinistra - 0.5 && c.destra <= q.destra + 0.5 && c.alto >= q.alto - 0.5 && c.basso <= q.basso + 0.5;
