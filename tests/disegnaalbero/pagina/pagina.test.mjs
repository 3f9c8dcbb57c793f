// The page of disegnaalbero --pagina, opened from disk in Debian's Chromium and
// checked against what the text outputs of the same program say of the same input:
// the drawing of the same levels (--ascii --livelli), the roads (--strada), the
// visits (--visite) and the summary, of the whole input and of its first values.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  alPasso, alberoDiTesto, apri, apriSenzaScript, avviaBrowser, casuali, celleDisegnate, celleNelFile,
  chiudiBrowser, cornice, daA, disegnoAtteso, disegnoDiTesto, etichetteDellaStrada, fermo,
  leggiDisegno, lista, nellaCornice, ordina, scriviPagina, stradaIntera, testoDi, valoriDi, vociDisegnate,
} from './comune.mjs';

before(avviaBrowser);
after(chiudiBrowser);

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

const chiaveSegno = (s) => `${s.padre}/${s.lato}/${s.celle}`;


// The labels the page holds: the top levels within its budget and the first values
// stepped through, whose roads run through cells that came before them.
function etichetteTenute(ingresso, valori, passi) {
  const tenute = new Set(disegnoAtteso(ingresso, celleNelFile, Infinity).celle.map((c) => c.etichetta));
  valori.slice(0, passi).forEach((v) => tenute.add(v));
  return tenute;
}

// A tree of the table on a page of its own: its picture, its steps, its visits, its
// summary.
async function provaAlbero(t, albero) {
  const attesi = disegnoAtteso(albero.ingresso);
  const valori = valoriDi(albero.ingresso);
  const passi = Math.min(valori.length, 1000);
  const testo = testoDi(albero.ingresso, passi);
  const { page, errori, richieste } = await apri(albero.nome, albero.ingresso, { moto: 'reduce' });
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

  await t.test('shows at step k the first k values and the whole road of the k-th, drawn and lit', async () => {
    await page.focus('body');
    await page.keyboard.press('Home');
    const provati = Math.min(passi, albero.passiProvati ?? passi);
    // The page says a long road whole, where the text says how many comparisons more.
    const lunghe = testo.strade.slice(0, provati).some((r) => etichetteDellaStrada(r).oltre > 0);
    const intero = lunghe ? alberoDiTesto(albero.ingresso) : null;
    const vedi = async (k) => {
      const disegno = await leggiDisegno(page, false);
      const arrivati = new Set(valori.slice(0, k));
      // The marks on the roads open: the first picture's cells stay, others join it.
      const mostrati = disegno.celle.filter((c) => c.mostrato).map((c) => c.etichetta);
      assert.deepEqual(ordina(mostrati), ordina(disegno.celle.map((c) => c.etichetta).filter((v) => arrivati.has(v))),
        `step ${k}`);
      assert.ok([...disegnate].every((v) => !arrivati.has(v) || mostrati.includes(v)), `step ${k}`);
      const contatore = await page.$eval('#contatore', (el) => el.textContent);
      assert.ok(contatore.startsWith(`${k} di ${passi}`), contatore);
      if (k === 0) {
        assert.equal(disegno.celle.filter((c) => c.strada).length, 0);
        return;
      }
      const parole = await page.$eval('#parole', (el) => el.textContent);
      assert.equal(parole, stradaIntera(testo.strade[k - 1], intero), `the words of step ${k}`);
      const strada = etichetteDellaStrada(testo.strade[k - 1]);
      const accese = disegno.celle.filter((c) => c.strada).map((c) => c.etichetta);
      assert.ok(strada.confrontate.every((v) => accese.includes(v)), `the road of step ${k}`);
      assert.equal(accese.length, strada.accese, `the road of step ${k}`);
      assert.equal(disegno.segni.filter((s) => s.strada).length, 0, `no mark lit at step ${k}`);
      // The value's cell: a repeat lit at the road's end, a new one with its own look.
      const propria = disegno.celle.find((c) => c.etichetta === strada.valore);
      assert.deepEqual([propria.ripetuto, propria.strada, propria.nuova],
        [strada.ripetuto, strada.ripetuto, !strada.ripetuto], `the value's cell at step ${k}`);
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

  await t.test('lights each visit\'s cells in the order of its --visite line, numbered', async () => {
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
            const guarda = () => (document.documentElement.dataset.fermo === 'si' ? fine() : setTimeout(guarda, 20));
            guarda();
          });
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
        const celle = [...document.querySelectorAll('#disegno .cella')];
        return {
          ordine: [...new Set(ordine)],
          riga: $('nomeVisita').textContent + $('rigaVisita').textContent,
          disegnate: celle.map((el) => Number(el.dataset.etichetta)),
          numeri: celle.filter((el) => el.classList.contains('visitato')).map((el) =>
            [Number(el.dataset.etichetta), Number(el.dataset.ordine), Number(el.querySelector('.ordine text').textContent)]),
        };
      }, visita, conGioco);
      // The visit of the cells held, each a subtree's top, keeps their order.
      const [nome, etichette] = testo.visite[visita].split(': ');
      const visitate = etichette.trim().split(' ').filter((e) => tenute.has(Number(e)));
      assert.equal(accese.riga, `${nome}: ${visitate.map((e) => e + ' ').join('')}`, visita);
      const disegnateOra = new Set(accese.disegnate);
      const attese = visitate.map(Number).filter((v) => disegnateOra.has(v));
      assert.deepEqual(accese.ordine, attese, visita);
      // Each visited cell drawn carries its place in the visit, and shows it.
      const posto = new Map(visitate.map((e, p) => [Number(e), p + 1]));
      for (const [e, ordine, scritto] of accese.numeri) {
        assert.equal(ordine, posto.get(e), `${visita}: the place of ${e}`);
        assert.equal(scritto, ordine, `${visita}: the number shown on ${e}`);
      }
    }
  });

  await t.test('gives the figures of the text summary', async () => {
    const righe = await leggiRiepilogo(page);
    assert.deepEqual(righe.misure, testo.misure);
    assert.deepEqual(righe.livelli, testo.livelli);
  });

  await page.close();
}

// The trees four at a time, each on a page whose work is its own renderer's.
test('the trees of the table', { concurrency: 4 }, async (t) => {
  await Promise.all(alberi.map((albero) => t.test(albero.nome, (t) => provaAlbero(t, albero))));
});

// The summary's figures, each by its data-voce, and the cells per level.
function leggiRiepilogo(page) {
  return page.evaluate(() => ({
    titolo: document.getElementById('titolo-riepilogo').textContent,
    misure: [...document.querySelectorAll('#misure td[data-voce]')].map((td) => `${td.dataset.voce}: ${td.textContent}`),
    livelli: [...document.querySelectorAll('#livelli td[data-voce]')].map((td) =>
      `${td.dataset.voce}: ${td.textContent} ${td.parentElement.querySelector('td.barra span').style.width}`),
  }));
}

// Every panel describes the tree at step k: the summary and the cells per level, a
// click on a cell, and each visit are those of the program given the first k values.
const conRipetuti = [
  { nome: 'RepeatsNarrow', ingresso: casuali(60, 0, 30, 61) },
  { nome: 'RepeatsWide', ingresso: casuali(45, -500, 500, 62) },
  // A chain of 40 levels with repeats in it: the bars go by pairs of levels.
  { nome: 'RepeatsOnAChain', ingresso: daA(1, 40) + '7 7 40 1 20 ' },
];
for (const albero of conRipetuti) {
  test(`${albero.nome}: every panel describes the tree at step k`, async () => {
    const valori = valoriDi(albero.ingresso);
    const passi = valori.length;
    const { page, errori } = await apri(albero.nome, albero.ingresso, { moto: 'reduce' });
    const provati = [...new Set([0, 1, 2, 3, 5, 8, 13, 21, 34, passi - 1, passi])].filter((k) => k <= passi);
    for (const k of provati) {
      await alPasso(page, k);
      const primi = lista(valori.slice(0, k));
      const testo = testoDi(primi, 1);
      const riepilogo = await leggiRiepilogo(page);
      assert.equal(riepilogo.titolo, `Riepilogo dopo ${k} ${k === 1 ? 'valore' : 'valori'} di ${passi}`);
      assert.deepEqual(riepilogo.misure, testo.misure, `the summary at step ${k}`);
      assert.deepEqual(riepilogo.livelli, testo.livelli, `the levels at step ${k}`);

      const delPasso = alberoDiTesto(primi);
      const note = await page.evaluate(() => [...document.querySelectorAll('#disegno .cella')]
        .filter((el) => getComputedStyle(el).display !== 'none').map((el) => {
          el.dispatchEvent(new MouseEvent('click', { bubbles: true }));
          return [Number(el.dataset.etichetta), document.getElementById('nota').textContent];
        }));
      assert.equal(note.length, delPasso.size, `the cells at step ${k}`);
      for (const [e, nota] of note) {
        const c = delPasso.get(e);
        const sotto = `${c.sotto} ${c.sotto === 1 ? 'cella' : 'celle'}`;
        assert.equal(nota, `${e}: livello ${c.livello}, arrivata col valore numero ${valori.indexOf(e) + 1} ` +
          `dell'input; dopo ${k} ${k === 1 ? 'valore' : 'valori'} il suo sottoalbero ha ${sotto}.`);
      }

      for (const visita of ['preordine', 'simmetrica', 'postordine', 'livelli']) {
        const vista = await page.evaluate((visita) => {
          document.querySelector(`input[name="visita"][value="${visita}"]`).click();
          document.getElementById('fineVisita').click();
          return {
            riga: document.getElementById('nomeVisita').textContent + document.getElementById('rigaVisita').textContent,
            numeri: [...document.querySelectorAll('#disegno .cella.visitato')].map((el) =>
              [Number(el.dataset.etichetta), Number(el.dataset.ordine)]),
          };
        }, visita);
        assert.equal(vista.riga, testo.visite[visita], `the ${visita} visit at step ${k}`);
        const ordine = testo.visite[visita].split(': ')[1].trim().split(' ').filter((e) => e !== '').map(Number);
        assert.deepEqual(new Map(vista.numeri), new Map(ordine.map((e, p) => [e, p + 1])),
          `the numbers of the ${visita} visit at step ${k}`);
      }
      // The visit played stays at step k.
      await page.evaluate(() => {
        document.getElementById('velocita').value = '15';
        document.getElementById('gioca').click();
      });
      await fermo(page);
      assert.equal(await page.$eval('#rigaVisita', (el) => 'visita per livelli: ' + el.textContent), testo.visite.livelli);
      assert.ok((await page.$eval('#contatore', (el) => el.textContent)).startsWith(`${k} di ${passi}`));
    }
    assert.deepEqual(errori, []);
    await page.close();
  });
}

// Opening a mark draws the top levels of its subtree, still each left subtree left
// and each right one right, with the counts of the text, and puts the focus on its
// root with the mark's parent in view; each mark is named by its side and parent; a
// mark whose cells the page does not hold says so.
test('Large: a mark opens its subtree, or says its cells are not in the page', async () => {
  const albero = alberi.find((a) => a.nome === 'Large');
  const { page, errori } = await apri('LargeOpened', albero.ingresso, { moto: 'reduce' });
  const prima = await leggiDisegno(page);
  for (const s of prima.segni) {
    assert.equal(s.nome, `sottoalbero ${s.lato === 0 ? 'sinistro' : 'destro'} di ${s.padre}: ${s.celle} celle`);
  }
  const livelli = disegnoAtteso(albero.ingresso).celle.reduce((m, c) => Math.max(m, c.livello), 0);
  // The whole tree gives the parents, the drawings of more levels the marks.
  const piu = alberoDiTesto(albero.ingresso);
  const conti = new Map();
  for (let l = livelli; l <= livelli + 20; l++) {
    for (const s of disegnoDiTesto(albero.ingresso, l).segni) {
      conti.set(`${s.padre}/${s.lato}`, s.celle);
    }
  }
  const segno = prima.segni.reduce((a, b) => (b.celle > a.celle ? b : a));
  // The mark below the cell of label `padre` on `lato`.
  const segnoDi = (padre, lato) => page.evaluateHandle((padre, lato) =>
    [...document.querySelectorAll('#disegno .segno')].find((s) => s.dataset.lato === String(lato) &&
      document.querySelector(`#disegno .cella[data-i="${s.dataset.padre}"]`).dataset.etichetta === String(padre)),
  padre, lato);
  await (await segnoDi(segno.padre, segno.lato)).evaluate((el) =>
    el.dispatchEvent(new MouseEvent('click', { bubbles: true })));
  await fermo(page);
  const dopo = await leggiDisegno(page);
  const nuove = dopo.celle.length - prima.celle.length;
  assert.ok(nuove > 0 && nuove <= Math.max(Math.min(celleDisegnate - prima.celle.length, vociDisegnate), 1),
    `${nuove} cells opened`);
  const daPrima = new Set(prima.celle.map((c) => c.etichetta));
  const aperte = dopo.celle.filter((c) => !daPrima.has(c.etichetta));
  // Every cell opened lies in the mark's subtree.
  for (const c of aperte) {
    let su = piu.get(c.etichetta);
    while (su.padre !== segno.padre) {
      su = piu.get(su.padre);
    }
    assert.equal(su.lato, segno.lato, `${c.etichetta} below the mark opened`);
  }
  controllaLati({ celle: dopo.celle.map((c) => piu.get(c.etichetta)) }, dopo);
  for (const s of dopo.segni) {
    const atteso = conti.get(`${s.padre}/${s.lato}`);
    if (atteso !== undefined) {
      assert.equal(s.celle, atteso, `the mark below ${s.padre}`);
    }
  }
  // The focus on the subtree's root, which is in view with the mark's parent.
  const radice = piu.get(segno.padre).figli[segno.lato];
  const quadro = await cornice(page);
  assert.equal(await page.evaluate(() => Number(document.activeElement.dataset.etichetta)), radice);
  for (const e of [segno.padre, radice]) {
    assert.ok(nellaCornice(dopo.celle.find((c) => c.etichetta === e), quadro), `${e} in view`);
  }
  // By the keyboard: Enter on a mark opens it, and the focus goes to its root.
  const altro = dopo.segni.find((s) => s.mostrato && s.padre === radice) ?? dopo.segni.find((s) => s.mostrato);
  await (await segnoDi(altro.padre, altro.lato)).evaluate((el) => el.focus());
  await page.keyboard.press('Enter');
  await fermo(page);
  assert.equal(await page.evaluate(() => Number(document.activeElement.dataset.etichetta)),
    piu.get(altro.padre).figli[altro.lato]);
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

// The program writes the picture and the summary into the page: they show with
// scripts off.
test('shows the picture and the summary with scripts off', async () => {
  const albero = alberi.find((a) => a.nome === 'Perfect15');
  const page = await apriSenzaScript(scriviPagina('NoScript', albero.ingresso));
  const disegno = await leggiDisegno(page);
  const attesi = disegnoAtteso(albero.ingresso);
  assert.deepEqual(ordina(disegno.celle.map((c) => c.etichetta)), ordina(attesi.celle.map((c) => c.etichetta)));
  assert.ok(disegno.celle.every((c) => c.mostrato));
  controllaLati(attesi, disegno);
  const misure = await leggiRiepilogo(page);
  assert.deepEqual(misure.misure, testoDi(albero.ingresso, 15).misure);
  await page.close();
});

test('draws no more levels than --livelli says', async () => {
  const albero = alberi.find((a) => a.nome === 'Perfect15');
  const { page, errori } = await apri('TwoLevels', albero.ingresso, { argomenti: ['--livelli', '2'] });
  const disegno = await leggiDisegno(page);
  const attesi = disegnoDiTesto(albero.ingresso, 2);
  assert.deepEqual(ordina(disegno.celle.map((c) => c.etichetta)), ordina(attesi.celle.map((c) => c.etichetta)));
  assert.deepEqual(disegno.segni.map(chiaveSegno).sort(), attesi.segni.map(chiaveSegno).sort());
  assert.deepEqual(errori, []);
  await page.close();
});

// The words of the input that were no integer are counted on the page, as the
// program tells them on standard error; a page with none says nothing of them.
test('says how many words of the input were skipped', async () => {
  for (const [ingresso, saltate] of [['5 x 3 12.5 abc 7 ', '3'], ['5 3 7 ', null]]) {
    const { page, errori } = await apri('Skipped', ingresso);
    const detto = await page.evaluate(() => {
      const numero = document.querySelector('#saltate [data-saltate]');
      return numero && numero.checkVisibility() ? numero.textContent : null;
    });
    assert.equal(detto, saltate, ingresso);
    assert.deepEqual(errori, []);
    await page.close();
  }
});
