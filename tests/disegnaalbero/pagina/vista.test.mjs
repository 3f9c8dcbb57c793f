// The page of disegnaalbero --pagina as a student and a teacher see it, in Debian's
// Chromium: the layout at four screen sizes, a fit whose labels can be read, zoom,
// a view that follows each step, pinch and overview, print and the dark scheme,
// contrast and glyphs, the tree by keyboard, the two timers, the empty tree; and
// screenshots of all of it, to look at.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  alPasso, alberoDiTesto, apri, apriSenzaScript, avviaBrowser, casuali, chiudiBrowser, cornice, daA,
  etichetteDellaStrada, fermo, leggiDisegno, lista, nellaCornice, premi, schermate, testoDi,
  valoriDi,
} from './comune.mjs';

before(avviaBrowser);
after(chiudiBrowser);

const schermi = [
  { nome: 'telefono', width: 375, height: 667 },
  { nome: 'tavoletta', width: 768, height: 1024 },
  { nome: 'portatile', width: 1280, height: 800 },
  { nome: 'proiettore', width: 1920, height: 1080 },
];
const sessione = '50 30 70 20 40 60 80 35 ';
const unMilione = casuali(1000000, 0, 100000000, 5);

// A change of media reaches the page with its next frame.
const unFotogramma = (page) => page.evaluate(() => new Promise((fatto) =>
  requestAnimationFrame(() => requestAnimationFrame(fatto))));

// The view: the scale (pixels a unit of the picture) and the picture's point at the
// frame's centre.
const vistaDi = (page) => page.evaluate(() => {
  const svg = document.getElementById('disegno');
  const m = document.getElementById('vista').getScreenCTM();
  const r = svg.getBoundingClientRect();
  const centro = new DOMPoint(r.left + r.width / 2, r.top + r.height / 2).matrixTransform(m.inverse());
  return { s: m.a, cx: centro.x, cy: centro.y };
});

// The cell of label `e`, as leggiDisegno gives it.
const cellaDi = async (page, e) => (await leggiDisegno(page)).celle.find((c) => c.etichetta === e);

// --- The layout at four screen sizes. ---

// The boxes of what a reader sees apart (controls, hints, panels, the picture's
// frame), of which no two may overlap unless one holds the other: of each, the part
// that the panels which scroll let show.
function leggiRiquadri(page) {
  return page.evaluate(() => {
    const scelti = [...document.querySelectorAll('h1, h2, h3, button, input, select, output, #tasti, #nota, ' +
      '#disegno, #panoramica, #parole, #notaCodice, #codice, #esito, #misure, #livelli, #notaVisite, #visita, ' +
      '#visite [role="radiogroup"] label')];
    const visibile = (el) => {
      let r = el.getBoundingClientRect();
      r = { x0: r.left, y0: r.top, x1: r.right, y1: r.bottom };
      for (let su = el.parentElement; su; su = su.parentElement) {
        if (getComputedStyle(su).overflowY !== 'visible') {
          const q = su.getBoundingClientRect();
          r = { x0: Math.max(r.x0, q.left), y0: Math.max(r.y0, q.top), x1: Math.min(r.x1, q.right), y1: Math.min(r.y1, q.bottom) };
        }
      }
      return r;
    };
    return scelti.map((el, i) => ({
      i, nome: el.id || `${el.tagName}: ${el.textContent.trim().slice(0, 20)}`, ...visibile(el),
      mostrato: el.getClientRects().length > 0 && getComputedStyle(el).visibility === 'visible',
      dentro: scelti.flatMap((a, j) => (a !== el && a.contains(el) ? [j] : [])),
    })).filter((r) => r.mostrato && r.x1 > r.x0 && r.y1 > r.y0);
  });
}

for (const schermo of schermi) {
  test(`at ${schermo.width}x${schermo.height}, nothing overlaps, the frame is large and nothing scrolls sideways`, async () => {
    const stretto = schermo.width < 900;
    for (const [nome, ingresso, passo] of [['small', casuali(30, 1, 99, 43), 21], ['large', unMilione, 30]]) {
      const { page, errori } = await apri(`Layout-${schermo.nome}-${nome}`, ingresso, { viewport: schermo });
      await alPasso(page, passo);
      const riquadri = await leggiRiquadri(page);
      for (const a of riquadri) {
        for (const b of riquadri) {
          if (a !== b && !a.dentro.includes(b.i) && !b.dentro.includes(a.i)) {
            const si = a.x0 < b.x1 - 0.5 && b.x0 < a.x1 - 0.5 && a.y0 < b.y1 - 0.5 && b.y0 < a.y1 - 0.5;
            assert.ok(!si, `${nome}: ${a.nome} overlaps ${b.nome}`);
          }
        }
      }
      const pagina = await page.evaluate(() => ({ larga: document.documentElement.scrollWidth, vista: innerWidth }));
      assert.ok(pagina.larga <= pagina.vista, `${nome}: no sideways scroll (${pagina.larga} > ${pagina.vista})`);
      const q = await cornice(page);
      const [w, h] = [q.destra - q.sinistra, q.basso - q.alto];
      assert.ok(w >= (stretto ? 0.9 : 0.6) * schermo.width, `${nome}: the frame ${w} wide`);
      assert.ok(h >= 0.45 * schermo.height, `${nome}: the frame ${h} high`);
      // Below 900 pixels the panels are under the picture.
      const aside = await page.$eval('aside', (el) => el.getBoundingClientRect().top);
      assert.equal(aside >= q.basso, stretto, `${nome}: the panels under the picture`);
      assert.deepEqual(errori, []);
      await page.close();
    }
  });
}

// --- The fit. ---

// Each label's height on the screen, in CSS pixels: its font's size at the scale.
function altezzeDelleEtichette(page) {
  return page.evaluate(() => {
    const svg = document.getElementById('disegno');
    const scala = document.getElementById('vista').getScreenCTM().a;
    const altezze = (sel) => [...svg.querySelectorAll(sel)].filter((el) => el.getClientRects().length > 0)
      .map((el) => parseFloat(getComputedStyle(el).fontSize) * scala);
    return { celle: altezze('.cella > text'), segni: altezze('.segno > text') };
  });
}

const adatti = [
  { nome: 'one value', ingresso: '42 ' },
  { nome: '7 values', ingresso: sessione.split(' ').slice(0, 7).join(' ') + ' ' },
  { nome: '30 random values', ingresso: casuali(30, 1, 99, 43) },
  { nome: '60 random values', ingresso: casuali(60, 1, 999, 44) },
  { nome: '100 random values', ingresso: casuali(100, 1, 999, 45) },
  { nome: '1000 random values', ingresso: casuali(1000, 0, 1000000, 46) },
  { nome: 'the chain 1..20', ingresso: daA(1, 20) },
  { nome: '1M random values', ingresso: unMilione },
];
test('the fit: labels from 12 pixels to twice their size, the picture centred or the root in view with an overview', async () => {
  for (const schermo of schermi) {
    for (const albero of adatti) {
      const { page, errori } = await apri('Fit', albero.ingresso, { viewport: schermo });
      const cosa = `${albero.nome} at ${schermo.width}x${schermo.height}`;
      const { celle, segni } = await altezzeDelleEtichette(page);
      assert.ok(celle.length > 0 && celle.every((a) => a >= 12 && a <= 28), `${cosa}: cells' labels ${celle[0]}`);
      assert.ok(segni.every((a) => a >= 12), `${cosa}: marks' labels ${segni[0]}`);
      const q = await cornice(page);
      const disegno = await leggiDisegno(page);
      const voci = [...disegno.celle, ...disegno.segni];
      const tutto = { sinistra: Math.min(...voci.map((v) => v.sinistra)), destra: Math.max(...voci.map((v) => v.destra)),
        alto: Math.min(...voci.map((v) => v.alto)), basso: Math.max(...voci.map((v) => v.basso)) };
      const panoramica = await page.$eval('#panoramica', (el) => el.getClientRects().length > 0);
      if (nellaCornice(tutto, q)) {
        // Centred, to the pixel.
        assert.ok(Math.abs((tutto.sinistra + tutto.destra) - (q.sinistra + q.destra)) < 2, `${cosa}: centred across`);
        assert.ok(Math.abs((tutto.alto + tutto.basso) - (q.alto + q.basso)) < 2, `${cosa}: centred down`);
        assert.equal(panoramica, false, `${cosa}: no overview`);
      } else {
        // The page opens on its last step: where the page steps through all the values,
        // the last one's road is lit, and the fit shows its end, a cell or the mark it
        // goes into; else the root.
        const accese = [...disegno.celle, ...disegno.segni].filter((v) => v.strada);
        const fuoco = accese.length > 0 ? accese.reduce((a, b) => (b.alto > a.alto ? b : a))
          : disegno.celle.find((c) => c.arrivo === 1);
        assert.ok(nellaCornice(fuoco, q), `${cosa}: the end of the road, or the root, in view`);
        assert.equal(panoramica, true, `${cosa}: an overview`);
      }
      assert.deepEqual(errori, []);
      await page.close();
    }
  }
});

// The overview shows where the view is, and a click on it takes the view there.
test('a click on the overview takes the view there', async () => {
  const { page } = await apri('Overview', unMilione, { moto: 'reduce' });
  const dove = await page.evaluate(() => {
    const p = document.getElementById('panoramica');
    const r = p.getBoundingClientRect();
    const punto = { x: r.left + r.width * 0.8, y: r.top + r.height * 0.6 };
    const u = new DOMPoint(punto.x, punto.y).matrixTransform(p.getScreenCTM().inverse());
    return { punto, u: { x: u.x, y: u.y } };
  });
  await page.mouse.click(dove.punto.x, dove.punto.y);
  await fermo(page);
  const vista = await vistaDi(page);
  assert.ok(Math.abs(vista.cx - dove.u.x) < 1 && Math.abs(vista.cy - dove.u.y) < 1, JSON.stringify(vista));
  // The rectangle on the overview is the view.
  const rettangolo = await page.$eval('#panoramicaVista', (r) => ['x', 'y', 'width', 'height'].map((a) => Number(r.getAttribute(a))));
  const q = await cornice(page);
  assert.ok(Math.abs(rettangolo[0] + rettangolo[2] / 2 - vista.cx) < 0.5 && Math.abs(rettangolo[1] + rettangolo[3] / 2 - vista.cy) < 0.5);
  assert.ok(Math.abs(rettangolo[2] * vista.s - (q.destra - q.sinistra)) < 0.5, JSON.stringify(rettangolo));
  await page.close();
});

// --- Zoom: around the lit road's last cell, or the cells in view; a cell always in view. ---
test('+ and - four times each keep a cell in view, around the lit cell when a road is lit', async () => {
  for (const [nome, ingresso] of [['100 random values', casuali(100, 1, 999, 45)], ['1M random values', unMilione]]) {
    const { page, errori } = await apri('Zoom', ingresso, { moto: 'reduce' });
    const valori = valoriDi(ingresso);
    for (const passo of [null, 5]) {
      if (passo !== null) {
        await alPasso(page, passo);
      }
      for (const [tasto, pulsante] of [['+', '#piu'], ['-', '#meno']]) {
        for (let volte = 0; volte < 4; volte++) {
          if (volte % 2 === 0) {
            await premi(page, tasto);
          } else {
            await page.click(pulsante);
            await fermo(page);
          }
          const q = await cornice(page);
          const disegno = await leggiDisegno(page);
          assert.ok(disegno.celle.some((c) => c.mostrato && nellaCornice(c, q)), `${nome}: a cell in view after ${tasto}`);
          if (passo !== null) {
            assert.ok(nellaCornice(await cellaDi(page, valori[passo - 1]), q), `${nome}: the lit cell in view after ${tasto}`);
          }
        }
      }
    }
    assert.deepEqual(errori, []);
    await page.close();
  }
});

// Two fingers zoom and pan: the point between them stays between them.
test('two fingers zoom and pan the picture', async () => {
  const { page } = await apri('Pinch', casuali(100, 1, 999, 45), { moto: 'reduce' });
  const q = await cornice(page);
  const centro = { x: (q.sinistra + q.destra) / 2, y: (q.alto + q.basso) / 2 };
  const prima = await vistaDi(page);
  const cdp = await page.createCDPSession();
  const dita = (d, dx) => [{ x: centro.x - d + dx, y: centro.y, id: 1 }, { x: centro.x + d + dx, y: centro.y, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: dita(40, 0) });
  for (let passo = 1; passo <= 4; passo++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: dita(40 + 10 * passo, 15 * passo) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await fermo(page);
  const dopo = await vistaDi(page);
  assert.ok(Math.abs(dopo.s / prima.s - 80 / 40) < 0.01, `twice as large: ${prima.s} ${dopo.s}`);
  // The point first under the fingers' middle, the frame's centre, is under it now,
  // 60 pixels right.
  assert.ok(Math.abs(prima.cx - (dopo.cx + 60 / dopo.s)) < 0.5 && Math.abs(prima.cy - dopo.cy) < 0.5,
    JSON.stringify([prima, dopo]));
  await page.close();
});

// --- The view follows the step. ---
test('after each step the step\'s cell is wholly in the frame', async () => {
  for (const [nome, ingresso] of [['500 random values', casuali(500, 0, 100000, 47)], ['the chain 1..200', daA(1, 200)]]) {
    const valori = valoriDi(ingresso);
    const { page, errori } = await apri('Follow', ingresso, { moto: 'reduce' });
    await page.focus('body');
    await premi(page, 'Home');
    const q = await cornice(page);
    for (let k = 1; k <= valori.length; k++) {
      await premi(page, 'ArrowRight');
      assert.ok(nellaCornice(await cellaDi(page, valori[k - 1]), q), `${nome}: step ${k}`);
    }
    // By the buttons, the slider and while playing, with smooth motion, it is there
    // once the view stops.
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
    for (const [come, k] of [['#primo', 0], ['#avanti', 1], ['#avanti', 2], ['#ultimo', valori.length], ['#indietro', valori.length - 1]]) {
      await page.click(come);
      await fermo(page);
      if (k > 0) {
        assert.ok(nellaCornice(await cellaDi(page, valori[k - 1]), q), `${nome}: ${come} to step ${k}`);
      }
    }
    await alPasso(page, Math.floor(valori.length / 2));
    assert.ok(nellaCornice(await cellaDi(page, valori[Math.floor(valori.length / 2) - 1]), q), `${nome}: the slider`);
    // Playing lights a road a comparison at a time: on the chain, 200 a value.
    await alPasso(page, valori.length - 2);
    await page.select('#velocita', '15');
    await page.click('#avvia');
    await fermo(page);
    assert.ok(nellaCornice(await cellaDi(page, valori[valori.length - 1]), q), `${nome}: played to the end`);
    assert.deepEqual(errori, []);
    await page.close();
  }
});

// On a page that holds a tree too large for its picture, each step's road is drawn
// whole: the marks on it open, and the cell is in view.
test('the road into a fold opens on a 100k page', async () => {
  const ingresso = casuali(100000, 0, 100000000, 48);
  const valori = valoriDi(ingresso);
  const testo = testoDi(ingresso, 1000);
  const { page, errori } = await apri('Fold', ingresso, { moto: 'reduce' });
  const q = await cornice(page);
  const prova = async (k) => {
    const disegno = await leggiDisegno(page);
    const strada = etichetteDellaStrada(testo.strade[k - 1]);
    const accese = disegno.celle.filter((c) => c.strada);
    assert.equal(accese.length, strada.accese, `the road of step ${k}`);
    assert.ok(disegno.segni.every((s) => !s.strada), `no mark lit at step ${k}`);
    assert.ok(nellaCornice(disegno.celle.find((c) => c.etichetta === valori[k - 1]), q), `step ${k} in view`);
  };
  await page.focus('body');
  await premi(page, 'Home');
  for (let k = 1; k <= 30; k++) {
    await premi(page, 'ArrowRight');
    await prova(k);
  }
  for (const k of [1000, 400, 999]) {
    await alPasso(page, k);
    await prova(k);
  }
  assert.deepEqual(errori, []);
  await page.close();
});

// --- The tree by keyboard. ---
test('Tab reaches the tree, and the arrows walk it from each cell to its parent and children', async () => {
  for (const [nome, ingresso] of [['the session', sessione], ['40 random values with repeats', casuali(40, 0, 30, 49)]]) {
    const albero = alberoDiTesto(ingresso);
    const valori = valoriDi(ingresso);
    const { page, errori } = await apri('Keys', ingresso, { moto: 'reduce' });
    const aFuoco = () => page.evaluate(() => ({
      etichetta: Number(document.activeElement.dataset.etichetta), nome: document.activeElement.getAttribute('aria-label'),
      contatore: document.getElementById('contatore').textContent,
    }));
    await page.focus('#adatta');
    for (let volte = 0; volte < 10 && !(await page.evaluate(() => document.activeElement.closest('#disegno'))); volte++) {
      await page.keyboard.press('Tab');
    }
    const radice = valori[0];
    assert.equal((await aFuoco()).etichetta, radice, `${nome}: Tab reaches the root`);
    const contatore = (await aFuoco()).contatore;
    // Down every side and back up, each cell named with its level and arrival.
    const cammina = async (e) => {
      const c = albero.get(e);
      const qui = await aFuoco();
      assert.equal(qui.etichetta, e);
      assert.equal(qui.nome, `${e}, livello ${c.livello}, arrivato al passo ${valori.indexOf(e) + 1}`);
      for (const [lato, tasto] of [[0, 'ArrowLeft'], [1, 'ArrowRight']]) {
        await premi(page, tasto);
        if (c.figli[lato] === null) {
          assert.equal((await aFuoco()).etichetta, e, `${nome}: no child of ${e} on side ${lato}`);
          continue;
        }
        await cammina(c.figli[lato]);
        await premi(page, 'ArrowUp');
        assert.equal((await aFuoco()).etichetta, e, `${nome}: back up to ${e}`);
      }
      await premi(page, 'ArrowDown');
      assert.equal((await aFuoco()).etichetta, c.figli[0] ?? c.figli[1] ?? e, `${nome}: down from ${e}`);
      if (c.figli[0] !== null || c.figli[1] !== null) {
        await premi(page, 'ArrowUp');
      }
    };
    await cammina(radice);
    await premi(page, 'ArrowUp');
    assert.equal((await aFuoco()).etichetta, radice, `${nome}: nothing above the root`);
    assert.equal((await aFuoco()).contatore, contatore, `${nome}: arrows in the tree do not step`);
    // Enter says what the cell is; outside the tree the arrows step again.
    await page.keyboard.press('Enter');
    assert.match(await page.$eval('#nota', (el) => el.textContent), new RegExp(`^${radice}: livello 1,`));
    await page.focus('#avanti');
    await premi(page, 'ArrowLeft');
    assert.notEqual((await aFuoco()).contatore, contatore, `${nome}: arrows outside the tree step`);
    // At an early step, a child still to come is not reached.
    await page.focus('#adatta');
    await alPasso(page, 1);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    while (!(await page.evaluate(() => document.activeElement.closest('#disegno')))) {
      await page.keyboard.press('Tab');
    }
    assert.equal((await aFuoco()).etichetta, radice);
    await premi(page, 'ArrowDown');
    assert.equal((await aFuoco()).etichetta, radice, `${nome}: no child at step 1`);
    assert.deepEqual(errori, []);
    await page.close();
  }
});

// Every control is reached by Tab and has a name a screen reader says; the tree is
// one stop of Tab, and each of its cells and marks is named.
test('every control is reached by the keyboard and named', async () => {
  const { page } = await apri('Controls', sessione, { argomenti: ['--livelli', '2'] });
  const controlli = await page.evaluate(() =>
    [...document.querySelectorAll('button, input, select')].map((el) => ({
      id: el.id || el.getAttribute('aria-label'),
      nome: el.getAttribute('aria-label') || el.closest('label')?.textContent.trim() || '',
    })));
  assert.ok(controlli.length >= 15);
  for (const c of controlli) {
    assert.notEqual(c.nome, '', `${c.id} has a name`);
  }
  const albero = await page.evaluate(() => [...document.querySelectorAll('#disegno .cella, #disegno .segno')]
    .map((el) => ({ nome: el.getAttribute('aria-label'), tab: el.tabIndex, ruolo: el.getAttribute('role') })));
  assert.ok(albero.every((v) => v.nome && v.ruolo === 'button'), 'each item of the tree named');
  assert.equal(albero.filter((v) => v.tab === 0).length, 1, 'the tree is one stop of Tab');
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
  assert.ok(raggiunti.has('50, livello 1, arrivato al passo 1'), 'the tree reached by Tab');
  await page.close();
});

// --- Timers: the steps and the visits each have their own. ---
test('starting a visit while the steps play stops the steps, and the other way round', async () => {
  const ingresso = casuali(30, 1, 99, 43);
  const valori = valoriDi(ingresso);
  const { page, errori } = await apri('Timers', ingresso, { moto: 'reduce' });
  const stato = () => page.evaluate(() => ({
    avvia: document.getElementById('avvia').getAttribute('aria-pressed'),
    gioca: document.getElementById('gioca').getAttribute('aria-pressed'),
    fermo: document.documentElement.dataset.fermo,
    contatore: document.getElementById('contatore').textContent,
    entrambe: document.querySelectorAll('#disegno .strada.visitato').length,
  }));
  await page.select('#velocita', '900');
  await alPasso(page, 12);
  await page.click('#avvia');
  assert.deepEqual({ ...(await stato()), contatore: '' }, { avvia: 'true', gioca: 'false', fermo: 'no', contatore: '', entrambe: 0 });
  await page.click('#gioca');
  const k = Number((await stato()).contatore.split(' ')[0]);
  assert.deepEqual({ ...(await stato()), contatore: '' }, { avvia: 'false', gioca: 'true', fermo: 'no', contatore: '', entrambe: 0 });
  await page.select('#velocita', '15');
  await fermo(page);
  // The visit went through the tree at the step where the steps stopped.
  assert.equal(await page.$eval('#rigaVisita', (el) => 'visita in preordine: ' + el.textContent),
    testoDi(lista(valori.slice(0, k)), 1).visite.preordine);
  await page.select('#velocita', '900');
  await page.click('#gioca');
  await page.click('#avvia');
  assert.deepEqual({ ...(await stato()), contatore: '' }, { avvia: 'true', gioca: 'false', fermo: 'no', contatore: '', entrambe: 0 });
  assert.equal(await page.$$eval('#disegno .visitato', (v) => v.length), 0, 'the visit is gone');
  await page.click('#avvia');
  await fermo(page);
  assert.equal((await stato()).avvia, 'false');
  assert.deepEqual(errori, []);
  await page.close();
});

// --- The empty tree. ---
test('the empty tree is a page that says so, with its controls', async () => {
  const { page, errori, file } = await apri('Empty', '');
  const vede = () => page.evaluate(() => ({
    vuoto: document.getElementById('alberoVuoto').getClientRects().length > 0 &&
      document.getElementById('alberoVuoto').textContent,
    controlli: ['passi', 'strumenti', 'visite'].every((id) => document.getElementById(id).getClientRects().length > 0),
    contatore: document.getElementById('contatore').textContent,
  }));
  assert.deepEqual(await vede(), { vuoto: "l'albero e' vuoto", controlli: true, contatore: '0 di 0' });
  for (const id of ['#avanti', '#avvia', '#gioca', '#passoVisita', '#fineVisita', '#piu', '#meno', '#adatta', '#iniziale']) {
    await page.click(id);
    await fermo(page);
  }
  await premi(page, 'ArrowRight');
  assert.deepEqual(await vede(), { vuoto: "l'albero e' vuoto", controlli: true, contatore: '0 di 0' });
  assert.deepEqual(errori, []);
  await page.close();
  const senza = await apriSenzaScript(file);
  assert.equal(await senza.$eval('#alberoVuoto', (el) => el.getClientRects().length > 0 && el.textContent), "l'albero e' vuoto");
  await senza.close();
  // A tree at its step 0 is empty too; its first value fills it.
  const piena = await apri('EmptyAtFirst', sessione, { moto: 'reduce' });
  const mostrato = () => piena.page.$eval('#alberoVuoto', (el) => el.getClientRects().length > 0);
  await premi(piena.page, 'Home');
  assert.equal(await mostrato(), true);
  await premi(piena.page, 'ArrowRight');
  assert.equal(await mostrato(), false);
  await piena.page.close();
});

// --- Looks: the dark scheme, print, contrast, glyphs. ---

// The contrast of every text shown against what lies under it, by WCAG's formula:
// an HTML text against its nearest background, a label of the picture against its
// cell's or mark's fill.
function leggiContrasti(page) {
  return page.evaluate(() => {
    const canali = (c) => {
      const m = c.match(/rgba?\(([^)]+)\)/);
      const [r, g, b, a = 1] = m[1].split(/[ ,/]+/).filter((x) => x !== '').map(Number);
      return { rgb: [r, g, b], a };
    };
    const luce = ([r, g, b]) => [r, g, b].map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
    const rapporto = (a, b) => (Math.max(luce(a), luce(b)) + 0.05) / (Math.min(luce(a), luce(b)) + 0.05);
    const sfondo = (el) => {
      for (let e = el; e; e = e.parentElement) {
        const c = canali(getComputedStyle(e).backgroundColor);
        if (c.a > 0) {
          return c.rgb;
        }
      }
      return [255, 255, 255];
    };
    const trovati = [];
    const cammino = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let t = cammino.nextNode(); t; t = cammino.nextNode()) {
      const el = t.parentElement;
      if (t.textContent.trim() === '' || el.closest('script, noscript, option') || el.getClientRects().length === 0 ||
          getComputedStyle(el).visibility !== 'visible') {
        continue;
      }
      let testo;
      let fondo;
      if (el instanceof SVGElement) {
        const forma = el.parentElement.querySelector(':scope > rect, :scope > path');
        testo = canali(getComputedStyle(el).fill).rgb;
        fondo = forma ? canali(getComputedStyle(forma).fill).rgb : sfondo(el.closest('svg'));
      } else {
        testo = canali(getComputedStyle(el).color).rgb;
        fondo = sfondo(el);
      }
      const classe = [el.parentElement.getAttribute('class'), el.getAttribute('class')].filter(Boolean).join(' ');
      trovati.push({ testo: t.textContent.trim().slice(0, 30), classe: classe || el.tagName, rapporto: rapporto(testo, fondo) });
    }
    for (const el of document.querySelectorAll('select')) {
      trovati.push({ testo: 'select', classe: el.id, rapporto: rapporto(canali(getComputedStyle(el).color).rgb, sfondo(el)) });
    }
    return trovati;
  });
}

// Puts on a cell and a mark each look they can take, so that every one is measured.
const tuttiGliStati = (page) => page.evaluate(() => {
  const stati = ['', 'strada', 'strada ripetuto', 'strada confronto', 'nuova', 'strada bersaglio', 'visitato',
    'visitato ultimoVisitato'];
  const celle = [...document.querySelectorAll('#disegno .cella:not(.futuro)')];
  const segni = [...document.querySelectorAll('#disegno .segno:not(.futuro)')];
  stati.forEach((s, i) => {
    if (celle[i]) {
      celle[i].setAttribute('class', `cella ${s}`);
    }
    if (segni[i] && !/ripetuto|confronto|nuova|bersaglio/.test(s)) {
      segni[i].setAttribute('class', `segno ${s}`);
    }
  });
});

test('every text and label has 4.5:1 against its background, in the light and the dark scheme', async () => {
  for (const schema of ['light', 'dark']) {
    const { page } = await apri('Contrast', casuali(200000, 0, 100000000, 50), { schema, moto: 'reduce' });
    // The empty picture, a road, a visit with its numbers, the marks and a note, and
    // every look a cell and a mark can take; then playing.
    await alPasso(page, 0);
    const misurati = [...await leggiContrasti(page)];
    await alPasso(page, 7);
    misurati.push(...await leggiContrasti(page));
    await page.click('#passoVisita');
    await page.click('#passoVisita');
    misurati.push(...await leggiContrasti(page));
    await premi(page, 'End');
    await page.$eval('#disegno .cella', (el) => el.dispatchEvent(new MouseEvent('click', { bubbles: true })));
    await tuttiGliStati(page);
    misurati.push(...await leggiContrasti(page));
    await page.select('#velocita', '900');
    await page.click('#avvia');
    misurati.push(...await leggiContrasti(page));
    for (const classe of ['cella', 'segno', 'strada', 'ripetuto', 'confronto', 'nuova', 'bersaglio', 'ultimoVisitato',
      'ordine', 'detto', 'corrente', 'P', 'BUTTON']) {
      assert.ok(misurati.some((m) => m.classe.split(' ').includes(classe)), `${schema}: ${classe} measured`);
    }
    assert.ok(misurati.some((m) => m.testo === "l'albero e' vuoto"), `${schema}: the empty tree's words measured`);
    for (const m of misurati) {
      assert.ok(m.rapporto >= 4.5, `${schema}: "${m.testo}" (${m.classe}) at ${m.rapporto.toFixed(2)}:1`);
    }
    await page.close();
  }
});

test('the dark scheme follows the system\'s, and the picture stays readable in it', async () => {
  const { page } = await apri('Dark', sessione, { schema: 'dark' });
  const colori = await page.evaluate(() => ({
    pagina: getComputedStyle(document.documentElement).backgroundColor,
    quadro: getComputedStyle(document.getElementById('disegno')).backgroundColor,
    cella: getComputedStyle(document.querySelector('#disegno .cella > rect')).fill,
    etichetta: getComputedStyle(document.querySelector('#disegno .cella > text')).fill,
  }));
  const scuro = (c) => c.match(/\d+/g).slice(0, 3).map(Number).every((v) => v < 60);
  assert.ok(scuro(colori.pagina) && scuro(colori.quadro) && scuro(colori.cella), JSON.stringify(colori));
  assert.ok(!scuro(colori.etichetta), JSON.stringify(colori));
  await page.close();
});

test('printed, the page is the picture alone, whole, on white, with the step and its words', async () => {
  for (const [nome, ingresso] of [['the session', sessione], ['1M random values', unMilione]]) {
    const { page } = await apri('Print', ingresso, { schema: 'dark', moto: 'reduce' });
    await alPasso(page, 5);
    const primaVista = await vistaDi(page);
    await page.emulateMediaType('print');
    await unFotogramma(page);
    const stampa = await page.evaluate(() => {
      const visto = (id) => document.getElementById(id).getClientRects().length > 0;
      const svg = document.getElementById('disegno');
      const q = svg.getBoundingClientRect();
      const mostrate = [...svg.querySelectorAll('.cella, .segno')].filter((el) => el.getClientRects().length > 0);
      return {
        visti: ['disegno', 'contatore', 'parole'].filter(visto),
        nascosti: ['avanti', 'strumenti', 'scritti', 'programma', 'riepilogo', 'visite', 'panoramica', 'nota']
          .filter((id) => !visto(id)),
        fondo: [document.documentElement, svg].map((el) => getComputedStyle(el).backgroundColor),
        intero: mostrate.every((el) => {
          const r = el.getBoundingClientRect();
          return r.left >= q.left - 0.5 && r.right <= q.right + 0.5 && r.top >= q.top - 0.5 && r.bottom <= q.bottom + 0.5;
        }),
      };
    });
    assert.deepEqual(stampa.visti, ['disegno', 'contatore', 'parole'], nome);
    assert.deepEqual(stampa.nascosti, ['avanti', 'strumenti', 'scritti', 'programma', 'riepilogo', 'visite', 'panoramica',
      'nota'], nome);
    assert.deepEqual(stampa.fondo, ['rgb(255, 255, 255)', 'rgb(255, 255, 255)'], nome);
    assert.ok(stampa.intero, `${nome}: the whole picture`);
    await page.screenshot({ path: join(schermate, `stampa-${nome.split(' ')[0]}.png`), fullPage: true });
    await page.emulateMediaType(null);
    await unFotogramma(page);
    assert.deepEqual(await vistaDi(page), primaVista, `${nome}: the view back`);
    await page.close();
  }
});

// The code points a TrueType font maps, from its cmap's subtable of format 4.
function puntiDelFont(file) {
  assert.ok(existsSync(file), `${file}, of Debian's fonts-dejavu-core (which chromium brings)`);
  const b = readFileSync(file);
  let cmap = 0;
  for (let t = 0; t < b.readUInt16BE(4); t++) {
    if (b.toString('latin1', 12 + 16 * t, 16 + 16 * t) === 'cmap') {
      cmap = b.readUInt32BE(12 + 16 * t + 8);
    }
  }
  const punti = new Set();
  for (let s = 0; s < b.readUInt16BE(cmap + 2); s++) {
    const o = cmap + b.readUInt32BE(cmap + 8 + 8 * s);
    if (b.readUInt16BE(o) !== 4) {
      continue;
    }
    const segmenti = b.readUInt16BE(o + 6) / 2;
    const [fine, inizio, delta, salto] = [0, 1, 2, 3].map((k) => o + 14 + k * 2 * segmenti + (k > 0 ? 2 : 0));
    for (let i = 0; i < segmenti; i++) {
      const [a, z] = [b.readUInt16BE(inizio + 2 * i), b.readUInt16BE(fine + 2 * i)];
      const [d, r] = [b.readInt16BE(delta + 2 * i), b.readUInt16BE(salto + 2 * i)];
      for (let c = a; c <= z && c !== 0xffff; c++) {
        const g = r === 0 ? c : b.readUInt16BE(salto + 2 * i + r + 2 * (c - a));
        if (g !== 0 && ((g + d) & 0xffff) !== 0) {
          punti.add(c);
        }
      }
    }
  }
  return punti;
}

test('every character the page uses has a glyph in DejaVu Sans and DejaVu Sans Mono', async () => {
  const font = ['DejaVuSans.ttf', 'DejaVuSansMono.ttf'].map((f) => puntiDelFont(join('/usr/share/fonts/truetype/dejavu', f)));
  const { page, file } = await apri('Glyphs', casuali(200000, 0, 100000000, 50), { moto: 'reduce' });
  // The file as written, its escapes, and what the page shows as it plays and tells.
  const sorgente = readFileSync(file, 'utf8');
  let caratteri = sorgente + [...sorgente.matchAll(/\\u([0-9a-fA-F]{4})/g)].map((m) => String.fromCharCode(parseInt(m[1], 16))).join('');
  const mostrato = () => page.evaluate(() => document.body.innerText + document.title);
  caratteri += await mostrato();
  await page.select('#velocita', '900');
  await page.click('#avvia');
  caratteri += await mostrato();
  await page.click('#gioca');
  caratteri += await mostrato();
  await page.click('#gioca');
  await page.$eval('#disegno .cella', (el) => el.dispatchEvent(new MouseEvent('click', { bubbles: true })));
  caratteri += await mostrato();
  const senza = [...new Set(caratteri)].filter((c) => c.codePointAt(0) >= 0x20 && font.some((f) => !f.has(c.codePointAt(0))));
  assert.deepEqual(senza.map((c) => `U+${c.codePointAt(0).toString(16)}`), []);
  await page.close();
});

// --- Screenshots of the four screens, to look at: a small tree at several steps
// and a large one, in both schemes. ---
test('screenshots at four screen sizes, in both schemes', async () => {
  const piccolo = casuali(30, 1, 99, 43);
  for (const schema of ['light', 'dark']) {
    for (const schermo of schermi) {
      const cosa = `${schermo.nome}-${schema}`;
      const { page } = await apri('Screens', piccolo, { viewport: schermo, schema });
      for (const k of [0, 3, 12, 21]) {
        await alPasso(page, k);
        await page.screenshot({ path: join(schermate, `piccolo-${cosa}-passo-${k}.png`) });
      }
      await page.click('input[value="simmetrica"]');
      for (let i = 0; i < 6; i++) {
        await page.click('#passoVisita');
      }
      await fermo(page);
      await page.screenshot({ path: join(schermate, `piccolo-${cosa}-visita.png`) });
      await page.close();
      const grande = await apri('ScreensLarge', unMilione, { viewport: schermo, schema });
      await grande.page.screenshot({ path: join(schermate, `grande-${cosa}.png`) });
      await alPasso(grande.page, 40);
      await grande.page.screenshot({ path: join(schermate, `grande-${cosa}-passo-40.png`) });
      await grande.page.close();
    }
  }
  // The one shown beside the page's description: a class's example, its road lit.
  const esempio = await apri('Example', piccolo, { viewport: { width: 1100, height: 640 } });
  await alPasso(esempio.page, 21);
  await esempio.page.screenshot({ path: join(schermate, 'pagina.png') });
  await esempio.page.close();
});
