// The page of disegnaalbero --pagina as a lesson, in Debian's Chromium: every
// comparison of every road, forward and back, with its words and the line of the
// program's own insertion that runs; the values a class types, inserted, searched
// and deleted, held against the program and against a model of the textbook's
// deletion written here; refusals; the blank board; the state in the address's
// fragment; and screenshots of it, to look at.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  apri, avviaBrowser, casuali, chiudiBrowser, daA, fermo, lista, premi, schermate, stradaIntera,
  alberoDiTesto, testoDi, valoriDi,
} from './comune.mjs';

before(avviaBrowser);
after(chiudiBrowser);

// --- The insertion's source, taken from its file here, and the line each act of
// it runs, found by what the line does: each must be in the function once. ---
const sorgente = readFileSync(new URL('../../../src/serviziodirama.cpp', import.meta.url), 'utf8').split('\n');
const codice = (() => {
  const da = sorgente.findIndex((r) => /^[A-Za-z].*\binserimentOrdinato\(.*\{$/.test(r));
  const a = sorgente.indexOf('}', da);
  assert.ok(da >= 0 && a > da, 'inserimentOrdinato is defined in src/serviziodirama.cpp');
  return sorgente.slice(da, a + 1);
})();
const unaRiga = (cosa, prova) => {
  const trovate = codice.flatMap((r, j) => (prova(r, j) ? [j] : []));
  assert.equal(trovate.length, 1, `the line of inserimentOrdinato that ${cosa}: ${trovate.length} found`);
  return trovate[0];
};
const rigaDi = {
  radice: unaRiga('makes the root', (r) => /\bT\.insRadice\(\)/.test(r)),
  minore: unaRiga('sends the value left', (r) => /\bif \(a < \w+\)/.test(r)),
  maggiore: unaRiga('sends the value right', (r) => /\bif \(a > \w+\)/.test(r)),
  ancoraMinore: unaRiga('keeps the value going left', (r) => /\bwhile \(a < \w+\)/.test(r)),
  ancoraMaggiore: unaRiga('keeps the value going right', (r) => /\bwhile \(a > \w+\)/.test(r)),
  vuotoSinistro: unaRiga('tests the left slot', (r) => /\bif \(T\.sinistroVuoto\(u\)\)/.test(r)),
  vuotoDestro: unaRiga('tests the right slot', (r) => /\bif \(T\.destroVuoto\(u\)\)/.test(r)),
  insSinistro: unaRiga('makes a left child', (r) => /\bT\.insFiglioSinistro\(u\);/.test(r)),
  insDestro: unaRiga('makes a right child', (r) => /\bT\.insFiglioDestro\(u\);/.test(r)),
  // A repeat: the last branch, neither smaller nor larger, returns.
  presente: unaRiga('drops a repeat', (r, j) => /^\s*return;/.test(r) && /\} else \{$/.test(codice[j - 1] ?? '')),
};

// --- What a moment shows, read from the page: the counter, the road's words, the
// words on the picture, the cells lit (by label, sorted), the edges lit (parent's
// label and side), the cells with the new look, the cells shown, the line lit. ---
const statoDelMomento = (page) => page.evaluate(() => {
  const celle = [...document.querySelectorAll('#disegno .cella')];
  const etichetta = new Map(celle.map((el) => [el.dataset.i, Number(el.dataset.etichetta)]));
  const con = (classe) => celle.filter((el) => el.classList.contains(classe)).map((el) => Number(el.dataset.etichetta))
    .sort((a, b) => a - b);
  const righe = [...document.querySelectorAll('#codice .riga')];
  return {
    contatore: document.getElementById('contatore').textContent,
    parole: document.getElementById('parole').textContent,
    detto: document.querySelector('#detti .detto text')?.textContent ?? '',
    strada: con('strada'),
    archi: [...document.querySelectorAll('#disegno .arco.strada')]
      .map((el) => `${etichetta.get(el.dataset.padre)} ${el.dataset.lato === '0' ? 'sx' : 'dx'}`).sort(),
    nuove: con('nuova'),
    mostrate: celle.filter((el) => getComputedStyle(el).display !== 'none').map((el) => Number(el.dataset.etichetta))
      .sort((a, b) => a - b),
    righe: righe.flatMap((r, j) => (r.classList.contains('corrente') ? [j] : [])),
  };
});

// The moments of a road line said whole ("45: 50 dx, 30 sx, nuova foglia a
// sinistra di 30"): one a comparison, each with one more cell lit, its edge, its
// words and the line that runs; then, for a new value, the empty slot and the new
// leaf; for a repeat, its own cell compared.
function momentiAttesi(riga) {
  const [v, resto] = [Number(riga.split(': ')[0]), riga.slice(riga.indexOf(': ') + 2)];
  const parti = resto.split(', ');
  const fine = parti.pop();
  const confronti = parti.map((p) => ({ e: Number(p.split(' ')[0]), lato: p.endsWith(' sx') ? 'sx' : 'dx' }));
  const archi = (fino, verso) => [...confronti.slice(0, fino).map((c) => `${c.e} ${c.lato}`), ...(verso ? [verso] : [])].sort();
  const accese = (fino) => confronti.slice(0, fino).map((c) => c.e).sort((a, b) => a - b);
  if (fine === 'nuova radice') {
    return [{ strada: [], archi: [], nuove: [v], parole: riga, detto: `${v}: nuova radice`, riga: 'radice', mostrata: true }];
  }
  const momenti = confronti.map((c, j) => ({
    strada: accese(j + 1), archi: archi(j, `${c.e} ${c.lato}`), nuove: [], parole: `${v}: ${parti.slice(0, j + 1).join(', ')}`,
    detto: `${v} ${c.lato === 'sx' ? '<' : '>'} ${c.e}: a ${c.lato === 'sx' ? 'sinistra' : 'destra'}`,
    // Past the first, a comparison on the side of the one before runs that side's loop test.
    riga: j > 0 && confronti[j - 1].lato === c.lato ? (c.lato === 'sx' ? 'ancoraMinore' : 'ancoraMaggiore')
      : (c.lato === 'sx' ? 'minore' : 'maggiore'),
    mostrata: fine === "gia' presente",
  }));
  if (fine === "gia' presente") {
    momenti.push({ strada: [...accese(confronti.length), v].sort((a, b) => a - b), archi: archi(confronti.length),
      nuove: [], parole: riga, detto: `${v} = ${v}: gia' presente`, riga: 'presente', mostrata: true });
    return momenti;
  }
  const ultimo = confronti[confronti.length - 1];
  const lato = ultimo.lato === 'sx' ? 'Sinistro' : 'Destro';
  const comune = { strada: accese(confronti.length), archi: archi(confronti.length - 1, `${ultimo.e} ${ultimo.lato}`) };
  momenti.push({ ...comune, nuove: [], parole: `${v}: ${parti.join(', ')}`,
    detto: `a ${ultimo.lato === 'sx' ? 'sinistra' : 'destra'} di ${ultimo.e}: posto vuoto`, riga: `vuoto${lato}`, mostrata: false });
  momenti.push({ ...comune, nuove: [v], parole: riga, detto: `${v}: nuova foglia`, riga: `ins${lato}`, mostrata: true });
  return momenti;
}

// The keys go to the page, not to the field where a value was typed.
const fuoriDalCampo = (page) => page.evaluate(() => document.activeElement?.blur());

// Compares a moment read with one expected, at step `k` of `n`.
function controllaMomento(visto, atteso, k, n, cosa) {
  const { mostrate, righe, ...resto } = visto;
  const valore = Number(atteso.parole.split(':')[0]);
  assert.deepEqual({ ...resto, mostrata: mostrate.includes(valore), righe },
    { contatore: `${k} di ${n}`, parole: atteso.parole, detto: atteso.detto, strada: atteso.strada, archi: atteso.archi,
      nuove: atteso.nuove, mostrata: atteso.mostrata, righe: [rigaDi[atteso.riga]] }, cosa);
}

// Goes through every moment of the steps from `da` to the last by the key for one
// comparison more, and back through the last `indietro` steps by the key for one
// less, each held against the road lines `righe` of those steps.
async function percorriIConfronti(page, righe, da, n, indietro) {
  await fuoriDalCampo(page);
  await premi(page, 'Home');
  for (let k = 1; k < da; k++) {
    await premi(page, 'ArrowRight');
  }
  const tutti = [];
  for (let k = da; k <= n; k++) {
    const attesi = momentiAttesi(righe[k - 1]);
    for (const [j, atteso] of attesi.entries()) {
      await premi(page, 'ArrowDown');
      const cosa = `step ${k}, moment ${j + 1}, forward`;
      controllaMomento(await statoDelMomento(page), atteso, k, n, cosa);
      await controllaIlRiepilogo(page, j === attesi.length - 1 ? k : k - 1, cosa);
      tutti.push([k, j, atteso, j === attesi.length - 1]);
    }
  }
  const daTornare = tutti.filter(([k]) => k > n - indietro).reverse();
  for (const [[k, j], [kPrima, jPrima, prima, ultimo]] of daTornare.slice(0, -1).map((m, i) => [m, daTornare[i + 1]])) {
    await premi(page, 'ArrowUp');
    const cosa = `from step ${k}, moment ${j + 1}, back`;
    controllaMomento(await statoDelMomento(page), prima, kPrima, n, cosa);
    await controllaIlRiepilogo(page, ultimo ? kPrima : kPrima - 1, cosa);
    assert.ok(kPrima <= k && jPrima >= 0);
  }
}

// The summary is of the tree the picture shows: while a value's road is on its way,
// the tree of the values before it, so `valori` values read.
async function controllaIlRiepilogo(page, valori, cosa) {
  const letti = await page.$eval('[data-voce="valori letti"]', (el) => el.textContent);
  assert.equal(letti, String(valori), `${cosa}: the summary's values read`);
}

// Random inputs with repeats, roads longer than the text says whole, a descending
// chain: each comparison of each value, forward, and back over the last ones.
const ingressi = [
  { nome: '40 random values with repeats', ingresso: casuali(40, 0, 30, 71) },
  { nome: 'the chain 1..24, roads of up to 23 comparisons', ingresso: daA(1, 24) },
  { nome: '25 random wide values', ingresso: casuali(25, -2147483647, 2147483647, 72) },
];
test('a comparison at a time, forward and back: the cells and edges lit, the words, the line that runs', async () => {
  for (const { nome, ingresso } of ingressi) {
    const valori = valoriDi(ingresso);
    const albero = alberoDiTesto(ingresso);
    const righe = testoDi(ingresso, valori.length).strade.map((r) => stradaIntera(r, albero));
    const { page, errori } = await apri('Comparisons', ingresso, { moto: 'reduce' });
    await percorriIConfronti(page, righe, 1, valori.length, 4);
    assert.deepEqual(errori, [], nome);
    await page.close();
  }
});

// The page shows the insertion's source as the file has it, line by line.
test('the code beside the step is inserimentOrdinato as src/serviziodirama.cpp has it', async () => {
  const { page, errori } = await apri('Code', '50 30 ');
  const righe = await page.$$eval('#codice .riga', (r) => r.map((el) => el.textContent));
  assert.deepEqual(righe, codice);
  assert.deepEqual(errori, []);
  await page.close();
});

// --- A model of the search tree, written here, with the textbook's deletion by
// recursion: a cell with two children takes its successor's label, and the
// successor goes from the right subtree. ---
function inserisciNelModello(u, v) {
  if (u === null) {
    return { e: v, sx: null, dx: null };
  }
  if (v !== u.e) {
    u[v < u.e ? 'sx' : 'dx'] = inserisciNelModello(u[v < u.e ? 'sx' : 'dx'], v);
  }
  return u;
}
function togliDalModello(u, v) {
  if (u === null) {
    return null;
  }
  if (v !== u.e) {
    u[v < u.e ? 'sx' : 'dx'] = togliDalModello(u[v < u.e ? 'sx' : 'dx'], v);
    return u;
  }
  if (u.sx === null || u.dx === null) {
    return u.sx ?? u.dx;
  }
  let s = u.dx;
  while (s.sx !== null) {
    s = s.sx;
  }
  u.e = s.e;
  u.dx = togliDalModello(u.dx, s.e);
  return u;
}
// The cells with their levels and parents, in pre-order: the order that builds the
// same tree by insertion.
function celleDelModello(u, livello = 1, padre = null, lato = null, celle = []) {
  if (u !== null) {
    celle.push({ e: u.e, livello, padre, lato });
    celleDelModello(u.sx, livello + 1, u.e, 'sx', celle);
    celleDelModello(u.dx, livello + 1, u.e, 'dx', celle);
  }
  return celle;
}
// The words of a deletion as the page says them, from the model before it.
function paroleDellaCancellazione(radice, v) {
  const strada = [];
  let u = radice;
  for (; u !== null && u.e !== v; u = v < u.e ? u.sx : u.dx) {
    strada.push(`${u.e} ${v < u.e ? 'sx' : 'dx'}`);
  }
  if (u === null) {
    return `cancella ${v}: ${[...strada, "non c'e'"].join(', ')}`;
  }
  const inizio = `cancella ${v}: ${[...strada, 'trovato'].join(', ')}; `;
  const sale = (w) => (w.sx ?? w.dx)?.e;
  if (u.sx === null || u.dx === null) {
    return inizio + (sale(u) === undefined ? 'una foglia: si toglie' : `un figlio solo, ${sale(u)}: prende il suo posto`);
  }
  const successore = [];
  let s = u.dx;
  for (; s.sx !== null; s = s.sx) {
    successore.push(`${s.e} sx`);
  }
  successore.push(String(s.e));
  return inizio + "due figli: prende l'etichetta del successore, la cella piu' a sinistra del sottoalbero destro; " +
    `successore: ${successore.join(', ')}; ${v} prende l'etichetta ${s.e}; la cella di ${s.e}` +
    (sale(s) === undefined ? ', una foglia, si toglie' : ` ha un figlio solo, ${sale(s)}: prende il suo posto`);
}

// Each cell's place in the picture (its transform), by label, and its box on the
// screen, with what the page says and counts.
const leggiPosti = (page) => page.evaluate(() => [...document.querySelectorAll('#disegno .cella')]
  .filter((el) => getComputedStyle(el).display !== 'none').map((el) => {
    const r = el.querySelector('rect').getBoundingClientRect();
    return { e: Number(el.dataset.etichetta), posto: el.getAttribute('transform'), x: r.left + r.width / 2,
      sinistra: r.left, destra: r.right, alto: r.top };
  }));
// The labels of the cells shown that are not wholly inside the picture's frame.
const fuoriDallaCornice = (page) => page.evaluate(() => {
  const q = document.querySelector('#disegno').getBoundingClientRect();
  return [...document.querySelectorAll('#disegno .cella')].filter((el) => getComputedStyle(el).display !== 'none')
    .filter((el) => {
      const r = el.querySelector('rect').getBoundingClientRect();
      return r.left < q.left || r.right > q.right || r.top < q.top || r.bottom > q.bottom;
    }).map((el) => Number(el.dataset.etichetta));
});
const leggiPagina = (page) => page.evaluate(() => ({
  contatore: document.getElementById('contatore').textContent, parole: document.getElementById('parole').textContent,
  esito: document.getElementById('esito').textContent,
}));

// Types a value and presses a button (the insertion by Enter), and waits for its
// road to play.
async function scrivi(page, [cosa, valore]) {
  await page.$eval('#valore', (el, v) => {
    el.value = v;
  }, String(valore));
  if (cosa === 'inserisci') {
    await page.focus('#valore');
    await page.keyboard.press('Enter');
  } else {
    await page.click(`#${cosa}`);
  }
  await fermo(page);
}

// The picture, as the page draws it after the operations, against the model: the
// cells shown are the model's, left to right in order, a row a level, every child
// on its side of its parent; and each at the place the program gives it on the page
// of the same tree (its labels in pre-order).
async function controllaIlDisegno(page, radice, cosa) {
  const celle = celleDelModello(radice);
  const posti = await leggiPosti(page);
  const di = new Map(posti.map((p) => [p.e, p]));
  assert.deepEqual(posti.map((p) => p.e).sort((a, b) => a - b), celle.map((c) => c.e).sort((a, b) => a - b), `${cosa}: the cells`);
  const daSinistra = [...posti].sort((a, b) => a.x - b.x).map((p) => p.e);
  assert.deepEqual(daSinistra, [...daSinistra].sort((a, b) => a - b), `${cosa}: in order from the left`);
  for (const c of celle) {
    const p = di.get(c.e);
    assert.ok(Math.abs(p.alto - di.get(celle[0].e).alto - (c.livello - 1) * (posti.length > 1 ? passoDiRiga(celle, di) : 0)) < 0.5,
      `${cosa}: ${c.e} on the row of level ${c.livello}`);
    if (c.padre !== null) {
      const q = di.get(c.padre);
      assert.ok(c.lato === 'sx' ? p.destra <= q.sinistra : p.sinistra >= q.destra, `${cosa}: ${c.e} on its side of ${c.padre}`);
    }
  }
  const programma = await apri('TheProgramsTree', lista(celle.map((c) => c.e)), { moto: 'reduce' });
  const attesi = await leggiPosti(programma.page);
  await programma.page.close();
  assert.deepEqual(new Map(posti.map((p) => [p.e, p.posto])), new Map(attesi.map((p) => [p.e, p.posto])),
    `${cosa}: the program's places`);
}
// The height of a row on the screen, from the first cell below the root.
function passoDiRiga(celle, di) {
  const sotto = celle.find((c) => c.livello === 2);
  return sotto === undefined ? 0 : di.get(sotto.e).alto - di.get(celle[0].e).alto;
}

// The cases of the textbook's deletion, each on the page of a small input, and the
// insertions typed: a leaf; one child on each side; two children with the successor
// the right child itself, and deeper with a child of its own; the root in each
// case; the last cell; an absent value; a repeat; a value deleted and typed again;
// levels added under a tree fitted whole; a blank board built value by value.
const casi = [
  { nome: 'a leaf', ingresso: '50 30 70 20 40 60 80 ', operazioni: [['cancella', 20]] },
  { nome: 'one child, on the left', ingresso: '50 30 70 20 ', operazioni: [['cancella', 30]] },
  { nome: 'one child, on the right', ingresso: '50 30 70 40 45 ', operazioni: [['cancella', 30]] },
  { nome: 'two children, the successor the right child', ingresso: '50 30 70 20 40 45 ', operazioni: [['cancella', 30]] },
  { nome: 'two children, the successor deeper, with a child', ingresso: '50 30 70 20 40 35 45 37 ', operazioni: [['cancella', 30]] },
  { nome: 'two children, the successor deeper, a leaf', ingresso: '50 30 70 20 40 35 45 ', operazioni: [['cancella', 30]] },
  { nome: 'the root, a leaf: the last cell', ingresso: '50 ', operazioni: [['cancella', 50]] },
  { nome: 'the root, one child', ingresso: '50 30 20 ', operazioni: [['cancella', 50]] },
  { nome: 'the root, two children', ingresso: '50 30 70 60 80 65 ', operazioni: [['cancella', 50]] },
  { nome: 'an absent value', ingresso: '50 30 70 ', operazioni: [['cancella', 45]] },
  { nome: 'a repeat', ingresso: '50 30 70 ', operazioni: [['inserisci', 30]] },
  { nome: 'deleted, then typed again', ingresso: '50 30 70 20 40 ', operazioni: [['cancella', 30], ['inserisci', 30], ['cancella', 50]] },
  { nome: 'a level more under a tree fitted whole', ingresso: '50 30 70 20 40 60 80 ',
    operazioni: [45, 35, 37].map((v) => ['inserisci', v]) },
  { nome: 'the blank board', ingresso: '', operazioni: [50, 30, 70, 20, 40, 60, 80, 35, 30, -7].map((v) => ['inserisci', v]) },
];
for (const caso of casi) {
  test(`typed on the page: ${caso.nome}`, async () => {
    const valori = valoriDi(caso.ingresso);
    const { page, errori } = await apri('Typed', caso.ingresso);
    await page.select('#velocita', '15');
    let radice = valori.reduce(inserisciNelModello, null);
    let passi = valori.length;
    for (const op of caso.operazioni) {
      const [cosa, v] = op;
      const prima = await leggiPagina(page);
      const parole = cosa === 'cancella' ? paroleDellaCancellazione(radice, v) : null;
      const presente = celleDelModello(radice).some((c) => c.e === v);
      await scrivi(page, op);
      const dopo = await leggiPagina(page);
      if (cosa === 'cancella' && !presente) {
        // Nothing changes: no step, the same counter, the road to where it would be.
        assert.equal(dopo.contatore, prima.contatore, `${cosa} ${v}: no step`);
      } else {
        passi++;
        assert.equal(dopo.contatore, `${passi} di ${passi}`, `${cosa} ${v}: a step`);
      }
      if (cosa === 'inserisci') {
        // The road is the one the program takes into the same tree, built from its
        // labels in pre-order.
        const ingresso = lista([...celleDelModello(radice).map((c) => c.e), v]);
        const riga = testoDi(ingresso, valoriDi(ingresso).length).strade.at(-1);
        assert.equal(dopo.parole, stradaIntera(riga, alberoDiTesto(ingresso)), `${cosa} ${v}: the road`);
        radice = inserisciNelModello(radice, v);
      } else {
        assert.equal(dopo.parole, parole, `${cosa} ${v}: the words`);
        radice = togliDalModello(radice, v);
      }
      assert.equal(dopo.esito, '', `${cosa} ${v}: nothing refused`);
      await controllaIlDisegno(page, radice, `${caso.nome}, after ${cosa} ${v}`);
      // A small tree laid out again is fitted again: every cell in the frame.
      assert.deepEqual(await fuoriDallaCornice(page), [], `${caso.nome}, after ${cosa} ${v}: cells out of the frame`);
    }
    if (caso.ingresso === '') {
      assert.equal(await page.$eval('#titolo-riepilogo', (el) => el.textContent),
        `Riepilogo al passo ${passi}: 0 valori letti, poi ${passi} operazioni scritte`);
      // Built on the blank board, every step and comparison is the program's too.
      const inseriti = lista(caso.operazioni.map(([, v]) => v));
      const albero = alberoDiTesto(inseriti);
      const righe = testoDi(inseriti, caso.operazioni.length).strade.map((r) => stradaIntera(r, albero));
      await percorriIConfronti(page, righe, 1, caso.operazioni.length, 2);
    }
    assert.deepEqual(errori, []);
    await page.close();
  });
}

// A deletion of a cell with two children, a moment at a time: the road to the cell,
// the case, the successor's road from it, its label taken, the cell that goes, the
// tree after; the cells lit grow along the road, the edges with them, and the
// picture changes only at the end.
test('a deletion with two children, a comparison at a time', async () => {
  const ingresso = '50 30 70 20 40 35 45 37 ';
  const { page, errori } = await apri('Deletion', ingresso, { moto: 'reduce' });
  await page.select('#velocita', '15');
  await scrivi(page, ['cancella', 30]);
  await fuoriDalCampo(page);
  await premi(page, 'ArrowRight'); // stays: the last step
  await premi(page, 'ArrowLeft');
  const visti = [];
  for (let j = 0; j < 8; j++) {
    await premi(page, 'ArrowDown');
    const s = await statoDelMomento(page);
    const bersaglio = await page.$$eval('#disegno .cella.bersaglio', (c) => c.map((el) => Number(el.dataset.etichetta)));
    visti.push({ strada: s.strada, archi: s.archi, detto: s.detto, bersaglio, mostrate: s.mostrate.join(' '), righe: s.righe });
  }
  const prima = '20 30 35 37 40 45 50 70';
  assert.deepEqual(visti, [
    { strada: [50], archi: ['50 sx'], detto: '30 < 50: a sinistra', bersaglio: [], mostrate: prima, righe: [] },
    { strada: [30, 50], archi: ['50 sx'], detto: '30 = 30: trovato', bersaglio: [], mostrate: prima, righe: [] },
    { strada: [30, 50], archi: ['50 sx'], detto: 'due figli: il successore', bersaglio: [30], mostrate: prima, righe: [] },
    { strada: [30, 40, 50], archi: ['30 dx', '40 sx', '50 sx'], detto: '40: a sinistra', bersaglio: [30], mostrate: prima, righe: [] },
    { strada: [30, 35, 40, 50], archi: ['30 dx', '40 sx', '50 sx'], detto: '35: il successore', bersaglio: [30], mostrate: prima, righe: [] },
    // The cell of 30 now says 35; the successor's cell, 35 too, is to go.
    { strada: [35, 35, 40, 50], archi: ['35 dx', '40 sx', '50 sx'], detto: 'ora 35', bersaglio: [35], mostrate: '20 35 35 37 40 45 50 70', righe: [] },
    { strada: [35, 35, 40, 50], archi: ['35 dx', '40 sx', '50 sx'], detto: 'un figlio solo: sale 37', bersaglio: [35], mostrate: '20 35 35 37 40 45 50 70', righe: [] },
    { strada: [], archi: [], detto: '37 al posto di 35', bersaglio: [], mostrate: '20 35 37 40 45 50 70', righe: [] },
  ]);
  assert.deepEqual(await page.$$eval('#notaAltro', (p) => p.map((el) => !el.hidden)), [true], 'no line lit, and why');
  assert.deepEqual(errori, []);
  await page.close();
});

// A search plays its road on the tree of the step shown, and changes nothing.
test('a search ends on its cell, or at the empty slot where the value would go', async () => {
  const ingresso = '50 30 70 20 40 ';
  const { page, errori } = await apri('Search', ingresso, { moto: 'reduce' });
  await page.select('#velocita', '15');
  await fuoriDalCampo(page);
  await premi(page, 'Home');
  await premi(page, 'ArrowRight');
  await premi(page, 'ArrowRight'); // the tree of 50 and 30
  for (const [v, parole, detto, anelli] of [
    [30, 'cerca 30: 50 sx, trovato', '30 = 30: trovato', 0],
    [40, "cerca 40: 50 sx, 30 dx, non c'e'", "40 non c'e'", 1],
    [7, "cerca 7: 50 sx, 30 sx, non c'e'", "7 non c'e'", 1],
  ]) {
    await scrivi(page, ['cerca', v]);
    const s = await statoDelMomento(page);
    assert.deepEqual([s.contatore, s.parole, s.detto, s.mostrate, s.righe], ['2 di 5', parole, detto, [30, 50], []], `cerca ${v}`);
    assert.equal(await page.$$eval('#detti .anello', (a) => a.length), anelli, `cerca ${v}: the empty slot`);
  }
  // The step's keys go on from the search: the next step is the third value's.
  await fuoriDalCampo(page);
  await premi(page, 'ArrowDown');
  assert.equal((await statoDelMomento(page)).contatore, '3 di 5');
  assert.deepEqual(errori, []);
  await page.close();
});

// A value the program's tree could never hold is refused, with its reason beside
// the field, and nothing changes; the values at the edges of the range are taken.
test('values that are no 32-bit integer, or -1, are refused with their reason', async () => {
  const { page, errori } = await apri('Refusals', '50 ');
  await page.select('#velocita', '15');
  for (const [scritto, perche] of [
    ['', 'scrivi un intero'],
    ['abc', "'abc' non e' un intero"],
    ['12.5', "'12.5' non e' un intero"],
    ['4 5', "'4 5' non e' un intero"],
    ['2147483648', "2147483648 e' fuori dall'intervallo a 32 bit"],
    ['-2147483649', "-2147483649 e' fuori dall'intervallo a 32 bit"],
    ['99999999999999999999', "99999999999999999999 e' fuori dall'intervallo a 32 bit"],
    ['-1', "-1 chiude l'input del programma: il suo albero non lo tiene mai"],
  ]) {
    for (const cosa of ['inserisci', 'cerca', 'cancella']) {
      await scrivi(page, [cosa, scritto]);
      const visto = await page.evaluate(() => ({ esito: document.getElementById('esito').textContent,
        invalido: document.getElementById('valore').getAttribute('aria-invalid'),
        contatore: document.getElementById('contatore').textContent,
        celle: document.querySelectorAll('#disegno .cella').length }));
      assert.deepEqual(visto, { esito: perche, invalido: 'true', contatore: '1 di 1', celle: 1 }, `${cosa} '${scritto}'`);
    }
  }
  for (const [scritto, v] of [['2147483647', 2147483647], ['-2147483648', -2147483648], [' +7 ', 7], ['007', 7], ['-0', 0]]) {
    await scrivi(page, ['inserisci', scritto]);
    const visto = await leggiPagina(page);
    assert.equal(visto.esito, '', scritto);
    assert.ok(visto.parole.startsWith(`${v}: `), `${scritto}: ${visto.parole}`);
  }
  assert.equal((await leggiPagina(page)).contatore, '6 di 6');
  assert.deepEqual(errori, []);
  await page.close();
});

// The blank board: the field and every control, and the empty tree said.
test('the blank board shows the field and the controls', async () => {
  const { page, errori } = await apri('Blank', '');
  const visti = await page.evaluate(() => ['valore', 'inserisci', 'cerca', 'cancella', 'unconfronto', 'confrontoprima',
    'avvia', 'codice', 'alberoVuoto'].filter((id) => document.getElementById(id).checkVisibility() &&
    !document.getElementById(id).disabled));
  assert.deepEqual(visti, ['valore', 'inserisci', 'cerca', 'cancella', 'unconfronto', 'confrontoprima', 'avvia', 'codice',
    'alberoVuoto']);
  assert.deepEqual(errori, []);
  await page.close();
});

// A page larger than it holds whole turns typed operations off, and says why.
test('a page that does not hold the whole tree says why values cannot be typed', async () => {
  const { page, errori } = await apri('NotWhole', casuali(20000, 0, 100000000, 73), { argomenti: ['--strada', '3'] });
  const visto = await page.evaluate(() => ({
    spenti: [...document.getElementById('scritti').elements].every((el) => el.disabled),
    esito: document.getElementById('esito').textContent,
  }));
  assert.ok(visto.spenti, 'the field and its buttons are off');
  assert.match(visto.esito, /^Inserire, cercare e cancellare valori si puo' sugli alberi che la pagina tiene interi: questa tiene \d+ delle \d+ celle/);
  assert.deepEqual(errori, []);
  await page.close();
});

// The address's fragment holds the state: a page opened with it shows the same
// cells at the same places, the same step, the same words and line.
test('the fragment, opened again, shows the same state', async () => {
  const ingresso = '50 30 70 20 40 ';
  const { page, errori } = await apri('Fragment', ingresso, { moto: 'reduce' });
  await page.select('#velocita', '15');
  const stato = async (p) => ({ ...(await statoDelMomento(p)), posti: (await leggiPosti(p)).map((c) => [c.e, c.posto]),
    esito: await p.$eval('#esito', (el) => el.textContent) });
  const stati = [];
  const tieni = async () => stati.push([await page.evaluate(() => location.hash), await stato(page)]);
  for (const op of [['inserisci', 35], ['inserisci', 45], ['cancella', 30], ['cerca', 44]]) {
    await scrivi(page, op);
    await tieni();
  }
  // Mid-way through the deletion, and at a step before the operations.
  await fuoriDalCampo(page);
  await premi(page, 'ArrowRight');
  await premi(page, 'ArrowUp');
  await premi(page, 'ArrowUp');
  await tieni();
  await premi(page, 'Home');
  await premi(page, 'ArrowRight');
  await tieni();
  assert.deepEqual(stati.map(([f]) => f), ['#passo=6&scritti=i35', '#passo=7&scritti=i35,i45',
    '#passo=8&scritti=i35,i45,c30', '#passo=8&scritti=i35,i45,c30&cerca=44', '#passo=8&scritti=i35,i45,c30&confronto=6',
    '#passo=1&scritti=i35,i45,c30']);
  for (const [frammento, prima] of stati) {
    const altra = await apri('FragmentAgain', ingresso, { moto: 'reduce', frammento });
    assert.deepEqual(await stato(altra.page), prima, frammento);
    assert.equal(await altra.page.evaluate(() => location.hash), frammento);
    assert.deepEqual(altra.errori, []);
    await altra.page.close();
  }
  assert.deepEqual(errori, []);
  await page.close();
});

// A link taken while a typed operation plays holds it already.
test('the fragment holds an operation while it plays', async () => {
  const { page, errori } = await apri('FragmentWhilePlaying', '50 30 70 ', { moto: 'reduce' });
  await page.select('#velocita', '900');
  await page.$eval('#valore', (el) => {
    el.value = '45';
  });
  await page.click('#inserisci');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.fermo), 'no', 'still playing');
  assert.equal(await page.evaluate(() => location.hash), '#passo=4&scritti=i45&confronto=1');
  assert.deepEqual(errori, []);
  await page.close();
});

// --- Screenshots, to look at: a deletion with two children mid-way, and an
// insertion with its line lit, on a phone, a laptop and a projector. ---
test('screenshots of a deletion mid-way and of the code lit', async () => {
  const ingresso = '50 30 70 20 40 60 80 35 45 33 37 ';
  for (const schermo of [{ nome: 'telefono', width: 375, height: 667 }, { nome: 'portatile', width: 1280, height: 800 },
    { nome: 'proiettore', width: 1920, height: 1080 }]) {
    const { page } = await apri('Lesson', ingresso, { viewport: schermo, moto: 'reduce',
      frammento: '#passo=12&scritti=c30&confronto=5' });
    await fermo(page);
    await page.screenshot({ path: join(schermate, `cancella-${schermo.nome}.png`), fullPage: schermo.width < 900 });
    await page.close();
    const codice = await apri('LessonCode', ingresso, { viewport: schermo, moto: 'reduce', frammento: '#passo=11&confronto=3' });
    await fermo(codice.page);
    await codice.page.screenshot({ path: join(schermate, `codice-${schermo.nome}.png`), fullPage: schermo.width < 900 });
    await codice.page.close();
  }
});
