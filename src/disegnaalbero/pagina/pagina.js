// The page's script: it shows what the program wrote into the page (#dati) and
// holds no search-tree logic of its own. The program laid out the first picture;
// this script steps through the values, plays the visits, zooms and pans, and lays
// the picture out again, by the same rule, when a fold mark is opened.
'use strict';

(function () {
  const dati = JSON.parse(document.getElementById('dati').textContent);
  const C = dati.celle;
  const n = C.etichetta.length;
  const svg = document.getElementById('disegno');
  if (n === 0 || svg === null) {
    return; // an empty tree: the summary says it all
  }
  const $ = (id) => document.getElementById(id);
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

  // The sizes the program lays the first picture out with (paginadirama.cpp).
  const larghezzaCifra = 9;
  const spazioTraVoci = 12;
  const altezzaRiga = 72;
  const larghezzaCella = (e) => Math.max(32, String(e).length * larghezzaCifra + 16);
  const larghezzaSegno = (k) => Math.max(36, String(k).length * larghezzaCifra + 20);

  // --- What is drawn: the cells held that the picture shows, as a set. ---
  const disegnata = new Uint8Array(n);
  function disegnoIniziale() {
    disegnata.fill(0);
    for (let i = 0; i < n && C.livello[i] <= dati.livelliDisegnati; i++) {
      disegnata[i] = 1;
    }
  }
  disegnoIniziale();

  // The picture's elements, found by cell, or by parent and side.
  let cellaDi = [];
  let segnoDi = new Map();
  let arcoDi = new Map();
  let vuotoDi = new Map();
  const chiave = (i, lato) => 2 * i + lato;
  function indicizza() {
    cellaDi = new Array(n).fill(null);
    segnoDi = new Map();
    arcoDi = new Map();
    vuotoDi = new Map();
    for (const el of svg.querySelectorAll('.cella')) {
      cellaDi[Number(el.dataset.i)] = el;
    }
    for (const [classe, mappa] of [['segno', segnoDi], ['arco', arcoDi], ['vuoto', vuotoDi]]) {
      for (const el of svg.querySelectorAll('.' + classe)) {
        mappa.set(chiave(Number(el.dataset.padre), Number(el.dataset.lato)), el);
      }
    }
  }

  // The element that shows cell `i`: its own, or the mark of the subtree it is in.
  function elementoDi(i) {
    let figlio = i;
    while (!disegnata[figlio]) {
      const padre = C.padre[figlio];
      if (disegnata[padre]) {
        return segnoDi.get(chiave(padre, C.lato[figlio])) || null;
      }
      figlio = padre;
    }
    return cellaDi[figlio];
  }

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
    const voci = [];
    let sinistra = 0;
    const metti = (i, segno, lato, larga) => {
      const livello = C.livello[i] + (segno ? 1 : 0);
      voci.push({ i, segno, lato, x: sinistra + Math.floor(larga / 2), y: (livello - 1) * altezzaRiga });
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
    return voci;
  }

  // The picture's markup for the drawn cells, the same as the program writes.
  function disegna() {
    const voci = disponi();
    const posto = new Map();
    for (const v of voci) {
      if (!v.segno) {
        posto.set(v.i, v);
      }
    }
    const archi = [];
    const vuoti = [];
    const celle = [];
    const segni = [];
    for (const v of voci) {
      const i = v.i;
      if (v.segno) {
        const p = posto.get(i);
        archi.push(`<line class="arco" data-padre="${i}" data-lato="${v.lato}" x1="${p.x}" y1="${p.y}" x2="${v.x}" y2="${v.y - 16}"/>`);
        const k = celleDelLato(i, v.lato);
        const meta = Math.floor(larghezzaSegno(k) / 2);
        segni.push(`<g class="segno" data-padre="${i}" data-lato="${v.lato}" data-celle="${k}" tabindex="0" role="button" aria-label="sottoalbero di ${k} ${k === 1 ? 'cella' : 'celle'}, da aprire" transform="translate(${v.x},${v.y})"><path d="M0,-16L${meta},14H${-meta}Z"/><text y="5">${k}</text></g>`);
        continue;
      }
      if (C.padre[i] >= 0) {
        const p = posto.get(C.padre[i]);
        archi.push(`<line class="arco" data-padre="${C.padre[i]}" data-lato="${C.lato[i]}" x1="${p.x}" y1="${p.y}" x2="${v.x}" y2="${v.y}"/>`);
      }
      if (C.sottoalbero[i] > 1) {
        for (const lato of [0, 1]) {
          const verso = lato === 0 ? -1 : 1;
          vuoti.push(`<path class="vuoto spento" data-padre="${i}" data-lato="${lato}" d="M${v.x + verso * 10},${v.y + 12}l${verso * 14},20m-6,0h12"/>`);
        }
      }
      const larga = larghezzaCella(C.etichetta[i]);
      celle.push(`<g class="cella" data-i="${i}" data-etichetta="${C.etichetta[i]}" data-arrivo="${C.arrivo[i]}" transform="translate(${v.x},${v.y})"><rect x="${-Math.floor(larga / 2)}" y="-14" width="${larga}" height="28" rx="14"/><text>${C.etichetta[i]}</text></g>`);
    }
    $('vista').innerHTML = `<g id="archi">${archi.join('')}${vuoti.join('')}</g><g id="celle">${celle.join('')}</g><g id="segni">${segni.join('')}</g>`;
    indicizza();
    return posto;
  }

  // --- The view: a viewBox that zoom and pan move. ---
  let vista = { x: 0, y: 0, w: 1, h: 1 };
  function mettiVista(v) {
    vista = v;
    svg.setAttribute('viewBox', `${v.x} ${v.y} ${v.w} ${v.h}`);
  }
  function adatta() {
    const box = $('vista').getBBox();
    const margine = 30;
    mettiVista({ x: box.x - margine, y: box.y - margine, w: box.width + 2 * margine, h: box.height + 2 * margine });
  }
  // The point of the picture under a point of the window.
  function nelDisegno(clientX, clientY) {
    const p = new DOMPoint(clientX, clientY).matrixTransform(svg.getScreenCTM().inverse());
    return { x: p.x, y: p.y };
  }
  function zoom(fattore, cx, cy) {
    const r = svg.getBoundingClientRect();
    const centro = nelDisegno(cx === undefined ? r.left + r.width / 2 : cx, cy === undefined ? r.top + r.height / 2 : cy);
    mettiVista({
      x: centro.x - (centro.x - vista.x) / fattore,
      y: centro.y - (centro.y - vista.y) / fattore,
      w: vista.w / fattore,
      h: vista.h / fattore,
    });
  }
  function sposta(dx, dy) {
    mettiVista({ x: vista.x + dx * vista.w, y: vista.y + dy * vista.h, w: vista.w, h: vista.h });
  }
  svg.addEventListener('wheel', (e) => {
    e.preventDefault();
    zoom(e.deltaY < 0 ? 1.15 : 1 / 1.15, e.clientX, e.clientY);
  }, { passive: false });
  let presa = null;
  svg.addEventListener('pointerdown', (e) => {
    if (e.target.closest('.segno')) {
      return; // a click on a mark opens it
    }
    presa = { da: nelDisegno(e.clientX, e.clientY), id: e.pointerId, mosso: false };
  });
  svg.addEventListener('pointermove', (e) => {
    if (presa === null || e.pointerId !== presa.id) {
      return;
    }
    if (!presa.mosso) {
      svg.setPointerCapture(e.pointerId);
      presa.mosso = true;
    }
    const qui = nelDisegno(e.clientX, e.clientY);
    mettiVista({ x: vista.x - (qui.x - presa.da.x), y: vista.y - (qui.y - presa.da.y), w: vista.w, h: vista.h });
  });
  const lascia = () => {
    presa = null;
  };
  svg.addEventListener('pointerup', lascia);
  svg.addEventListener('pointercancel', lascia);

  // --- Steps: at step k the cells of the first k values read; past the last
  // value stepped, the whole tree. ---
  let passo = tutti;
  let luci = Infinity; // of the road of the step, the cells lit so far
  let attesa = -1; // the new cell of the step while its road is lit, kept out till then
  const arrivato = (i) => (passo >= tutti || C.arrivo[i] <= passo) && i !== attesa;
  // Whether the child of `i` on `lato`, a cell or a mark, is there at this step.
  function figlioArrivato(i, lato) {
    const f = figli[lato][i];
    if (f >= 0) {
      return arrivato(f);
    }
    // Not held, so it came after every value stepped through.
    return celleDelLato(i, lato) > 0 && passo >= tutti;
  }
  // The new cell of the step, while its road is still being lit.
  function nuovaInAttesa() {
    if (passo < 1 || passo > passi || !dati.strade.nuova[passo - 1]) {
      return -1;
    }
    const strada = stradaDi(passo);
    return luci < strada.length ? strada[strada.length - 1] : -1;
  }
  // The cells from the root to the cell of the k-th value.
  function stradaDi(k) {
    const strada = [];
    for (let i = dati.strade.cella[k - 1]; i >= 0; i = C.padre[i]) {
      strada.push(i);
    }
    return strada.reverse();
  }

  function mostraPasso() {
    attesa = -1;
    attesa = nuovaInAttesa();
    for (let i = 0; i < n; i++) {
      const el = cellaDi[i];
      if (el) {
        el.classList.toggle('futuro', !arrivato(i));
        el.classList.remove('strada', 'ripetuto');
      }
    }
    for (const [k, el] of segnoDi) {
      el.classList.toggle('futuro', !figlioArrivato(k >> 1, k & 1));
      el.classList.remove('strada');
    }
    for (const [k, el] of arcoDi) {
      el.classList.toggle('futuro', !figlioArrivato(k >> 1, k & 1));
    }
    for (const [k, el] of vuotoDi) {
      const i = k >> 1;
      const lato = k & 1;
      const mostra = arrivato(i) && !figlioArrivato(i, lato) && figlioArrivato(i, 1 - lato);
      el.classList.toggle('spento', !mostra);
    }
    const parole = $('parole');
    if (inVisita) {
      // A visit is of the whole tree: no road is lit meanwhile.
      parole.textContent = 'Durante la visita nessuna strada e\' accesa.';
    } else if (passo >= 1 && passo <= passi) {
      const strada = stradaDi(passo);
      strada.slice(0, Math.min(luci, strada.length)).forEach((i) => {
        const el = elementoDi(i);
        if (el) {
          el.classList.add('strada');
        }
      });
      const ultima = strada[strada.length - 1];
      if (!dati.strade.nuova[passo - 1] && luci >= strada.length && cellaDi[ultima] && disegnata[ultima]) {
        cellaDi[ultima].classList.add('ripetuto');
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
  }

  let timer = null;
  function ferma() {
    clearTimeout(timer);
    timer = null;
    $('avvia').setAttribute('aria-pressed', 'false');
    $('avvia').textContent = '\u25B6 avvia';
    $('avvia').setAttribute('aria-label', 'Avvia i passi');
    $('gioca').setAttribute('aria-pressed', 'false');
    $('gioca').textContent = '\u25B6 gioca';
  }
  const intervallo = () => Number($('velocita').value);

  function vaiA(k) {
    ferma();
    azzeraVisita();
    passo = Math.max(0, Math.min(tutti, k));
    luci = Infinity;
    mostraPasso();
  }

  // Playing: each value's road lit a comparison at a time, then the next value.
  function giocaPassi() {
    if (timer !== null) {
      ferma();
      return;
    }
    azzeraVisita();
    if (passo >= passi) {
      passo = 0;
    }
    $('avvia').setAttribute('aria-pressed', 'true');
    $('avvia').textContent = '\u23F8 pausa';
    $('avvia').setAttribute('aria-label', 'Metti in pausa i passi');
    const avanza = () => {
      if (passo >= 1 && passo <= passi && luci < stradaDi(passo).length) {
        luci++;
      } else if (passo < passi) {
        passo++;
        luci = 1;
      } else {
        ferma();
        luci = Infinity;
        mostraPasso();
        return;
      }
      mostraPasso();
      timer = setTimeout(avanza, intervallo());
    };
    avanza();
  }

  // --- The visits: the cells light up in the visit's order over the cells held,
  // while its line fills in as --visite writes it. ---
  const nomi = { preordine: 'visita in preordine: ', simmetrica: 'visita simmetrica: ', postordine: 'visita in postordine: ', livelli: 'visita per livelli: ' };
  let visitate = 0;
  let inVisita = false; // a visit has begun, and the picture shows the whole tree
  const sceltaVisita = () => document.querySelector('input[name="visita"]:checked').value;
  function azzeraVisita() {
    visitate = 0;
    inVisita = false;
    for (const el of svg.querySelectorAll('.visitato, .ultimoVisitato')) {
      el.classList.remove('visitato', 'ultimoVisitato');
    }
    $('nomeVisita').textContent = nomi[sceltaVisita()];
    $('rigaVisita').textContent = '';
  }
  // Visits `quante` more cells; whether the visit goes on.
  function visita(quante) {
    if (!inVisita) {
      inVisita = true;
      passo = tutti;
      luci = Infinity;
      mostraPasso();
    }
    const ordine = dati.visite[sceltaVisita()];
    const fine = Math.min(ordine.length, visitate + quante);
    let testo = '';
    for (const el of svg.querySelectorAll('.ultimoVisitato')) {
      el.classList.remove('ultimoVisitato');
    }
    for (; visitate < fine; visitate++) {
      const i = ordine[visitate];
      const el = elementoDi(i);
      if (el) {
        el.classList.add('visitato');
        if (visitate === fine - 1) {
          el.classList.add('ultimoVisitato');
        }
      }
      testo += C.etichetta[i] + ' ';
    }
    $('rigaVisita').textContent += testo;
    return visitate < ordine.length;
  }
  function giocaVisita() {
    if (timer !== null) {
      ferma();
      return;
    }
    if (visitate >= dati.visite[sceltaVisita()].length) {
      azzeraVisita();
    }
    $('gioca').setAttribute('aria-pressed', 'true');
    $('gioca').textContent = '\u23F8 pausa';
    const avanza = () => {
      if (visita(1)) {
        timer = setTimeout(avanza, intervallo());
      } else {
        ferma();
      }
    };
    avanza();
  }

  // --- Opening a mark: the top levels of its subtree among the cells held, within
  // what the picture may still draw. ---
  function apri(padre, lato) {
    const radice = figli[lato][padre];
    const celle = celleDelLato(padre, lato);
    if (radice < 0) {
      $('nota').textContent = `Le ${celle} celle di questo sottoalbero non sono nella pagina: ` +
        'la pagina tiene i primi livelli dell\'albero e le celle dei valori passo passo.';
      return;
    }
    let disegnate = 0;
    for (let i = 0; i < n; i++) {
      disegnate += disegnata[i];
    }
    const posto = Math.max(dati.celleDisegnate - disegnate, 1);
    // Whole levels of the subtree, as the program draws the first picture: within
    // the cells left, and with its cells and marks side by side within vociDisegnate.
    const figliDi = (i) => [figli[0][i], figli[1][i]].filter((f) => f >= 0);
    const segniSotto = (livello) => livello.reduce((k, i) =>
      k + (celleDelLato(i, 0) > 0 ? 1 : 0) + (celleDelLato(i, 1) > 0 ? 1 : 0), 0);
    let livello = [radice];
    let messe = 0;
    while (livello.length > 0) {
      const stanno = messe + livello.length <= posto &&
        messe + livello.length + segniSotto(livello) <= dati.vociDisegnate;
      if (messe > 0 && !stanno) {
        break;
      }
      for (const i of livello) {
        disegnata[i] = 1;
      }
      messe += livello.length;
      livello = livello.flatMap(figliDi);
    }
    const posti = disegna();
    mostraPasso();
    // The view keeps its zoom, centred on the subtree opened.
    const p = posti.get(radice);
    mettiVista({ x: p.x - vista.w / 2, y: p.y - vista.h / 4, w: vista.w, h: vista.h });
    $('nota').textContent = `Aperto il sottoalbero di ${C.etichetta[radice]}: ${messe} celle disegnate` +
      (messe < celle ? `, di ${celle}` : '') + '.';
    const el = cellaDi[radice];
    if (el) {
      el.focus();
    }
  }

  function diCella(i) {
    const livello = C.livello[i];
    $('nota').textContent = `${C.etichetta[i]}: livello ${livello}, arrivata col valore numero ` +
      `${C.arrivo[i]} dell'input; il suo sottoalbero ha ${C.sottoalbero[i]} ` +
      `${C.sottoalbero[i] === 1 ? 'cella' : 'celle'}.`;
  }

  svg.addEventListener('click', (e) => {
    const segno = e.target.closest('.segno');
    if (segno) {
      apri(Number(segno.dataset.padre), Number(segno.dataset.lato));
      return;
    }
    const cella = e.target.closest('.cella');
    if (cella) {
      diCella(Number(cella.dataset.i));
    }
  });
  svg.addEventListener('keydown', (e) => {
    const segno = e.target.closest && e.target.closest('.segno');
    if (segno && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      e.stopPropagation();
      apri(Number(segno.dataset.padre), Number(segno.dataset.lato));
    }
  });

  // --- Keys: arrows step, with Shift they pan; + and - zoom, 0 fits. Controls
  // that use the arrows themselves keep them. ---
  document.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) {
      return;
    }
    const qui = e.target;
    const suoi = qui instanceof HTMLInputElement || qui instanceof HTMLSelectElement;
    if (e.shiftKey && e.key.startsWith('Arrow')) {
      const passi = { ArrowLeft: [-0.1, 0], ArrowRight: [0.1, 0], ArrowUp: [0, -0.1], ArrowDown: [0, 0.1] };
      sposta(...passi[e.key]);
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
      adatta();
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
  $('adatta').addEventListener('click', adatta);
  $('piu').addEventListener('click', () => zoom(1.25));
  $('meno').addEventListener('click', () => zoom(1 / 1.25));
  $('iniziale').addEventListener('click', () => {
    disegnoIniziale();
    disegna();
    mostraPasso();
    adatta();
    $('nota').textContent = '';
  });
  $('gioca').addEventListener('click', giocaVisita);
  $('passoVisita').addEventListener('click', () => {
    ferma();
    visita(1);
  });
  $('fineVisita').addEventListener('click', () => {
    ferma();
    visita(Infinity);
  });
  for (const scelta of document.querySelectorAll('input[name="visita"]')) {
    scelta.addEventListener('change', () => {
      ferma();
      azzeraVisita();
    });
  }

  // The controls show only with the script that works them.
  $('cursore').max = String(tutti);
  for (const id of ['passi', 'strumenti', 'strada', 'visite']) {
    $(id).hidden = false;
  }
  if (n < dati.celleAlbero) {
    $('notaVisite').textContent = `Le visite passano per le ${n} celle della pagina, ` +
      `i primi livelli e le celle dei valori passo passo; l'albero ne ha ${dati.celleAlbero}.`;
  }
  indicizza();
  azzeraVisita();
  mostraPasso();
  adatta();
  document.documentElement.dataset.pronta = 'si';
})();
