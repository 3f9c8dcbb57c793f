// The page's script: it shows what the program wrote into the page (#dati). The
// program laid out the first picture; this script draws it again with what the
// keyboard and a reader need, steps through the values, plays the visits, moves the
// view (fitted so that labels can be read, following each step), and lays the
// picture out again, by the same rule, when fold marks open. Its one piece of tree
// logic is the summary of the tree at a step, from the cells the page holds.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const dati = JSON.parse($('dati').textContent);
  const C = dati.celle;
  const n = C.etichetta.length;
  const svg = $('disegno');
  const passi = dati.strade.cella.length;
  // A position past the last value stepped through shows the whole tree.
  const tutti = dati.letti > passi ? passi + 1 : passi;

  // Each cell's children by side, from the parents the data gives: -1 for none held.
  const figli = [new Int32Array(n).fill(-1), new Int32Array(n).fill(-1)];
  for (let i = 1; i < n; i++) {
    figli[C.lato[i]][C.padre[i]] = i;
  }
  const celleDelLato = (i, lato) =>
    lato === 0 ? C.sinistro[i] : C.sottoalbero[i] - 1 - C.sinistro[i];
  const celleInParole = (k) => `${k} ${k === 1 ? 'cella' : 'celle'}`;

  // The sizes the program lays the first picture out with (paginadirama.cpp).
  const larghezzaCifra = 9;
  const spazioTraVoci = 12;
  const altezzaRiga = 72;
  const larghezzaCella = (e) => Math.max(32, String(e).length * larghezzaCifra + 16);
  const larghezzaSegno = (k) => Math.max(36, String(k).length * larghezzaCifra + 20);

  // --- The step: at step k the cells of the first k values read; past the last
  // value stepped, the whole tree. ---
  let passo = tutti;
  let luci = Infinity; // of the road of the step, the cells lit so far
  let attesa = -1; // the new cell of the step while its road is lit, kept out till then
  const nelPasso = (i) => passo >= tutti || C.arrivo[i] <= passo;
  const arrivato = (i) => nelPasso(i) && i !== attesa;
  // Whether the child of `i` on `lato`, a cell or a mark, is there at this step.
  function figlioArrivato(i, lato) {
    const f = figli[lato][i];
    if (f >= 0) {
      return arrivato(f);
    }
    // Not held, so it came after every value stepped through.
    return celleDelLato(i, lato) > 0 && passo >= tutti;
  }
  // The cells from the root to the cell of the k-th value.
  function stradaDi(k) {
    const strada = [];
    for (let i = dati.strade.cella[k - 1]; i >= 0; i = C.padre[i]) {
      strada.push(i);
    }
    return strada.reverse();
  }
  // The cells of the step's road lit so far: none during a visit.
  const stradaAccesa = () =>
    passo >= 1 && passo <= passi && !inVisita ? stradaDi(passo).slice(0, luci) : [];

  // --- The summary of the tree at step k, as the text summary writes it. Its cells
  // are those of the first k values, which the page holds all: the page's one
  // computation of the tree's measures, written once, plainly. ---
  function riepilogo(k) {
    const celle = [];
    for (let i = 0; i < n; i++) {
      if (C.arrivo[i] <= k) {
        celle.push(i);
      }
    }
    const figlio = (i, lato) => (figli[lato][i] >= 0 && C.arrivo[figli[lato][i]] <= k ? figli[lato][i] : -1);
    const altezzaSotto = new Float64Array(n);
    let altezza = 0;
    let foglie = 0;
    let fogliaMinima = Infinity;
    let sommaLivelli = 0;
    let minimo = Infinity;
    let massimo = -Infinity;
    let bilanciato = true;
    let stretto = true;
    // Children before parents: the cells lie by levels.
    for (let j = celle.length - 1; j >= 0; j--) {
      const i = celle[j];
      const sinistro = figlio(i, 0);
      const destro = figlio(i, 1);
      const hs = sinistro < 0 ? 0 : altezzaSotto[sinistro];
      const hd = destro < 0 ? 0 : altezzaSotto[destro];
      altezzaSotto[i] = 1 + Math.max(hs, hd);
      bilanciato = bilanciato && Math.abs(hs - hd) <= 1;
      stretto = stretto && (sinistro < 0) === (destro < 0);
      if (sinistro < 0 && destro < 0) {
        foglie++;
        fogliaMinima = Math.min(fogliaMinima, C.livello[i]);
      }
      sommaLivelli += C.livello[i];
      altezza = Math.max(altezza, C.livello[i]);
      minimo = Math.min(minimo, C.etichetta[i]);
      massimo = Math.max(massimo, C.etichetta[i]);
    }
    // Complete: numbered as in a heap (the root 1, the children of p 2p and 2p + 1),
    // the cells take the places from 1 to their count. No complete tree of these
    // cells is deep enough for a place to pass 2^52.
    let completo = altezza <= 52;
    if (completo) {
      const posto = new Float64Array(n);
      let ultimo = 0;
      for (const i of celle) {
        posto[i] = C.padre[i] < 0 ? 1 : 2 * posto[C.padre[i]] + C.lato[i];
        ultimo = Math.max(ultimo, posto[i]);
      }
      completo = ultimo === celle.length;
    }
    const quante = celle.length;
    const misure = [
      ['valori letti', k],
      ['valori distinti', quante],
      ['altezza (livelli)', altezza],
      ['foglie', foglie],
      ["profondita' media (livelli)", conDueDecimali(sommaLivelli, quante)],
      ['altezza di un albero bilanciato', 32 - Math.clz32(quante)],
    ];
    if (quante === 0) {
      return { misure, gruppi: [] };
    }
    const si = (vero) => (vero ? "si'" : 'no');
    misure.push(['valore minimo', minimo], ['valore massimo', massimo],
      ['foglia meno profonda (livello)', fogliaMinima], ["foglia piu' profonda (livello)", altezza],
      ['bilanciato', si(bilanciato)], ['completo', si(completo)],
      ['perfetto', si(completo && quante === 2 ** altezza - 1)], ['stretto', si(stretto)]);
    return { misure, gruppi: gruppiDiLivelli(celle, altezza) };
  }
  // The average level, rounded to hundredths, with a decimal comma.
  function conDueDecimali(somma, quante) {
    if (quante === 0) {
      return '0,00';
    }
    let intero = Math.floor(somma / quante);
    let centesimi = Math.floor(((somma % quante) * 100 + Math.floor(quante / 2)) / quante);
    intero += Math.floor(centesimi / 100);
    centesimi %= 100;
    return `${intero},${String(centesimi).padStart(2, '0')}`;
  }
  // The cells per level, a line a group of levels: groups of 1, 2, 4... levels, the
  // narrowest that make at most 32 lines; each bar out of 40, the largest group's.
  function gruppiDiLivelli(celle, altezza) {
    let bit = 0;
    while (((altezza - 1) >> bit) >= 32) {
      bit++;
    }
    const ampiezza = 2 ** bit;
    const conti = new Array(Math.ceil(altezza / ampiezza)).fill(0);
    for (const i of celle) {
      conti[(C.livello[i] - 1) >> bit]++;
    }
    const largo = Math.max(...conti);
    return conti.map((celleQui, g) => {
      const primo = g * ampiezza + 1;
      const ultimo = Math.min((g + 1) * ampiezza, altezza);
      return { nome: primo === ultimo ? `livello ${primo}` : `livelli ${primo}-${ultimo}`,
        celle: celleQui, barra: Math.ceil((celleQui * 40) / largo) };
    });
  }
  // The summary's markup, as the program writes it.
  function riepilogoHtml({ misure, gruppi }) {
    const righe = misure.map(([nome, valore]) =>
      `<tr><th scope="row">${nome}</th><td data-voce="${nome}">${valore}</td></tr>`);
    let html = `<table id="misure"><tbody>${righe.join('')}</tbody></table>`;
    if (gruppi.length > 0) {
      html += '<h3>celle per livello</h3><table id="livelli"><tbody>' + gruppi.map((g) =>
        `<tr><th scope="row">${g.nome}</th><td data-voce="${g.nome}">${g.celle}</td>` +
        `<td class="barra"><span style="width:${g.barra * 2.5}%"></span></td></tr>`).join('') +
        '</tbody></table>';
    }
    return html;
  }
  const riepilogoDelProgramma = $('cifre').innerHTML;
  function mostraRiepilogo() {
    const k = passo >= tutti ? dati.letti : passo;
    $('titolo-riepilogo').textContent = `Riepilogo dopo ${k} ${k === 1 ? 'valore' : 'valori'} di ${dati.letti}`;
    $('cifre').innerHTML = passo >= tutti ? riepilogoDelProgramma : riepilogoHtml(riepilogo(k));
  }
  // The cells of the subtree of `i` at this step.
  function celleSotto(i) {
    if (passo >= tutti) {
      return C.sottoalbero[i];
    }
    let celle = 0;
    for (const pila = [i]; pila.length > 0;) {
      const u = pila.pop();
      celle++;
      for (const f of [figli[0][u], figli[1][u]]) {
        if (f >= 0 && C.arrivo[f] <= passo) {
          pila.push(f);
        }
      }
    }
    return celle;
  }

  // --- What is drawn: the cells held that the picture shows, as a set. ---
  const disegnata = new Uint8Array(n);
  function disegnoIniziale() {
    disegnata.fill(0);
    for (let i = 0; i < n && C.livello[i] <= dati.livelliDisegnati; i++) {
      disegnata[i] = 1;
    }
  }

  // The picture's items, cells and marks, each with its place, its half width and,
  // once drawn, its element; found by cell, or by parent and side.
  const chiave = (i, lato) => 2 * i + lato;
  let voci = [];
  let voceDiCella = [];
  let voceDiSegno = new Map();
  let arcoDi = new Map();
  let vuotoDi = new Map();
  // The item that shows cell `i`: its own, or the mark of the subtree it is in.
  function voceDi(i) {
    let figlio = i;
    while (!disegnata[figlio]) {
      const padre = C.padre[figlio];
      if (disegnata[padre]) {
        return voceDiSegno.get(chiave(padre, C.lato[figlio])) || null;
      }
      figlio = padre;
    }
    return voceDiCella[figlio];
  }
  const mostrata = (v) => (v.segno ? figlioArrivato(v.i, v.lato) : arrivato(v.i));

  // --- The layout, as the program does it: the drawn cells in order, each with the
  // marks of its children not drawn, at their level's row. ---
  function disponi() {
    const ordine = [];
    for (let i = 0; i < n; i++) {
      if (disegnata[i]) {
        ordine.push(i);
      }
    }
    ordine.sort((a, b) => C.colonna[a] - C.colonna[b]);
    const piegato = (i, lato) =>
      celleDelLato(i, lato) > 0 && (figli[lato][i] < 0 || !disegnata[figli[lato][i]]);
    const disposte = [];
    let sinistra = 0;
    const metti = (i, segno, lato, larga) => {
      const livello = C.livello[i] + (segno ? 1 : 0);
      disposte.push({ i, segno, lato, x: sinistra + Math.floor(larga / 2), y: (livello - 1) * altezzaRiga,
        meta: Math.floor(larga / 2), el: null });
      sinistra += larga + spazioTraVoci;
    };
    for (const i of ordine) {
      if (piegato(i, 0)) {
        metti(i, true, 0, larghezzaSegno(celleDelLato(i, 0)));
      }
      metti(i, false, 0, larghezzaCella(C.etichetta[i]));
      if (piegato(i, 1)) {
        metti(i, true, 1, larghezzaSegno(celleDelLato(i, 1)));
      }
    }
    return disposte;
  }

  // The markup of a cell and of a mark: the program's, with each named for a reader
  // and reached by the arrow keys.
  function cellaHtml(v) {
    const e = C.etichetta[v.i];
    const nome = `${e}, livello ${C.livello[v.i]}, arrivato al passo ${C.arrivo[v.i]}`;
    return `<g class="cella" data-i="${v.i}" data-etichetta="${e}" data-arrivo="${C.arrivo[v.i]}" tabindex="-1" role="button" aria-label="${nome}" transform="translate(${v.x},${v.y})"><rect x="${-v.meta}" y="-14" width="${2 * v.meta}" height="28" rx="14"/><text>${e}</text></g>`;
  }
  function segnoHtml(v) {
    const k = celleDelLato(v.i, v.lato);
    const nome = `sottoalbero ${v.lato === 0 ? 'sinistro' : 'destro'} di ${C.etichetta[v.i]}: ${celleInParole(k)}`;
    return `<g class="segno" data-padre="${v.i}" data-lato="${v.lato}" data-celle="${k}" tabindex="-1" role="button" aria-label="${nome}" transform="translate(${v.x},${v.y})"><path d="M0,-16L${v.meta},14H${-v.meta}Z"/><text y="5">${k}</text></g>`;
  }
  const arcoHtml = (padre, lato, d) => `<path class="arco" data-padre="${padre}" data-lato="${lato}" d="${d}"/>`;

  // Lays the drawn cells out and draws them. What stays keeps its element, moved if
  // it must be, in the same order, so that a step that opens a mark on a large
  // picture touches only what it adds and what moves, and no label already drawn is
  // laid out again; what is new goes in by runs, a parse a run. Each element has
  // one attribute of geometry: a transform or a path.
  let disegnati = new Map(); // by key: the element, and the geometry it was given
  function disegna() {
    const prima = disegnati;
    disegnati = new Map();
    voci = disponi();
    voceDiCella = new Array(n).fill(null);
    voceDiSegno = new Map();
    for (const v of voci) {
      if (v.segno) {
        voceDiSegno.set(chiave(v.i, v.lato), v);
      } else {
        voceDiCella[v.i] = v;
      }
    }
    // In each group, the element last placed and the run of new ones after it.
    const gruppi = new Map(['archi', 'celle', 'segni'].map((g) => [g, { dopo: null, nuovi: [] }]));
    const versa = (nome) => {
      const g = gruppi.get(nome);
      if (g.nuovi.length > 0) {
        const html = g.nuovi.map((e) => e.html).join('');
        let el;
        if (g.dopo === null) {
          $(nome).insertAdjacentHTML('afterbegin', html);
          el = $(nome).firstElementChild;
        } else {
          g.dopo.insertAdjacentHTML('afterend', html);
          el = g.dopo.nextElementSibling;
        }
        for (const e of g.nuovi) {
          [e.el, e.html, el] = [el, undefined, el.nextElementSibling];
        }
        g.dopo = g.nuovi[g.nuovi.length - 1].el;
        g.nuovi = [];
      }
    };
    const metti = (k, gruppo, attributo, forma, html) => {
      let e = prima.get(k);
      if (e === undefined) {
        e = { el: null, forma, html: html() };
        gruppi.get(gruppo).nuovi.push(e);
      } else {
        prima.delete(k);
        if (e.forma !== forma) {
          e.el.setAttribute(attributo, forma);
          e.forma = forma;
        }
        if (gruppo !== 'archi') { // whose order does not matter
          versa(gruppo);
          gruppi.get(gruppo).dopo = e.el;
        }
      }
      disegnati.set(k, e);
      return e;
    };
    const archi = new Map();
    const vuoti = new Map();
    const delleVoci = [];
    for (const v of voci) {
      const i = v.i;
      const posto = `translate(${v.x},${v.y})`;
      if (v.segno) {
        const k = chiave(i, v.lato);
        const d = `M${voceDiCella[i].x},${voceDiCella[i].y}L${v.x},${v.y - 16}`;
        archi.set(k, metti('a' + k, 'archi', 'd', d, () => arcoHtml(i, v.lato, d)));
        delleVoci.push([v, metti('s' + k, 'segni', 'transform', posto, () => segnoHtml(v))]);
        continue;
      }
      if (C.padre[i] >= 0) {
        const k = chiave(C.padre[i], C.lato[i]);
        const p = voceDiCella[C.padre[i]];
        const d = `M${p.x},${p.y}L${v.x},${v.y}`;
        archi.set(k, metti('a' + k, 'archi', 'd', d, () => arcoHtml(C.padre[i], C.lato[i], d)));
      }
      if (C.sottoalbero[i] > 1) {
        for (const lato of [0, 1]) {
          const k = chiave(i, lato);
          const verso = lato === 0 ? -1 : 1;
          const d = `M${v.x + verso * 10},${v.y + 12}l${verso * 14},20m-6,0h12`;
          vuoti.set(k, metti('v' + k, 'archi', 'd', d,
            () => `<path class="vuoto spento" data-padre="${i}" data-lato="${lato}" d="${d}"/>`));
        }
      }
      delleVoci.push([v, metti('c' + i, 'celle', 'transform', posto, () => cellaHtml(v))]);
    }
    for (const e of prima.values()) {
      e.el.remove();
    }
    gruppi.get('archi').dopo = $('archi').lastElementChild;
    for (const nome of gruppi.keys()) {
      versa(nome);
    }
    arcoDi = new Map([...archi].map(([k, e]) => [k, e.el]));
    vuotoDi = new Map([...vuoti].map(([k, e]) => [k, e.el]));
    for (const [v, e] of delleVoci) {
      v.el = e.el;
    }
  }

  // --- The view: a centre and a scale (CSS pixels a unit of the picture), as the
  // transform of the picture's group in a frame whose viewBox is its own pixels: a
  // pan then lays nothing out again (a viewBox that moves lays out every label),
  // and a zoom only the labels. A label is readable from 12 pixels (the marks' 12
  // units at scale 1, the cells' 14 larger still). ---
  const scalaLeggibile = 1;
  const margine = 16; // pixels between what the view must show and the frame's edge
  let vista = { cx: 0, cy: 0, s: 1 };
  let inStampa = false;
  // The frame's size inside its border, to the fraction of a pixel, and a viewBox of
  // as many units, kept by a ResizeObserver: reading the size from the element at
  // each use would lay the page out again after every change to the picture.
  let cornice = { w: 1, h: 1 };
  function misuraLaCornice() {
    const r = svg.getBoundingClientRect();
    cornice = { w: Math.max(r.width - 2 * svg.clientLeft, 1), h: Math.max(r.height - 2 * svg.clientTop, 1) };
    svg.setAttribute('viewBox', `0 0 ${cornice.w} ${cornice.h}`);
  }
  const tela = $('vista'); // the picture's group
  function mettiVista(v) {
    vista = v;
    if (inStampa) {
      return;
    }
    const { w, h } = cornice;
    tela.setAttribute('transform', `translate(${w / 2 - v.cx * v.s},${h / 2 - v.cy * v.s}) scale(${v.s})`);
    mostraVistaInPanoramica(riquadroDellaVista(v));
  }

  const limita = (x, lo, hi) => Math.min(Math.max(x, lo), hi);
  // Boxes in the picture's units.
  const riquadro = (v) => ({ x0: v.x - v.meta, x1: v.x + v.meta, y0: v.y - (v.segno ? 16 : 14), y1: v.y + 14 });
  const unione = (a, b) => (a === null ? b : { x0: Math.min(a.x0, b.x0), x1: Math.max(a.x1, b.x1),
    y0: Math.min(a.y0, b.y0), y1: Math.max(a.y1, b.y1) });
  const dentro = (r, q) => r.x0 >= q.x0 && r.x1 <= q.x1 && r.y0 >= q.y0 && r.y1 <= q.y1;
  function riquadroDellaVista(v) {
    const { w, h } = cornice;
    return { x0: v.cx - w / 2 / v.s, x1: v.cx + w / 2 / v.s, y0: v.cy - h / 2 / v.s, y1: v.cy + h / 2 / v.s };
  }
  // The scale at which `r` and its margins fill the frame.
  function scalaPer(r) {
    const { w, h } = cornice;
    return Math.min((w - 2 * margine) / Math.max(r.x1 - r.x0, 1), (h - 2 * margine) / Math.max(r.y1 - r.y0, 1));
  }
  // The view at scale `v.s` nearest to `v` that holds `r`, a part of what the picture
  // shows, whole with its margins, on each axis: the picture centred where it fits
  // the frame; else the least pan, kept within the picture so that no frame is
  // wasted past its edge; where `r` is larger than the frame, centred on it.
  function vistaCheContiene(r, v = vista) {
    const { w, h } = cornice;
    const m = margine / v.s;
    const p = mostrato ?? r;
    const asse = (c, lo, hi, pLo, pHi, mezzo) => {
      if (pHi - pLo <= 2 * mezzo) {
        return (pLo + pHi) / 2;
      }
      if (hi - lo > 2 * mezzo) {
        return (lo + hi) / 2;
      }
      return limita(limita(c, hi - mezzo, lo + mezzo), pLo + mezzo, pHi - mezzo);
    };
    return { cx: asse(v.cx, r.x0 - m, r.x1 + m, p.x0 - m, p.x1 + m, w / 2 / v.s),
      cy: asse(v.cy, r.y0 - m, r.y1 + m, p.y0 - m, p.y1 + m, h / 2 / v.s), s: v.s };
  }

  // The picture as shown at this step, all of it: kept by mostraPasso.
  let mostrato = null;
  function misuraMostrato() {
    mostrato = null;
    for (const v of voci) {
      if (mostrata(v)) {
        mostrato = unione(mostrato, riquadro(v));
      }
    }
  }
  const scalaMinima = () => Math.min(scalaLeggibile, mostrato === null ? 1 : scalaPer(mostrato));
  function scalaMassima() {
    const { w, h } = cornice;
    return Math.max(scalaLeggibile, Math.min(4, w / 140, h / 60)); // the widest label fits
  }

  // The fit: the whole picture, centred, with labels between readable and twice
  // their size; a picture too large for that shows the part around the lit road (its
  // last cell, if the road is too long), or the root, within the picture's bounds.
  function vistaAdatta() {
    if (mostrato === null) {
      return vista;
    }
    const s = limita(scalaPer(mostrato), scalaLeggibile, 2);
    const strada = stradaAccesa().map(voceDi).filter((v) => v !== null).map(riquadro);
    let fuoco = strada.reduce(unione, null);
    if (fuoco === null) {
      fuoco = riquadro(voceDiCella[0]);
    } else if (scalaPer(fuoco) < s) {
      fuoco = strada[strada.length - 1];
    }
    return vistaCheContiene(fuoco, { cx: (fuoco.x0 + fuoco.x1) / 2, cy: (fuoco.y0 + fuoco.y1) / 2, s });
  }

  // Moves to a view, smoothly unless the user's settings reduce motion.
  const motoRidotto = matchMedia('(prefers-reduced-motion: reduce)');
  let animazione = null;
  function vaiVista(meta, liscia = true) {
    cancelAnimationFrame(animazione);
    animazione = null;
    const uguale = Math.abs(meta.cx - vista.cx) < 0.01 && Math.abs(meta.cy - vista.cy) < 0.01 &&
      Math.abs(meta.s - vista.s) < 1e-6;
    if (!liscia || motoRidotto.matches || uguale || inStampa) {
      mettiVista(meta);
    } else {
      const da = vista;
      const inizio = performance.now();
      const durata = 250;
      const muovi = (ora) => {
        const t = Math.min(1, (ora - inizio) / durata);
        const e = t * (2 - t);
        mettiVista({ cx: da.cx + (meta.cx - da.cx) * e, cy: da.cy + (meta.cy - da.cy) * e, s: da.s * (meta.s / da.s) ** e });
        animazione = t < 1 ? requestAnimationFrame(muovi) : null;
        segnaFermo();
      };
      animazione = requestAnimationFrame(muovi);
    }
    segnaFermo();
  }

  // The point of the picture under a point of the window.
  function nelDisegno(clientX, clientY) {
    const p = new DOMPoint(clientX, clientY).matrixTransform(tela.getScreenCTM().inverse());
    return { x: p.x, y: p.y };
  }
  // At least one cell wholly in view: else the view goes to the cell nearest its centre.
  function conUnaCella(v) {
    const q = riquadroDellaVista(v);
    let vicina = null;
    let distanza = Infinity;
    for (const c of voci) {
      if (!c.segno && mostrata(c)) {
        if (dentro(riquadro(c), q)) {
          return v;
        }
        const d = Math.hypot(c.x - v.cx, c.y - v.cy);
        if (d < distanza) {
          [vicina, distanza] = [c, d];
        }
      }
    }
    return vicina === null ? v : vistaCheContiene(riquadro(vicina), v);
  }
  // What the zoom keys and buttons zoom around: the lit road's last cell, brought
  // into view, or else the centre of the cells in view.
  function zoomAttorno(s) {
    const strada = stradaAccesa();
    const luce = strada.length > 0 ? voceDi(strada[strada.length - 1]) : null;
    const q = riquadroDellaVista(vista);
    if (luce !== null && !dentro(riquadro(luce), q)) {
      return { cx: luce.x, cy: luce.y, s };
    }
    let perno = luce;
    if (perno === null) {
      const inVista = voci.filter((c) => !c.segno && mostrata(c) && dentro(riquadro(c), q));
      perno = inVista.length === 0 ? { x: vista.cx, y: vista.cy }
        : { x: inVista.reduce((a, c) => a + c.x, 0) / inVista.length, y: inVista.reduce((a, c) => a + c.y, 0) / inVista.length };
    }
    return attorno(perno, s);
  }
  // The view at scale `s` that keeps the point `p` where it is in the frame.
  const attorno = (p, s) => ({ cx: p.x - ((p.x - vista.cx) * vista.s) / s, cy: p.y - ((p.y - vista.cy) * vista.s) / s, s });
  function zoom(fattore, clientX, clientY) {
    const s = limita(vista.s * fattore, scalaMinima(), scalaMassima());
    const daPuntatore = clientX !== undefined;
    const v = daPuntatore ? attorno(nelDisegno(clientX, clientY), s) : zoomAttorno(s);
    vaiVista(conUnaCella(v), !daPuntatore);
  }
  function sposta(dx, dy) {
    const q = riquadroDellaVista(vista);
    vaiVista({ cx: vista.cx + dx * (q.x1 - q.x0), cy: vista.cy + dy * (q.y1 - q.y0), s: vista.s }, false);
  }

  // --- The overview: the whole picture small, the view a rectangle on it; shown
  // while the view does not hold what the picture shows. A click or a drag on it
  // takes the view there. ---
  const panoramica = $('panoramica');
  function disegnaPanoramica() {
    let tutto = null;
    const archi = [];
    const celle = [];
    for (const v of voci) {
      tutto = unione(tutto, riquadro(v));
      if (!mostrata(v)) {
        continue;
      }
      const padre = v.segno ? v.i : C.padre[v.i];
      if (padre >= 0) {
        archi.push(`M${voceDiCella[padre].x},${voceDiCella[padre].y}L${v.x},${v.y}`);
      }
      celle.push(`M${v.x - v.meta},${v.y}h${2 * v.meta}`);
    }
    if (tutto !== null) {
      const [w, h] = [tutto.x1 - tutto.x0 + 80, tutto.y1 - tutto.y0 + 80];
      panoramica.setAttribute('viewBox', `${tutto.x0 - 40} ${tutto.y0 - 40} ${w} ${h}`);
      panoramica.style.aspectRatio = `${w} / ${h}`;
    }
    $('panoramicaArchi').setAttribute('d', archi.join(''));
    $('panoramicaCelle').setAttribute('d', celle.join(''));
  }
  function mostraVistaInPanoramica(q) {
    const r = $('panoramicaVista');
    r.setAttribute('x', q.x0);
    r.setAttribute('y', q.y0);
    r.setAttribute('width', q.x1 - q.x0);
    r.setAttribute('height', q.y1 - q.y0);
    panoramica.toggleAttribute('hidden', mostrato === null || dentro(mostrato, q)); // an SVG element has no `hidden`
  }
  let suPanoramica = null;
  const versoPanoramica = (e) => {
    const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(panoramica.getScreenCTM().inverse());
    vaiVista({ cx: p.x, cy: p.y, s: vista.s }, e.type === 'pointerdown');
  };
  panoramica.addEventListener('pointerdown', (e) => {
    suPanoramica = e.pointerId;
    panoramica.setPointerCapture(e.pointerId);
    versoPanoramica(e);
  });
  panoramica.addEventListener('pointermove', (e) => {
    if (e.pointerId === suPanoramica) {
      versoPanoramica(e);
    }
  });
  for (const fine of ['pointerup', 'pointercancel']) {
    panoramica.addEventListener(fine, () => {
      suPanoramica = null;
    });
  }

  // --- Pointers: the wheel zooms around the point under it; one pointer drags the
  // picture, two (fingers) zoom and pan it together. ---
  svg.addEventListener('wheel', (e) => {
    e.preventDefault();
    zoom(e.deltaY < 0 ? 1.15 : 1 / 1.15, e.clientX, e.clientY);
  }, { passive: false });
  const puntatori = new Map(); // the pointers down, by id: where they are
  let presa = null; // the picture's point under the pointers' middle, their spread, the scale
  function prendi() {
    const punti = [...puntatori.values()];
    const mezzo = { x: punti.reduce((a, p) => a + p.x, 0) / punti.length, y: punti.reduce((a, p) => a + p.y, 0) / punti.length };
    const apertura = punti.length > 1 ? Math.hypot(punti[0].x - punti[1].x, punti[0].y - punti[1].y) : 0;
    return { mezzo, apertura };
  }
  function afferra() {
    if (puntatori.size === 0) {
      presa = null;
      return;
    }
    const { mezzo, apertura } = prendi();
    presa = { punto: nelDisegno(mezzo.x, mezzo.y), apertura, s: vista.s, mosso: presa?.mosso ?? false };
  }
  svg.addEventListener('pointerdown', (e) => {
    if (puntatori.size === 0 && e.target.closest('.segno')) {
      return; // a click on a mark opens it
    }
    puntatori.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (presa?.mosso) {
      svg.setPointerCapture(e.pointerId);
    }
    afferra();
  });
  svg.addEventListener('pointermove', (e) => {
    if (presa === null || !puntatori.has(e.pointerId)) {
      return;
    }
    if (!presa.mosso) {
      for (const id of puntatori.keys()) {
        svg.setPointerCapture(id);
      }
      presa.mosso = true;
    }
    puntatori.set(e.pointerId, { x: e.clientX, y: e.clientY });
    const { mezzo, apertura } = prendi();
    const s = presa.apertura > 0 && apertura > 0
      ? limita(presa.s * (apertura / presa.apertura), scalaMinima(), scalaMassima()) : vista.s;
    // The point that was under the pointers stays under them.
    const r = svg.getBoundingClientRect();
    const { w, h } = cornice;
    const dx = mezzo.x - (r.left + svg.clientLeft + w / 2);
    const dy = mezzo.y - (r.top + svg.clientTop + h / 2);
    vaiVista({ cx: presa.punto.x - dx / s, cy: presa.punto.y - dy / s, s }, false);
  });
  const lascia = (e) => {
    if (puntatori.delete(e.pointerId)) {
      afferra();
    }
  };
  svg.addEventListener('pointerup', lascia);
  svg.addEventListener('pointercancel', lascia);

  // --- Showing the step. ---
  let accese = []; // the elements of the road lit
  function mostraPasso() {
    attesa = -1;
    if (passo >= 1 && passo <= passi && dati.strade.nuova[passo - 1]) {
      const strada = stradaDi(passo);
      attesa = luci < strada.length ? strada[strada.length - 1] : -1;
    }
    for (const v of voci) {
      v.el.classList.toggle('futuro', !mostrata(v));
    }
    for (const el of accese) {
      el.classList.remove('strada', 'ripetuto');
    }
    accese = [];
    for (const [k, el] of arcoDi) {
      el.classList.toggle('futuro', !figlioArrivato(k >> 1, k & 1));
    }
    for (const [k, el] of vuotoDi) {
      const i = k >> 1;
      const lato = k & 1;
      el.classList.toggle('spento', !(arrivato(i) && !figlioArrivato(i, lato) && figlioArrivato(i, 1 - lato)));
    }
    const parole = $('parole');
    if (inVisita) {
      // A visit is of the tree at this step: no road is lit meanwhile.
      parole.textContent = 'Durante la visita nessuna strada e\' accesa.';
    } else if (passo >= 1 && passo <= passi) {
      const strada = stradaDi(passo);
      for (const i of stradaAccesa()) {
        const el = voceDi(i)?.el;
        if (el) {
          el.classList.add('strada');
          accese.push(el);
        }
      }
      const ultima = strada[strada.length - 1];
      if (!dati.strade.nuova[passo - 1] && luci >= strada.length && disegnata[ultima]) {
        voceDiCella[ultima].el.classList.add('ripetuto');
      }
      parole.textContent = dati.strade.parole[passo - 1];
    } else if (passo === 0) {
      parole.textContent = 'Nessun valore letto: l\'albero e\' vuoto.';
    } else {
      parole.textContent = `L'albero di tutti i ${dati.letti} valori letti.`;
    }
    $('cursore').value = String(passo);
    $('contatore').textContent = passo >= tutti && tutti > passi
      ? `tutti i ${dati.letti} valori letti`
      : `${passo} di ${passi}` + (dati.letti > passi ? ` (valori letti dopo questi: ${dati.letti - passi})` : '');
    mostraRiepilogo();
    misuraMostrato();
    disegnaPanoramica();
    mettiVista(vista);
    tenutaDaTab();
  }
  function ridisegna() {
    disegna();
    mostraPasso();
  }

  // The view follows the step: the marks on the lit road open until its last lit
  // cell is drawn, and the view pans to take in that cell and as much of the road
  // above it as the frame holds.
  function segui() {
    const strada = stradaAccesa();
    if (strada.length === 0) {
      return;
    }
    const ultima = strada[strada.length - 1];
    if (!disegnata[ultima]) {
      while (!disegnata[ultima]) {
        // The road's first cell not drawn is the root of a mark's subtree.
        let figlio = ultima;
        while (!disegnata[C.padre[figlio]]) {
          figlio = C.padre[figlio];
        }
        espandi(C.padre[figlio], C.lato[figlio]);
      }
      ridisegna();
    }
    let visto = riquadro(voceDiCella[ultima]);
    for (let j = strada.length - 2; j >= 0; j--) {
      const conUnaPiu = unione(visto, riquadro(voceDiCella[strada[j]]));
      if (scalaPer(conUnaPiu) < vista.s) {
        break;
      }
      visto = conUnaPiu;
    }
    vaiVista(vistaCheContiene(visto));
  }

  // --- Timers: one for the steps, one for the visits. Starting one stops the other. ---
  let timerPassi = null;
  let timerVisita = null;
  const intervallo = () => Number($('velocita').value);
  function segnaFermo() {
    document.documentElement.dataset.fermo =
      timerPassi === null && timerVisita === null && animazione === null ? 'si' : 'no';
  }
  // A play button, pressed while its timer runs: its sign, its words and its name.
  function premuto(id, acceso, parola, nomeAcceso) {
    const el = $(id);
    el.setAttribute('aria-pressed', String(acceso));
    el.textContent = acceso ? '\u275A\u275A pausa' : `\u25B6 ${parola}`;
    el.setAttribute('aria-label', acceso ? nomeAcceso : el.dataset.nome);
  }
  function fermaPassi() {
    clearTimeout(timerPassi);
    timerPassi = null;
    premuto('avvia', false, 'avvia');
    segnaFermo();
  }
  function fermaVisita() {
    clearTimeout(timerVisita);
    timerVisita = null;
    premuto('gioca', false, 'gioca');
    segnaFermo();
  }

  function vaiA(k) {
    fermaPassi();
    fermaVisita();
    azzeraVisita();
    passo = Math.max(0, Math.min(tutti, k));
    luci = Infinity;
    mostraPasso();
    segui();
  }

  // Playing: each value's road lit a comparison at a time, then the next value.
  function giocaPassi() {
    if (timerPassi !== null) {
      fermaPassi();
      return;
    }
    fermaVisita();
    azzeraVisita();
    if (passo >= passi) {
      passo = 0;
    }
    premuto('avvia', true, 'avvia', 'Metti in pausa i passi');
    const avanza = () => {
      if (passo >= 1 && passo <= passi && luci < stradaDi(passo).length) {
        luci++;
      } else if (passo < passi) {
        passo++;
        luci = 1;
      } else {
        luci = Infinity;
        mostraPasso();
        fermaPassi();
        return;
      }
      mostraPasso();
      segui();
      timerPassi = setTimeout(avanza, intervallo());
      segnaFermo();
    };
    avanza();
  }

  // --- The visits: the cells of the tree at this step light up in the visit's order,
  // each with its number, while its line fills in as --visite writes it. ---
  const nomi = { preordine: 'visita in preordine: ', simmetrica: 'visita simmetrica: ', postordine: 'visita in postordine: ', livelli: 'visita per livelli: ' };
  let inVisita = false; // a visit has begun
  let ordine = []; // the cells of the visit under way
  let visitate = 0;
  const sceltaVisita = () => document.querySelector('input[name="visita"]:checked').value;
  function azzeraVisita() {
    visitate = 0;
    inVisita = false;
    for (const el of svg.querySelectorAll('.visitato')) {
      el.classList.remove('visitato', 'ultimoVisitato');
      delete el.dataset.ordine;
    }
    for (const el of svg.querySelectorAll('.ordine')) {
      el.remove();
    }
    $('nomeVisita').textContent = nomi[sceltaVisita()];
    $('rigaVisita').textContent = '';
  }
  // The number of a visited cell, above it on the side away from its parent.
  function numera(v, numero) {
    v.el.dataset.ordine = String(numero);
    const largo = String(numero).length * 7.5 + 8;
    const x = (C.lato[v.i] === 0 && C.padre[v.i] >= 0 ? -1 : 1) * v.meta;
    v.el.insertAdjacentHTML('beforeend', `<g class="ordine" transform="translate(${x},-22)"><rect x="${-largo / 2}" y="-8" width="${largo}" height="16" rx="8"/><text>${numero}</text></g>`);
  }
  // Visits `quante` more cells; whether the visit goes on.
  function visita(quante) {
    if (!inVisita) {
      fermaPassi();
      luci = Infinity;
      inVisita = true;
      mostraPasso();
      ordine = dati.visite[sceltaVisita()].filter(nelPasso);
    }
    const fine = Math.min(ordine.length, visitate + quante);
    let testo = '';
    for (const el of svg.querySelectorAll('.ultimoVisitato')) {
      el.classList.remove('ultimoVisitato');
    }
    let ultima = null;
    for (; visitate < fine; visitate++) {
      const i = ordine[visitate];
      ultima = voceDi(i);
      if (ultima !== null) {
        ultima.el.classList.add('visitato');
        if (!ultima.segno) {
          numera(ultima, visitate + 1);
        }
      }
      testo += C.etichetta[i] + ' ';
    }
    if (ultima !== null) {
      ultima.el.classList.add('ultimoVisitato');
      if (quante === 1) {
        vaiVista(vistaCheContiene(riquadro(ultima)));
      }
    }
    $('rigaVisita').textContent += testo;
    return visitate < ordine.length;
  }
  function giocaVisita() {
    if (timerVisita !== null) {
      fermaVisita();
      return;
    }
    fermaPassi();
    if (inVisita && visitate >= ordine.length) {
      azzeraVisita();
    }
    premuto('gioca', true, 'gioca', 'Metti in pausa la visita');
    const avanza = () => {
      if (visita(1)) {
        timerVisita = setTimeout(avanza, intervallo());
        segnaFermo();
      } else {
        fermaVisita();
      }
    };
    avanza();
  }

  // --- Opening a mark: the top levels of its subtree among the cells held. ---
  // Draws whole levels of the subtree of `padre` on `lato`: within the cells the
  // picture may still draw, within vociDisegnate cells and marks side by side, and
  // within the frame's width at a readable scale, so that the subtree's root and its
  // parent can be seen together; at least the root.
  function espandi(padre, lato) {
    let disegnate = 0;
    for (let i = 0; i < n; i++) {
      disegnate += disegnata[i];
    }
    const posto = Math.max(dati.celleDisegnate - disegnate, 1);
    const larghezzaMassima = cornice.w / scalaLeggibile - 2 * margine;
    const figliDi = (i) => [figli[0][i], figli[1][i]].filter((f) => f >= 0);
    const larghezzaSegni = (livello) => livello.reduce((l, i) => l + [0, 1].reduce((m, s) =>
      m + (celleDelLato(i, s) > 0 ? larghezzaSegno(celleDelLato(i, s)) + spazioTraVoci : 0), 0), 0);
    const segniSotto = (livello) => livello.reduce((k, i) =>
      k + (celleDelLato(i, 0) > 0 ? 1 : 0) + (celleDelLato(i, 1) > 0 ? 1 : 0), 0);
    let livello = [figli[lato][padre]];
    let messe = 0;
    let larghe = 0; // the width of the cells drawn so far
    while (livello.length > 0) {
      const conQueste = larghe + livello.reduce((l, i) => l + larghezzaCella(C.etichetta[i]) + spazioTraVoci, 0);
      const stanno = messe + livello.length <= posto &&
        messe + livello.length + segniSotto(livello) <= dati.vociDisegnate &&
        conQueste + larghezzaSegni(livello) <= larghezzaMassima;
      if (messe > 0 && !stanno) {
        break;
      }
      for (const i of livello) {
        disegnata[i] = 1;
      }
      messe += livello.length;
      larghe = conQueste;
      livello = livello.flatMap(figliDi);
    }
    return messe;
  }
  // A mark opened by a click or a key: the parent stays where it was on the screen,
  // the view then takes in the parent and the subtree's root, and the focus goes to
  // the root. A visit under way starts again, on a picture that has changed.
  function apri(padre, lato) {
    const radice = figli[lato][padre];
    const celle = celleDelLato(padre, lato);
    if (radice < 0) {
      $('nota').textContent = `Le ${celle} celle di questo sottoalbero non sono nella pagina: ` +
        'la pagina tiene i primi livelli dell\'albero e le celle dei valori passo passo.';
      return;
    }
    fermaVisita();
    azzeraVisita();
    const prima = voceDiCella[padre];
    const dove = { x: (prima.x - vista.cx) * vista.s, y: (prima.y - vista.cy) * vista.s };
    const messe = espandi(padre, lato);
    ridisegna();
    const p = voceDiCella[padre];
    mettiVista({ cx: p.x - dove.x / vista.s, cy: p.y - dove.y / vista.s, s: vista.s });
    $('nota').textContent = `Aperto il sottoalbero di ${C.etichetta[radice]}: ${messe} celle disegnate` +
      (messe < celle ? `, di ${celle}` : '') + '.';
    const r = voceDiCella[radice];
    r.el.focus({ preventScroll: true });
    const insieme = unione(riquadro(p), riquadro(r));
    const s = Math.min(vista.s, Math.max(scalaPer(insieme), scalaLeggibile));
    vaiVista(vistaCheContiene(insieme, { ...vista, s }));
  }

  function diCella(i) {
    const k = passo >= tutti ? dati.letti : passo;
    $('nota').textContent = `${C.etichetta[i]}: livello ${C.livello[i]}, arrivata col valore numero ` +
      `${C.arrivo[i]} dell'input; dopo ${k} ${k === 1 ? 'valore' : 'valori'} il suo sottoalbero ha ` +
      `${celleInParole(celleSotto(i))}.`;
  }

  // --- The tree by keyboard: Tab reaches one of its items (the root at first), and
  // the arrows go from a cell to its parent (up) and its children (left and right;
  // down to the left one, or else the right one). ---
  let inTab = null; // the element of the tree that Tab reaches
  function tenutaDaTab(el = inTab) {
    let scelto = el;
    if (scelto === null || !scelto.isConnected || scelto.classList.contains('futuro')) {
      scelto = n > 0 && arrivato(0) ? voceDiCella[0].el : null;
    }
    if (inTab !== null && inTab !== scelto) {
      inTab.tabIndex = -1;
    }
    if (scelto !== null) {
      scelto.tabIndex = 0;
    }
    inTab = scelto;
  }
  const voceDiElemento = (el) => (el.classList.contains('segno')
    ? voceDiSegno.get(chiave(Number(el.dataset.padre), Number(el.dataset.lato)))
    : voceDiCella[Number(el.dataset.i)]);
  function vicino(v, tasto) {
    if (v.segno) {
      return tasto === 'ArrowUp' ? voceDiCella[v.i] : null;
    }
    const figlio = (lato) => {
      const f = figli[lato][v.i];
      const w = f >= 0 && disegnata[f] ? voceDiCella[f] : voceDiSegno.get(chiave(v.i, lato));
      return w && mostrata(w) ? w : null;
    };
    switch (tasto) {
      case 'ArrowUp': return C.padre[v.i] >= 0 ? voceDiCella[C.padre[v.i]] : null;
      case 'ArrowLeft': return figlio(0);
      case 'ArrowRight': return figlio(1);
      case 'ArrowDown': return figlio(0) || figlio(1);
      default: return null;
    }
  }
  svg.addEventListener('focusin', (e) => {
    const el = e.target.closest('.cella, .segno');
    if (el) {
      tenutaDaTab(el);
      vaiVista(vistaCheContiene(riquadro(voceDiElemento(el))));
    }
  });
  // A click, Enter or the space bar on an item of the tree: a mark opens, a cell
  // is told of.
  const attiva = (v) => (v.segno ? apri(v.i, v.lato) : diCella(v.i));
  // Keys on an item of the tree; whether they were its.
  function tastoNellAlbero(el, e) {
    const v = voceDiElemento(el);
    if (e.key === 'Enter' || e.key === ' ') {
      attiva(v);
      return true;
    }
    if (!e.key.startsWith('Arrow') || e.shiftKey) {
      return false;
    }
    vicino(v, e.key)?.el.focus({ preventScroll: true });
    return true; // an arrow in the tree never steps, even where it leads nowhere
  }

  svg.addEventListener('click', (e) => {
    // After a drag the pointer is captured, and the click is the picture's.
    const el = e.target.closest('.cella, .segno');
    if (el) {
      attiva(voceDiElemento(el));
    }
  });

  // --- Keys: arrows step, with Shift they pan; + and - zoom, 0 fits. Controls that
  // use the arrows themselves keep them, and so does the tree. ---
  document.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) {
      return;
    }
    const qui = e.target;
    const voce = qui instanceof Element ? qui.closest('#disegno .cella, #disegno .segno') : null;
    if (voce !== null && tastoNellAlbero(voce, e)) {
      e.preventDefault();
      return;
    }
    const suoi = qui instanceof HTMLInputElement || qui instanceof HTMLSelectElement;
    if (e.shiftKey && e.key.startsWith('Arrow')) {
      const verso = { ArrowLeft: [-0.1, 0], ArrowRight: [0.1, 0], ArrowUp: [0, -0.1], ArrowDown: [0, 0.1] };
      sposta(...verso[e.key]);
    } else if (suoi) {
      return;
    } else if (e.key === 'ArrowRight') {
      vaiA(passo + 1);
    } else if (e.key === 'ArrowLeft') {
      vaiA(passo - 1);
    } else if (e.key === 'Home') {
      vaiA(0);
    } else if (e.key === 'End') {
      vaiA(tutti);
    } else if (e.key === '+' || e.key === '=') {
      zoom(1.25);
    } else if (e.key === '-') {
      zoom(1 / 1.25);
    } else if (e.key === '0') {
      vaiVista(vistaAdatta());
    } else if (e.key === ' ' && !(qui instanceof HTMLButtonElement)) {
      giocaPassi();
    } else {
      return;
    }
    e.preventDefault();
  });

  $('primo').addEventListener('click', () => vaiA(0));
  $('indietro').addEventListener('click', () => vaiA(passo - 1));
  $('avanti').addEventListener('click', () => vaiA(passo + 1));
  $('ultimo').addEventListener('click', () => vaiA(tutti));
  $('avvia').addEventListener('click', giocaPassi);
  $('cursore').addEventListener('input', () => vaiA(Number($('cursore').value)));
  $('adatta').addEventListener('click', () => vaiVista(vistaAdatta()));
  $('piu').addEventListener('click', () => zoom(1.25));
  $('meno').addEventListener('click', () => zoom(1 / 1.25));
  $('iniziale').addEventListener('click', () => {
    disegnoIniziale();
    ridisegna();
    vaiVista(vistaAdatta());
    $('nota').textContent = '';
  });
  $('gioca').addEventListener('click', giocaVisita);
  $('passoVisita').addEventListener('click', () => {
    fermaVisita();
    visita(1);
  });
  $('fineVisita').addEventListener('click', () => {
    fermaVisita();
    visita(Infinity);
  });
  for (const scelta of document.querySelectorAll('input[name="visita"]')) {
    scelta.addEventListener('change', () => {
      fermaVisita();
      azzeraVisita();
      mostraPasso();
    });
  }

  // Printed, the picture shows whole; on the screen again, the view comes back.
  function perStampa(si) {
    if (si === inStampa) {
      return;
    }
    inStampa = si;
    if (si && mostrato !== null) {
      cancelAnimationFrame(animazione);
      animazione = null;
      segnaFermo();
      tela.removeAttribute('transform');
      svg.setAttribute('viewBox', `${mostrato.x0 - 20} ${mostrato.y0 - 20} ${mostrato.x1 - mostrato.x0 + 40} ${mostrato.y1 - mostrato.y0 + 40}`);
    } else {
      misuraLaCornice();
      mettiVista(vista);
    }
  }
  window.addEventListener('beforeprint', () => perStampa(true));
  window.addEventListener('afterprint', () => perStampa(false));
  matchMedia('print').addEventListener('change', (e) => perStampa(e.matches));
  // A frame that changes size keeps the view's centre and scale.
  new ResizeObserver(() => {
    if (!inStampa) {
      misuraLaCornice();
      mettiVista(vista);
    }
  }).observe(svg);

  // The controls show only with the script that works them.
  $('cursore').max = String(tutti);
  for (const id of ['passi', 'strumenti', 'strada', 'visite']) {
    $(id).hidden = false;
  }
  svg.setAttribute('role', 'group');
  svg.tabIndex = -1; // Tab goes to the tree's one item in its order, not to the frame
  svg.setAttribute('aria-describedby', 'tasti');
  $('avvia').dataset.nome = $('avvia').getAttribute('aria-label');
  $('gioca').dataset.nome = $('gioca').getAttribute('aria-label');
  if (n < dati.celleAlbero) {
    $('notaVisite').textContent = `All'ultimo passo, l'albero intero, le visite passano per le ${n} ` +
      `celle della pagina (i primi livelli e le celle dei valori passo passo): l'albero ne ha ${dati.celleAlbero}.`;
  }
  // The program's picture gives way to the script's, the same with names and keys.
  for (const id of ['archi', 'celle', 'segni']) {
    $(id).replaceChildren();
  }
  disegnoIniziale();
  disegna();
  azzeraVisita();
  mostraPasso();
  misuraLaCornice(); // with the controls and their words shown
  mettiVista(vistaAdatta());
  segnaFermo();
  document.documentElement.dataset.pronta = 'si';
})();
