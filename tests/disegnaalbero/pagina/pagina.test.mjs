// The page of disegnaalbero --pagina, opened from disk in Debian's Chromium and
// checked against what the text outputs of the same program say of the same input:
// the drawing of the same levels (--ascii --livelli), the roads (--strada), the
// visits (--visite) and the summary. Run by ctest (label pagina) with the programs
// and the browser named in the environment; screenshots go to ALBERO_SCHERMATE.

import { test, before, after } from 'node:test';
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
const schermate = process.env.ALBERO_SCHERMATE;
// The page's budgets (paginadirama.h): the cells of the top levels its picture
// draws, and those it holds besides the cells of the values it steps through.
const celleDisegnate = 3000;
const vociDisegnate = 64; // cells and marks side by side
const celleNelFile = 16383;

// --- Inputs: from the tests' one generator, through campionitesto. ---
const casuali = (quanti, da, a, seme) =>
  execFileSync(process.env.ALBERO_CAMPIONI, ['casuali', quanti, da, a, seme].map(String),
    { maxBuffer: 1 << 30 }).toString();
const lista = (valori) => valori.join(' ') + ' ';
const daA = (da, a) => {
  const v = [];
  for (let i = da; da <= a ? i <= a : i >= a; i += da <= a ? 1 : -1) {
    v.push(i);
  }
  return lista(v);
};

// The trees of the drawings' tables, and random inputs with repeats.
const perfetto15 = '8 4 12 2 6 10 14 1 3 5 7 9 11 13 15 ';
const alberi = [
  { nome: 'OneCell', ingresso: '5 ' },
  { nome: 'TheSession', ingresso: '50 30 70 20 40 ' },
  { nome: 'TheSessionWithRepeats', ingresso: '50 30 70 20 40 30 60 50 ' },
  { nome: 'AscendingChain', ingresso: daA(1, 12) },
  { nome: 'DescendingChain', ingresso: daA(12, 1) },
  { nome: 'ZigZag', ingresso: '1 9 2 8 3 7 4 6 5 ' },
  { nome: 'Perfect15', ingresso: perfetto15 },
  { nome: 'Complete12', ingresso: '8 4 12 2 6 10 14 1 3 5 7 9 ' },
  { nome: 'WideLabels', ingresso: casuali(40, -2147483647, 2147483647, 7) },
  { nome: 'Random', ingresso: casuali(3000, -1000000, 1000000, 9) },
  { nome: 'RandomNarrow', ingresso: casuali(3000, -1000, 1000, 10) },
  { nome: 'RandomWide', ingresso: casuali(3000, 0, 99, 11) },
  { nome: 'RandomWithRepeats', ingresso: casuali(200, 0, 60, 40) },
  { nome: 'ManyRepeats', ingresso: casuali(2000, 0, 400, 41) },
  // Larger than the picture and the page hold: marks, some of them for cells
  // the page does not hold.
  { nome: 'Large', ingresso: casuali(200000, -100000000, 100000000, 42), passiProvati: 40 },
];

// --- What the text outputs say. ---
function esegui(argomenti, ingresso) {
  return execFileSync(disegna, argomenti, { input: ingresso + '-1\n', maxBuffer: 1 << 30 }).toString();
}

// The sideways drawing of the top `livelli` levels, as cells (label, parent, side)
// and marks (parent, side, cells), parents by label.
function disegnoDiTesto(ingresso, livelli) {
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

// The drawing of the most whole levels within `budget` cells and `voci` cells and
// marks side by side.
function disegnoAtteso(ingresso, budget = celleDisegnate, voci = vociDisegnate) {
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

// The labels the page holds: the top levels within its budget and the first values
// stepped through, whose roads run through cells that came before them.
function etichetteTenute(ingresso, valori, passi) {
  const tenute = new Set(disegnoAtteso(ingresso, celleNelFile, Infinity).celle.map((c) => c.etichetta));
  valori.slice(0, passi).forEach((v) => tenute.add(v));
  return tenute;
}

function testoDi(ingresso, passi) {
  const testo = esegui(['--ascii', '--strada', String(passi), '--visite', '--livelli', '1'], ingresso);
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
    strade: strade.filter((r) => !r.startsWith('valori letti dopo questi: ')),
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

// The labels a road line names: those compared, and the value's own.
function etichetteDellaStrada(riga) {
  const [valore, resto] = riga.split(': ');
  const confrontate = [...resto.matchAll(/(-?\d+) (?:sx|dx)/g)].map((m) => Number(m[1]));
  const altri = /altri (\d+) confronti|un altro confronto/.exec(resto);
  const oltre = altri === null ? 0 : altri[1] === undefined ? 1 : Number(altri[1]);
  return { valore: Number(valore), confrontate, oltre, ripetuto: resto.endsWith("gia' presente") };
}

// --- The browser. ---
let browser;
let cartella;
before(async () => {
  cartella = mkdtempSync(join(tmpdir(), 'albero-pagina-'));
  mkdirSync(schermate, { recursive: true });
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${join(cartella, 'profilo')}`];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox'); // Chromium refuses root with its sandbox
  }
  browser = await puppeteer.launch({ executablePath: process.env.ALBERO_CHROMIUM, headless: true,
    args, defaultViewport: { width: 1280, height: 800 } });
});
after(async () => {
  await browser?.close();
  rmSync(cartella, { recursive: true, force: true });
});

// Opens the page of `ingresso`, written by the program; what the browser said of it.
async function apri(nome, ingresso, argomenti = []) {
  const file = join(cartella, nome + '.html');
  writeFileSync(file, execFileSync(disegna, ['--pagina', ...argomenti],
    { input: ingresso + '-1\n', maxBuffer: 1 << 30 }));
  const page = await browser.newPage();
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
  await page.goto(indirizzo, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.pronta === 'si');
  return { page, errori, richieste };
}

// The drawn cells and marks, with where they are drawn and whether they show.
function leggiDisegno(page) {
  return page.evaluate(() => {
    // Of the shape alone: a label's glyphs, at a small scale, may be drawn larger.
    const dove = (el) => {
      const r = el.querySelector('rect, path').getBoundingClientRect();
      return { x: r.left + r.width / 2, sinistra: r.left, destra: r.right };
    };
    const mostrato = (el) => getComputedStyle(el).display !== 'none';
    const celle = [...document.querySelectorAll('#disegno .cella')].map((el) => ({
      i: Number(el.dataset.i), etichetta: Number(el.dataset.etichetta), arrivo: Number(el.dataset.arrivo),
      mostrato: mostrato(el), strada: el.classList.contains('strada'),
      ripetuto: el.classList.contains('ripetuto'), ...dove(el),
    }));
    const perIndice = new Map(celle.map((c) => [c.i, c.etichetta]));
    const segni = [...document.querySelectorAll('#disegno .segno')].map((el) => ({
      padre: perIndice.get(Number(el.dataset.padre)), lato: Number(el.dataset.lato),
      celle: Number(el.dataset.celle), mostrato: mostrato(el), strada: el.classList.contains('strada'),
      ...dove(el),
    }));
    return { celle, segni };
  });
}

// Every cell and mark of a left subtree lies left of each of its ancestors, every
// one of a right subtree right of it, from where the browser drew them.
function controllaLati(attesi, disegno) {
  const x = new Map(disegno.celle.map((c) => [c.etichetta, c]));
  const padreDi = new Map(attesi.celle.map((c) => [c.etichetta, c]));
  const controlla = (voce, padre, lato, cosa) => {
    for (let su = padre, l = lato; su !== null; ) {
      const antenato = x.get(su);
      if (l === 0) {
        assert.ok(voce.destra <= antenato.sinistra, `${cosa} left of ${su}`);
      } else {
        assert.ok(voce.sinistra >= antenato.destra, `${cosa} right of ${su}`);
      }
      const sopra = padreDi.get(su);
      [su, l] = [sopra.padre, sopra.lato];
    }
  };
  for (const c of attesi.celle) {
    if (c.padre !== null) {
      controlla(x.get(c.etichetta), c.padre, c.lato, `cell ${c.etichetta}`);
    }
  }
  for (const s of disegno.segni) {
    controlla(s, s.padre, s.lato, `the mark below ${s.padre}`);
  }
}

const ordina = (a) => [...a].sort((p, q) => p - q);
const chiaveSegno = (s) => `${s.padre}/${s.lato}/${s.celle}`;

for (const albero of alberi) {
  test(albero.nome, async (t) => {
    const attesi = disegnoAtteso(albero.ingresso);
    const valori = albero.ingresso.trim().split(/\s+/).map(Number);
    const passi = Math.min(valori.length, 1000);
    const testo = testoDi(albero.ingresso, passi);
    const { page, errori, richieste } = await apri(albero.nome, albero.ingresso);
    const disegnate = new Set(attesi.celle.map((c) => c.etichetta));
    const distinte = Number(testo.misure.find((m) => m.startsWith('valori distinti: ')).split(': ')[1]);
    const tenute = distinte > celleNelFile ? etichetteTenute(albero.ingresso, valori, passi)
      : new Set(valori);

    await t.test('loads with no error and no request outside the file', () => {
      assert.deepEqual(errori, []);
      assert.deepEqual(richieste, []);
    });

    await t.test('draws one cell per cell of the levels within the budget, and the marks', async () => {
      const disegno = await leggiDisegno(page);
      assert.deepEqual(ordina(disegno.celle.map((c) => c.etichetta)), ordina([...disegnate]));
      assert.ok(disegno.celle.every((c) => c.mostrato), 'the whole tree shows at first');
      assert.deepEqual(disegno.segni.map(chiaveSegno).sort(), attesi.segni.map(chiaveSegno).sort());
      controllaLati(attesi, disegno);
    });

    await t.test('shows at step k the first k values and the road of the k-th', async () => {
      await page.focus('body');
      await page.keyboard.press('Home');
      const provati = Math.min(passi, albero.passiProvati ?? passi);
      const vedi = async (k) => {
        const disegno = await leggiDisegno(page);
        const arrivati = new Set(valori.slice(0, k));
        const mostrati = disegno.celle.filter((c) => c.mostrato).map((c) => c.etichetta);
        assert.deepEqual(ordina(mostrati), ordina([...arrivati].filter((v) => disegnate.has(v))), `step ${k}`);
        const contatore = await page.$eval('#contatore', (el) => el.textContent);
        assert.ok(contatore.startsWith(`${k} di ${passi}`), contatore);
        if (k === 0) {
          assert.equal(disegno.celle.filter((c) => c.strada).length, 0);
          return;
        }
        const parole = await page.$eval('#parole', (el) => el.textContent);
        assert.equal(parole, testo.strade[k - 1], `the words of step ${k}`);
        const strada = etichetteDellaStrada(testo.strade[k - 1]);
        const tutte = [...strada.confrontate, strada.valore];
        const accese = disegno.celle.filter((c) => c.strada).map((c) => c.etichetta);
        const nelDisegno = tutte.filter((v) => disegnate.has(v));
        if (strada.oltre === 0) {
          assert.deepEqual(ordina(accese), ordina(nelDisegno), `the road of step ${k}`);
        } else {
          // The comparisons past those the words name may be drawn too.
          const nominate = new Set(tutte);
          assert.ok(nelDisegno.every((v) => accese.includes(v)), `the road of step ${k}`);
          assert.ok(accese.filter((v) => !nominate.has(v)).length <= strada.oltre, `the road of step ${k}`);
        }
        // What of the road is not drawn lies in one mark, lit.
        const fuori = tutte.length + strada.oltre - accese.length;
        assert.equal(disegno.segni.filter((s) => s.strada).length, fuori > 0 ? 1 : 0, `the mark of step ${k}`);
        const propria = disegno.celle.find((c) => c.etichetta === strada.valore);
        if (propria) {
          assert.equal(propria.ripetuto, strada.ripetuto, `a repeat at step ${k}`);
        }
      };
      await vedi(0);
      for (let k = 1; k <= provati; k++) {
        await page.keyboard.press('ArrowRight');
        await vedi(k);
      }
      for (let k = provati - 1; k >= Math.max(0, provati - 5); k--) {
        await page.keyboard.press('ArrowLeft');
        await vedi(k);
      }
      await page.keyboard.press('End');
    });

    await t.test('lights each visit\'s cells in the order of its --visite line', async () => {
      const conGioco = valori.length <= 60;
      for (const visita of ['preordine', 'simmetrica', 'postordine', 'livelli']) {
        const accese = await page.evaluate(async (visita, conGioco) => {
          document.querySelector(`input[name="visita"][value="${visita}"]`).click();
          const ordine = [];
          const $ = (id) => document.getElementById(id);
          if (conGioco) {
            // Played with its button, at the fastest speed, to its end: each turn is
            // a task of its own, so what changed is seen after each.
            const osserva = new MutationObserver((cambi) => {
              for (const c of cambi) {
                const e = Number(c.target.dataset.etichetta);
                if (c.target.classList.contains('cella') && c.target.classList.contains('visitato') &&
                    !ordine.includes(e)) {
                  ordine.push(e);
                }
              }
            });
            osserva.observe($('disegno'), { subtree: true, attributes: true, attributeFilter: ['class'] });
            $('velocita').value = '15';
            $('gioca').click();
            await new Promise((fine) => {
              const guarda = () => ($('gioca').getAttribute('aria-pressed') === 'false'
                ? fine() : setTimeout(guarda, 20));
              guarda();
            });
            await new Promise((fine) => setTimeout(fine, 0));
            osserva.disconnect();
          } else {
            // A step at a time to its end: the cell just visited is marked.
            for (let fatti = -1; fatti !== $('rigaVisita').textContent.length;) {
              fatti = $('rigaVisita').textContent.length;
              $('passoVisita').click();
              const ultima = document.querySelector('#disegno .cella.ultimoVisitato');
              if (ultima) {
                ordine.push(Number(ultima.dataset.etichetta));
              }
            }
          }
          const riga = $('nomeVisita').textContent + $('rigaVisita').textContent;
          return { ordine, riga };
        }, visita, conGioco);
        // The visit of the cells held, each a subtree's top, keeps their order.
        const [nome, etichette] = testo.visite[visita].split(': ');
        const visitate = etichette.trim().split(' ').filter((e) => tenute.has(Number(e)));
        assert.equal(accese.riga, `${nome}: ${visitate.map((e) => e + ' ').join('')}`, visita);
        const attese = testo.visite[visita].split(': ')[1].trim().split(' ').map(Number)
          .filter((v) => disegnate.has(v));
        assert.deepEqual(accese.ordine, attese, visita);
      }
    });

    await t.test('gives the figures of the text summary', async () => {
      const righe = await page.evaluate(() => ({
        misure: [...document.querySelectorAll('#misure tr')].map((r) =>
          `${r.querySelector('th').textContent}: ${r.querySelector('td').textContent}`),
        livelli: [...document.querySelectorAll('#livelli tr')].map((r) =>
          `${r.querySelector('th').textContent}: ${r.querySelector('td').textContent} ` +
          r.querySelector('td.barra span').style.width),
      }));
      assert.deepEqual(righe.misure, testo.misure);
      assert.deepEqual(righe.livelli, testo.livelli);
    });

    await page.close();
  });
}

// Opening a mark draws the top levels of its subtree, still each left subtree left
// and each right one right, with the counts of the text; a mark whose cells the page
// does not hold says so. Screenshots of the large tree, folded and opened.
test('Large: a mark opens its subtree, or says its cells are not in the page', async () => {
  const albero = alberi.find((a) => a.nome === 'Large');
  const { page, errori } = await apri('LargeOpened', albero.ingresso);
  await page.screenshot({ path: join(schermate, 'grande-ripiegato.png') });
  const prima = await leggiDisegno(page);
  const livelli = disegnoAtteso(albero.ingresso).celle.reduce((m, c) => Math.max(m, c.livello), 0);
  // The whole tree gives the parents, the drawings of more levels the marks.
  const piu = disegnoDiTesto(albero.ingresso, 1000);
  const conti = new Map();
  for (let l = livelli; l <= livelli + 20; l++) {
    for (const s of disegnoDiTesto(albero.ingresso, l).segni) {
      conti.set(`${s.padre}/${s.lato}`, s.celle);
    }
  }
  const segno = prima.segni.reduce((a, b) => (b.celle > a.celle ? b : a));
  await page.evaluate((padre, lato) => {
    const el = [...document.querySelectorAll('#disegno .segno')].find((s) =>
      document.querySelector(`#disegno .cella[data-i="${s.dataset.padre}"]`).dataset.etichetta === String(padre) &&
      s.dataset.lato === String(lato));
    el.dispatchEvent(new MouseEvent('click', { bubbles: true }));
  }, segno.padre, segno.lato);
  const dopo = await leggiDisegno(page);
  const nuove = dopo.celle.length - prima.celle.length;
  assert.ok(nuove > 0 && nuove <= Math.max(Math.min(celleDisegnate - prima.celle.length, vociDisegnate), 1),
    `${nuove} cells opened`);
  const daPrima = new Set(prima.celle.map((c) => c.etichetta));
  const padri = new Map(piu.celle.map((c) => [c.etichetta, c]));
  const aperte = dopo.celle.filter((c) => !daPrima.has(c.etichetta));
  // Every cell opened lies in the mark's subtree.
  for (const c of aperte) {
    let su = padri.get(c.etichetta);
    while (su.padre !== segno.padre) {
      su = padri.get(su.padre);
    }
    assert.equal(su.lato, segno.lato, `${c.etichetta} below the mark opened`);
  }
  controllaLati({ celle: dopo.celle.map((c) => padri.get(c.etichetta)) }, dopo);
  for (const s of dopo.segni) {
    const atteso = conti.get(`${s.padre}/${s.lato}`);
    if (atteso !== undefined) {
      assert.equal(s.celle, atteso, `the mark below ${s.padre}`);
    }
  }
  await page.screenshot({ path: join(schermate, 'grande-aperto.png') });
  // Opening the deepest mark again and again reaches the levels the page does not hold.
  const detto = await page.evaluate(() => {
    const y = (el) => el.transform.baseVal.consolidate().matrix.f;
    for (let volte = 0; volte < 40; volte++) {
      const segni = [...document.querySelectorAll('#disegno .segno')];
      const el = segni.reduce((a, b) => (y(b) > y(a) ? b : a));
      el.dispatchEvent(new MouseEvent('click', { bubbles: true }));
      const nota = document.getElementById('nota').textContent;
      if (nota.includes('non sono nella pagina')) {
        return nota;
      }
    }
    return '';
  });
  assert.match(detto, /^Le \d+ celle di questo sottoalbero non sono nella pagina/);
  assert.deepEqual(errori, []);
  await page.close();
});

// Screenshots of a small tree as it grows, its road lit, and during a visit.
test('TheSessionWithRepeats: screenshots at several steps', async () => {
  const albero = alberi.find((a) => a.nome === 'TheSessionWithRepeats');
  const { page } = await apri('Screenshots', albero.ingresso);
  await page.focus('body');
  await page.keyboard.press('Home');
  for (const k of [1, 3, 6, 7]) {
    while (Number(await page.$eval('#cursore', (el) => el.value)) < k) {
      await page.keyboard.press('ArrowRight');
    }
    await page.screenshot({ path: join(schermate, `piccolo-passo-${k}.png`) });
  }
  await page.keyboard.press('End');
  await page.click('input[value="simmetrica"]');
  for (let i = 0; i < 4; i++) {
    await page.click('#passoVisita');
  }
  await page.screenshot({ path: join(schermate, 'piccolo-visita.png') });
  await page.close();
  // The one shown beside the page's description: a class's example, its road lit.
  const esempio = await apri('Example', casuali(30, 1, 99, 43));
  await esempio.page.setViewport({ width: 1100, height: 640 });
  await esempio.page.focus('body');
  await esempio.page.keyboard.press('Home');
  for (let k = 0; k < 21; k++) {
    await esempio.page.keyboard.press('ArrowRight');
  }
  await esempio.page.evaluate(() => document.getElementById('adatta').click());
  await esempio.page.screenshot({ path: join(schermate, 'pagina.png') });
  await esempio.page.close();
});

// Every control is reached by Tab and has a name a screen reader says.
test('every control is reached by the keyboard and named', async () => {
  const { page } = await apri('Keys', '50 30 70 20 40 ');
  const controlli = await page.evaluate(() =>
    [...document.querySelectorAll('button, input, select, [role="button"]')].map((el) => ({
      id: el.id || el.getAttribute('aria-label'),
      nome: el.getAttribute('aria-label') || el.closest('label')?.textContent.trim() || '',
    })));
  assert.ok(controlli.length >= 15);
  for (const c of controlli) {
    assert.notEqual(c.nome, '', `${c.id} has a name`);
  }
  const raggiunti = new Set();
  await page.focus('body');
  for (let i = 0; i < controlli.length + 10; i++) {
    await page.keyboard.press('Tab');
    raggiunti.add(await page.evaluate(() =>
      document.activeElement.id || document.activeElement.getAttribute('aria-label')));
  }
  // Of the radio buttons, the one checked is in the order of Tab.
  for (const c of controlli.filter((c) => !['in postordine', 'simmetrica', 'per livelli'].includes(c.nome))) {
    assert.ok(raggiunti.has(c.id), `${c.id} reached by Tab`);
  }
  await page.close();
});

// The program writes the picture and the summary into the page: they show with
// scripts off.
test('shows the picture and the summary with scripts off', async () => {
  const albero = alberi.find((a) => a.nome === 'Perfect15');
  const file = join(cartella, 'NoScript.html');
  writeFileSync(file, execFileSync(disegna, ['--pagina'], { input: albero.ingresso + '-1\n' }));
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  const disegno = await leggiDisegno(page);
  const attesi = disegnoAtteso(albero.ingresso);
  assert.deepEqual(ordina(disegno.celle.map((c) => c.etichetta)), ordina(attesi.celle.map((c) => c.etichetta)));
  assert.ok(disegno.celle.every((c) => c.mostrato));
  controllaLati(attesi, disegno);
  const misure = await page.$$eval('#misure tr', (righe) => righe.length);
  assert.equal(misure, testoDi(albero.ingresso, 15).misure.length);
  await page.close();
});

test('draws no more levels than --livelli says', async () => {
  const albero = alberi.find((a) => a.nome === 'Perfect15');
  const { page, errori } = await apri('TwoLevels', albero.ingresso, ['--livelli', '2']);
  const disegno = await leggiDisegno(page);
  const attesi = disegnoDiTesto(albero.ingresso, 2);
  assert.deepEqual(ordina(disegno.celle.map((c) => c.etichetta)), ordina(attesi.celle.map((c) => c.etichetta)));
  assert.deepEqual(disegno.segni.map(chiaveSegno).sort(), attesi.segni.map(chiaveSegno).sort());
  assert.deepEqual(errori, []);
  await page.close();
});
