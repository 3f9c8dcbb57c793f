// The page's script: it shows what the program wrote into the page (#dati), and what
// a class does on it. The program laid out the first picture; this script draws it
// again with what the keyboard and a reader need, steps through the values a
// comparison at a time beside the program's own insertion (#codice), plays the
// visits, moves the view (fitted so that labels can be read, following each step),
// and lays the picture out again, by the same rule, when fold marks open or the
// tree changes. Its own tree logic is what a class does on the page (insertion,
// search and deletion of the values it types) and the summary and visits of the
// tree at a step, each written once below.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const dati = JSON.parse($('dati').textContent);
  const svg = $('disegno');
  const passi = dati.strade.cella.length;
  // A position past the last value stepped through shows the whole tree.
  const tutti = dati.letti > passi ? passi + 1 : passi;
  const celleInParole = (k) => `${k} ${k === 1 ? 'cella' : 'celle'}`;
  const nomeDelLato = (lato) => (lato === 0 ? 'sinistra' : 'destra');

  // The sizes the program lays the first picture out with (paginadirama.cpp).
  const larghezzaCifra = 9;
  const spazioTraVoci = 12;
  const altezzaRiga = 72;
  const larghezzaCella = (e) => Math.max(32, String(e).length * larghezzaCifra + 16);
  const larghezzaSegno = (k) => Math.max(36, String(k).length * larghezzaCifra + 20);

  // --- The trees. A tree is its cells by index, each with label, parent, side,
  // children and arrival, and what its picture needs: level, in-order column, the
  // cells of its subtree and of its left one, and the cells by levels. The input's
  // is the program's, the cells the page holds (arrivals are places in the input);
  // each operation typed on the page makes a new tree from the one before, where
  // every cell keeps its index, so that its element can slide to its new place. ---
  const base = (() => {
    const c = dati.celle;
    const n = c.etichetta.length;
    const A = { ...c, n, radice: n > 0 ? 0 : -1, scritta: new Uint8Array(n), presente: new Uint8Array(n).fill(1),
      figli: [new Array(n).fill(-1), new Array(n).fill(-1)], perLivelli: [...Array(n).keys()],
      livelliDisegnati: dati.livelliDisegnati };
    for (let i = 1; i < n; i++) {
      A.figli[A.lato[i]][A.padre[i]] = i;
    }
    return A;
  })();
  const intero = base.n === dati.celleAlbero; // the page holds the whole tree
  // The cells of the subtree of the child of `i` on `lato`, held or not.
  const celleDelLato = (i, lato, A = C) =>
    lato === 0 ? A.sinistro[i] : A.sottoalbero[i] - 1 - A.sinistro[i];

  // A new tree like `A`, for an operation to change.
  const copia = (A) => ({ etichetta: [...A.etichetta], arrivo: [...A.arrivo], scritta: [...A.scritta],
    padre: [...A.padre], lato: [...A.lato], figli: [[...A.figli[0]], [...A.figli[1]]], radice: A.radice });
  // What the picture needs of a tree an operation changed: its cells by levels from
  // the root, each level in order, and their levels, subtrees and columns.
  function deriva(A) {
    const n = A.etichetta.length;
    Object.assign(A, { n, presente: new Uint8Array(n), livello: new Array(n).fill(0), colonna: new Array(n).fill(0),
      sottoalbero: new Array(n).fill(0), sinistro: new Array(n).fill(0), perLivelli: A.radice < 0 ? [] : [A.radice] });
    const L = A.perLivelli;
    if (A.radice >= 0) {
      A.livello[A.radice] = 1;
    }
    for (let j = 0; j < L.length; j++) {
      A.presente[L[j]] = 1;
      for (const f of [A.figli[0][L[j]], A.figli[1][L[j]]]) {
        if (f >= 0) {
          A.livello[f] = A.livello[L[j]] + 1;
          L.push(f);
        }
      }
    }
    for (let j = L.length - 1; j >= 0; j--) {
      const [s, d] = [A.figli[0][L[j]], A.figli[1][L[j]]];
      A.sinistro[L[j]] = s < 0 ? 0 : A.sottoalbero[s];
      A.sottoalbero[L[j]] = 1 + A.sinistro[L[j]] + (d < 0 ? 0 : A.sottoalbero[d]);
    }
    // A cell's column: the cells before it in order, from its parent's.
    for (const i of L) {
      const p = A.padre[i];
      A.colonna[i] = p < 0 ? A.sinistro[i] : A.lato[i] === 0 ? A.colonna[p] - celleDelLato(i, 1, A) - 1
        : A.colonna[p] + 1 + A.sinistro[i];
    }
    A.livelliDisegnati = livelliDisegnatiDi(A);
    return A;
  }
  // The levels the program draws of a tree held whole (paginadirama.cpp's rule): the
  // top ones whose cells fit celleDisegnate and, with the marks below the last,
  // vociDisegnate; at most livelliMassimi, at least the root's.
  function livelliDisegnatiDi(A) {
    const L = A.perLivelli;
    let livelli = 0;
    for (let j = 0; j < L.length && livelli < dati.livelliMassimi;) {
      let k = j;
      let segni = 0;
      for (; k < L.length && A.livello[L[k]] === livelli + 1; k++) {
        segni += (celleDelLato(L[k], 0, A) > 0 ? 1 : 0) + (celleDelLato(L[k], 1, A) > 0 ? 1 : 0);
      }
      if (livelli > 0 && (k > dati.celleDisegnate || k + segni > dati.vociDisegnate)) {
        break;
      }
      j = k;
      livelli++;
    }
    return livelli;
  }

  // --- The page's own operations on a search tree, written once: the road of a
  // value from the root, and what the insertion and the textbook's deletion do at
  // its end. `figlio(u, lato)` gives the children there are, -1 for none. ---
  const figliDi = (A) => (u, lato) => A.figli[lato][u];
  // The cells compared from the root, the last one the value's own if it is there.
  function stradaDelValore(A, v, figlio = figliDi(A), radice = A.radice) {
    const celle = [];
    for (let u = radice; u >= 0; u = figlio(u, v < A.etichetta[u] ? 0 : 1)) {
      celle.push(u);
      if (A.etichetta[u] === v) {
        return { celle, trovata: true };
      }
    }
    return { celle, trovata: false };
  }
  // A new leaf at the end of the road, or nothing on a repeat; its cell is the next
  // index, arrived at step `passo`.
  function inserisci(A, v, passo) {
    const { celle, trovata } = stradaDelValore(A, v);
    if (trovata) {
      return;
    }
    const i = A.etichetta.length;
    const padre = celle.length > 0 ? celle[celle.length - 1] : -1;
    const lato = padre >= 0 && v > A.etichetta[padre] ? 1 : 0;
    A.etichetta.push(v);
    A.arrivo.push(passo);
    A.scritta.push(1);
    A.padre.push(padre);
    A.lato.push(lato);
    A.figli[0].push(-1);
    A.figli[1].push(-1);
    if (padre < 0) {
      A.radice = i;
    } else {
      A.figli[lato][padre] = i;
    }
  }
  // How the textbook deletes `v`: its road; then a cell with two children takes the
  // label of its successor, the leftmost cell of its right subtree, whose road from
  // it is `successore`, and the cell that goes is that one; else the cell itself.
  // The cell that goes has at most one child, `figlio`, which takes its place.
  function pianoDiCancellazione(A, v) {
    const figlio = figliDi(A);
    const { celle, trovata } = stradaDelValore(A, v);
    if (!trovata) {
      return { celle, trovata };
    }
    const d = celle[celle.length - 1];
    const successore = [];
    if (figlio(d, 0) >= 0 && figlio(d, 1) >= 0) {
      for (let s = figlio(d, 1); s >= 0; s = figlio(s, 0)) {
        successore.push(s);
      }
    }
    const tolta = successore.length > 0 ? successore[successore.length - 1] : d;
    return { celle, trovata, d, successore, tolta, figlio: figlio(tolta, 0) >= 0 ? figlio(tolta, 0) : figlio(tolta, 1) };
  }
  // The cell a deletion takes the successor's label into gets its arrival too.
  function prendiEtichetta(A, { d, tolta }) {
    A.etichetta[d] = A.etichetta[tolta];
    A.arrivo[d] = A.arrivo[tolta];
    A.scritta[d] = A.scritta[tolta];
  }
  function cancella(A, piano) {
    if (piano.successore.length > 0) {
      prendiEtichetta(A, piano);
    }
    const { tolta: i, figlio: f } = piano;
    const p = A.padre[i];
    if (f >= 0) {
      A.padre[f] = p;
      A.lato[f] = A.lato[i];
    }
    if (p < 0) {
      A.radice = f;
    } else {
      A.figli[A.lato[i]][p] = f;
    }
    A.padre[i] = -1;
    A.figli[0][i] = -1;
    A.figli[1][i] = -1;
  }

  // --- The steps: 0, the values stepped through, the whole tree when more were read
  // (`tutti`), then the operations typed on the page that change the tree, each
  // `{ tipo: 'i' | 'c', valore }`, insertions and deletions of a value there. ---
  const operazioni = [];
  const ultimo = () => tutti + operazioni.length;
  // The tree after step `p`: the input's up to `tutti` (its cells arrived by then),
  // then each operation's, made from the one before and kept while it is used.
  const alberi = new Map();
  function alberoAl(p) {
    if (p <= tutti) {
      return base;
    }
    let q = p;
    while (q > tutti && !alberi.has(q)) {
      q--;
    }
    let A = q > tutti ? alberi.get(q) : base;
    for (; q < p; q++) {
      const op = operazioni[q - tutti];
      const B = copia(A);
      if (op.tipo === 'i') {
        inserisci(B, op.valore, q + 1);
      } else {
        cancella(B, pianoDiCancellazione(A, op.valore));
      }
      A = deriva(B);
      alberi.set(q + 1, A);
    }
    for (const k of alberi.keys()) {
      if (alberi.size > 6 && k !== p && k !== p - 1) {
        alberi.delete(k);
      }
    }
    return A;
  }
  // The bound on arrivals of the cells of the tree at step `p`.
  const limiteAl = (p) => (p <= passi ? p : Infinity);
  // The children of the cells of `A` arrived by `limite`.
  const figliAl = (A, limite) => (u, lato) => {
    const f = A.figli[lato][u];
    return f >= 0 && A.arrivo[f] <= limite ? f : -1;
  };
  const radiceAl = (A, limite) => (A.radice >= 0 && A.arrivo[A.radice] <= limite ? A.radice : -1);

  // --- The moments of a step, each a comparison or an act of the operation: what
  // the picture shows (the tree, its cells arrived by `limite`, a new cell kept out
  // till its road reaches it), the road lit so far and the side the value takes
  // from its last cell, the words said beside a cell, the words of the road so far,
  // and the line of the insertion's source that runs. Moving by steps shows a step's
  // last moment, the whole road; moving by comparisons goes through them all. ---
  const sx = (lato) => (lato === 0 ? 'sx' : 'dx');
  // The words of a road so far, as --strada writes them: what it is of, the
  // comparisons made, and how it ends once it does.
  const paroleDellaStrada = (di, fatte, fine) => `${di}: ${[...fatte, ...(fine ? [fine] : [])].join(', ')}`;
  // The moments of the comparisons along `celle` in `A`; `uguale` says what an
  // equal label means. `momento` adds what each moment shares; `fatte` gathers the
  // comparisons' words as they are made, for the words of the road.
  // A comparison that keeps to the side of the one before runs the test that keeps
  // the descent on that side; the first, and one that turns, the test that picks it.
  function momentiDeiConfronti(v, celle, A, uguale, momento, fatte) {
    let latoPrima = -1;
    return celle.map((u, j) => {
      const e = A.etichetta[u];
      const strada = celle.slice(0, j + 1);
      if (e === v) {
        return momento({ strada, confronto: u, detto: `${v} = ${e}: ${uguale}`, fine: uguale, riga: 'presente' });
      }
      const lato = v < e ? 0 : 1;
      const seguita = lato === latoPrima;
      const riga = lato === 0 ? (seguita ? 'ancoraMinore' : 'minore') : (seguita ? 'ancoraMaggiore' : 'maggiore');
      latoPrima = lato;
      fatte.push(`${e} ${sx(lato)}`);
      return momento({ strada, verso: lato, confronto: u, detto: `${v} ${lato === 0 ? '<' : '>'} ${e}: a ${nomeDelLato(lato)}`,
        riga });
    });
  }
  // Each moment with what it does not say.
  const completo = (m) => ({ attesa: -1, strada: [], verso: -1, confronto: -1, detto: '', posto: -1, vuoto: -1,
    nuova: -1, bersaglio: -1, riga: null, ...m });

  // An insertion, of a value read or typed: the comparisons in `prima`, and then,
  // for a new value, the empty slot reached, where `dopo` has its cell `nuova`, and
  // the cell put there. The words are those of --strada, the road said whole.
  function momentiDellInserimento(v, celle, prima, dopo, nuova, limite) {
    const fatte = [];
    const momento = (m) => completo({ albero: prima, limite, attesa: nuova, operazione: 'inserimento',
      parole: paroleDellaStrada(v, fatte, m.fine), ...m });
    if (celle.length === 0) {
      return [completo({ albero: dopo, limite, nuova, confronto: nuova, detto: `${v}: nuova radice`,
        parole: `${v}: nuova radice`, riga: 'radice', operazione: 'inserimento' })];
    }
    const momenti = momentiDeiConfronti(v, celle, prima, "gia' presente", momento, fatte);
    if (nuova >= 0) {
      const padre = celle[celle.length - 1];
      const lato = dopo.lato[nuova];
      const dove = `a ${nomeDelLato(lato)} di ${prima.etichetta[padre]}`;
      const comune = { albero: dopo, strada: celle, verso: lato, confronto: nuova };
      momenti.push(momento({ ...comune, posto: nuova, detto: `${dove}: posto vuoto`,
        riga: lato === 0 ? 'vuotoSinistro' : 'vuotoDestro' }));
      momenti.push(momento({ ...comune, attesa: -1, nuova, detto: `${v}: nuova foglia`,
        fine: `nuova foglia ${dove}`, riga: lato === 0 ? 'insSinistro' : 'insDestro' }));
    }
    return momenti;
  }

  // A search, on the tree at a step, which it does not change: its road, ending on
  // the value's cell or at the empty slot where it would go.
  function momentiDellaRicerca(v, A, limite, nome = 'cerca') {
    const { celle, trovata } = stradaDelValore(A, v, figliAl(A, limite), radiceAl(A, limite));
    const fatte = [];
    const operazione = nome === 'cerca' ? 'ricerca' : 'cancellazione';
    const momento = (m) => completo({ albero: A, limite, parole: paroleDellaStrada(`${nome} ${v}`, fatte, m.fine),
      operazione, ...m, riga: null });
    const momenti = momentiDeiConfronti(v, celle, A, 'trovato', momento, fatte);
    if (!trovata) {
      const u = celle.length > 0 ? celle[celle.length - 1] : -1;
      const lato = u >= 0 && v > A.etichetta[u] ? 1 : 0;
      momenti.push(momento({ strada: celle, verso: u >= 0 ? lato : -1, vuoto: u, confronto: u, detto: `${v} non c'e'`,
        fine: u >= 0 ? "non c'e'" : "l'albero e' vuoto, non c'e'" }));
    }
    return momenti;
  }

  // A deletion of a value there: its road, the case named, for two children the
  // successor's road and its label taken, the cell that goes named, and the tree
  // after, laid out again.
  function momentiDellaCancellazione(v, prima, dopo) {
    const piano = pianoDiCancellazione(prima, v);
    const { celle, d, successore, tolta, figlio } = piano;
    const e = (i) => prima.etichetta[i];
    const fatte = [];
    const frasi = [];
    let trovata = false;
    let albero = prima;
    const momento = (m) => completo({ albero, limite: Infinity, operazione: 'cancellazione', ...m, riga: null,
      parole: paroleDellaStrada(`cancella ${v}`, fatte, m.fine ?? (trovata ? 'trovato' : '')) +
        frasi.map((f) => `; ${f}`).join('') });
    const momenti = momentiDeiConfronti(v, celle, prima, 'trovato', momento, fatte);
    trovata = true;
    const strada = [...celle];
    const dettoDelCaso = figlio < 0 ? 'una foglia: si toglie' : `un figlio solo: sale ${e(figlio)}`;
    const nomina = (frase, m) => {
      frasi.push(frase);
      momenti.push(momento({ strada: [...strada], ...m }));
    };
    if (successore.length === 0) {
      nomina(figlio < 0 ? 'una foglia: si toglie' : `un figlio solo, ${e(figlio)}: prende il suo posto`,
        { bersaglio: d, confronto: d, detto: dettoDelCaso });
    } else {
      nomina("due figli: prende l'etichetta del successore, la cella piu' a sinistra del sottoalbero destro",
        { bersaglio: d, confronto: d, detto: 'due figli: il successore' });
      frasi.push('successore:');
      successore.forEach((s, j) => {
        const ultima = j === successore.length - 1;
        strada.push(s);
        frasi[frasi.length - 1] += `${j > 0 ? ',' : ''} ${e(s)}${ultima ? '' : ' sx'}`;
        momenti.push(momento({ strada: [...strada], verso: ultima ? -1 : 0, bersaglio: d, confronto: s,
          detto: ultima ? `${e(s)}: il successore` : `${e(s)}: a sinistra` }));
      });
      const mezzo = copia(prima);
      prendiEtichetta(mezzo, piano);
      albero = deriva(mezzo);
      nomina(`${v} prende l'etichetta ${e(tolta)}`, { bersaglio: tolta, confronto: d, detto: `ora ${e(tolta)}` });
      nomina(figlio < 0 ? `la cella di ${e(tolta)}, una foglia, si toglie`
        : `la cella di ${e(tolta)} ha un figlio solo, ${e(figlio)}: prende il suo posto`,
      { bersaglio: tolta, confronto: tolta, detto: dettoDelCaso });
    }
    // The tree after, laid out again: the cell that took the place says so.
    albero = dopo;
    momenti.push(momento({ confronto: figlio, detto: figlio >= 0 ? `${e(figlio)} al posto di ${e(tolta)}` : '' }));
    return momenti;
  }

  // The moments of step `p`, kept for the step shown.
  let momentiDi = { passo: -1, momenti: [] };
  function momentiDel(p) {
    if (momentiDi.passo !== p) {
      momentiDi = { passo: p, momenti: calcolaMomenti(p) };
    }
    return momentiDi.momenti;
  }
  function calcolaMomenti(p) {
    const dopo = alberoAl(p);
    if (p >= 1 && p <= passi) {
      // A value read: its road is the program's, the path to its cell.
      const strada = [];
      for (let i = dati.strade.cella[p - 1]; i >= 0; i = base.padre[i]) {
        strada.push(i);
      }
      strada.reverse();
      const nuova = dati.strade.nuova[p - 1] ? strada.pop() : -1;
      return momentiDellInserimento(base.etichetta[dati.strade.cella[p - 1]], strada, base, base, nuova, p);
    }
    if (p > tutti) {
      const op = operazioni[p - tutti - 1];
      const prima = alberoAl(p - 1);
      if (op.tipo === 'c') {
        return momentiDellaCancellazione(op.valore, prima, dopo);
      }
      const { celle } = stradaDelValore(prima, op.valore);
      return momentiDellInserimento(op.valore, celle, prima, dopo, dopo.n > prima.n ? prima.n : -1, Infinity);
    }
    const parole = p === 0 ? 'Nessun valore letto: l\'albero e\' vuoto.' : `L'albero di tutti i ${dati.letti} valori letti.`;
    return [completo({ albero: dopo, limite: limiteAl(p), parole })];
  }

  // --- The summary of the tree at a step, as the text summary writes it: the
  // page's one computation of the tree's measures, written once, plainly, from the
  // cells of the tree and their children (at a step the page steps through, those of
  // the first values, which the page holds all). ---
  function riepilogo(A, limite, letti) {
    const figlio = figliAl(A, limite);
    const celle = A.perLivelli.filter((i) => A.arrivo[i] <= limite);
    const altezzaSotto = new Float64Array(A.n);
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
        fogliaMinima = Math.min(fogliaMinima, A.livello[i]);
      }
      sommaLivelli += A.livello[i];
      altezza = Math.max(altezza, A.livello[i]);
      minimo = Math.min(minimo, A.etichetta[i]);
      massimo = Math.max(massimo, A.etichetta[i]);
    }
    // Complete: numbered as in a heap (the root 1, the children of p 2p and 2p + 1),
    // the cells take the places from 1 to their count. No complete tree of these
    // cells is deep enough for a place to pass 2^52.
    let completo = altezza <= 52;
    if (completo) {
      const posto = new Float64Array(A.n);
      let ultimo = 0;
      for (const i of celle) {
        posto[i] = A.padre[i] < 0 ? 1 : 2 * posto[A.padre[i]] + A.lato[i];
        ultimo = Math.max(ultimo, posto[i]);
      }
      completo = ultimo === celle.length;
    }
    const quante = celle.length;
    const misure = [
      ['valori letti', letti],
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
    return { misure, gruppi: gruppiDiLivelli(A, celle, altezza) };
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
  function gruppiDiLivelli(A, celle, altezza) {
    let bit = 0;
    while (((altezza - 1) >> bit) >= 32) {
      bit++;
    }
    const ampiezza = 2 ** bit;
    const conti = new Array(Math.ceil(altezza / ampiezza)).fill(0);
    for (const i of celle) {
      conti[(A.livello[i] - 1) >> bit]++;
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
  // The values given to the tree by step `p`: those read, then those inserted on
  // the page.
  const valoriAl = (p) => (p <= passi ? p : dati.letti +
    operazioni.slice(0, p - tutti).filter((op) => op.tipo === 'i').length);
  const riepilogoDelProgramma = $('cifre').innerHTML;
  let riepilogoDi = -1; // the step the summary shown is of
  const valoriInParole = (n) => `${n} ${n === 1 ? 'valore' : 'valori'}`;
  // The summary of the tree the picture shows: while a step's road is still on its
  // way, the tree of the step before.
  function mostraRiepilogo() {
    const di = ricerca === null && quale() < momenti().length - 1 ? Math.max(0, passo - 1) : passo;
    if (riepilogoDi === di) {
      return;
    }
    riepilogoDi = di;
    const scritte = di - tutti;
    $('titolo-riepilogo').textContent = di > tutti ? `Riepilogo al passo ${di}: ${valoriInParole(dati.letti)} letti, ` +
      `poi ${scritte} ${scritte === 1 ? 'operazione scritta' : 'operazioni scritte'}`
      : `Riepilogo dopo ${valoriInParole(valoriAl(di))} di ${dati.letti}`;
    $('cifre').innerHTML = di === tutti ? riepilogoDelProgramma
      : riepilogoHtml(riepilogo(alberoAl(di), limiteAl(di), valoriAl(di)));
  }
  // The cells of the subtree of `i` in the tree at this step.
  function celleSotto(i) {
    const figlio = figliAl(alberoAl(passo), limiteAl(passo));
    let celle = 0;
    for (const pila = [i]; pila.length > 0;) {
      const u = pila.pop();
      celle++;
      for (const f of [figlio(u, 0), figlio(u, 1)]) {
        if (f >= 0) {
          pila.push(f);
        }
      }
    }
    return celle;
  }

  // --- The four visits of the tree at this step: pre-order, in order (the columns'
  // order), post-order (the reverse of a pre-order that takes the right first), by
  // levels. ---
  function ordineDellaVisita(nome) {
    const A = alberoAl(passo);
    const limite = limiteAl(passo);
    const figlio = figliAl(A, limite);
    const celle = A.perLivelli.filter((i) => A.arrivo[i] <= limite);
    if (nome === 'livelli') {
      return celle;
    }
    if (nome === 'simmetrica') {
      return celle.sort((a, b) => A.colonna[a] - A.colonna[b]);
    }
    const primo = nome === 'preordine' ? 1 : 0;
    const ordine = [];
    for (const pila = celle.length > 0 ? [A.radice] : []; pila.length > 0;) {
      const u = pila.pop();
      ordine.push(u);
      for (const f of [figlio(u, primo), figlio(u, 1 - primo)]) {
        if (f >= 0) {
          pila.push(f);
        }
      }
    }
    return nome === 'preordine' ? ordine : ordine.reverse();
  }

  // --- The tree the picture shows, and what of it shows at this moment: its cells
  // arrived by `limite`, but for `attesa`, a new cell whose road has not reached it. ---
  let C = base;
  let limite = limiteAl(tutti);
  let attesa = -1;
  const nelPasso = (i) => C.presente[i] === 1 && C.arrivo[i] <= limite;
  const arrivato = (i) => nelPasso(i) && i !== attesa;
  // Whether the child of `i` on `lato`, a cell or a mark, is there at this moment.
  function figlioArrivato(i, lato) {
    const f = C.figli[lato][i];
    if (f >= 0) {
      return arrivato(f);
    }
    // Not held, so it came after every value stepped through.
    return celleDelLato(i, lato) > 0 && limite === Infinity;
  }

  // --- What is drawn: the cells of the top levels the rule draws, and those that
  // opening marks added (`aperte`, by index, kept while stepping and across the
  // trees the operations make), each below a cell drawn. ---
  let disegnata = new Uint8Array(0);
  let aperte = new Set();
  function contaDisegnate() {
    disegnata = new Uint8Array(C.n);
    for (const i of C.perLivelli) {
      const p = C.padre[i];
      disegnata[i] = (p < 0 || disegnata[p]) && (C.livello[i] <= Math.max(C.livelliDisegnati, 1) || aperte.has(i))
        ? 1 : 0;
    }
  }
  function disegnoIniziale() {
    aperte = new Set();
    contaDisegnate();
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
      if (padre < 0) {
        return null;
      }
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
    const ordine = C.perLivelli.filter((i) => disegnata[i]);
    ordine.sort((a, b) => C.colonna[a] - C.colonna[b]);
    const piegato = (i, lato) =>
      celleDelLato(i, lato) > 0 && (C.figli[lato][i] < 0 || !disegnata[C.figli[lato][i]]);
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
  const nomeDellaCella = (i) => `${C.etichetta[i]}, livello ${C.livello[i]}, ` +
    `${C.scritta[i] ? 'scritto' : 'arrivato'} al passo ${C.arrivo[i]}`;
  function cellaHtml(v) {
    const e = C.etichetta[v.i];
    return `<g class="cella" data-i="${v.i}" data-etichetta="${e}" data-arrivo="${C.arrivo[v.i]}" tabindex="-1" role="button" aria-label="${nomeDellaCella(v.i)}" transform="translate(${v.x},${v.y})"><rect x="${-v.meta}" y="-14" width="${2 * v.meta}" height="28" rx="14"/><text>${e}</text></g>`;
  }
  function segnoHtml(v) {
    const k = celleDelLato(v.i, v.lato);
    const nome = `sottoalbero ${v.lato === 0 ? 'sinistro' : 'destro'} di ${C.etichetta[v.i]}: ${celleInParole(k)}`;
    return `<g class="segno" data-padre="${v.i}" data-lato="${v.lato}" data-celle="${k}" tabindex="-1" role="button" aria-label="${nome}" transform="translate(${v.x},${v.y})"><path d="M0,-16L${v.meta},14H${-v.meta}Z"/><text y="5">${k}</text></g>`;
  }
  const arcoHtml = (padre, lato, d) => `<path class="arco" data-padre="${padre}" data-lato="${lato}" d="${d}"/>`;
  // The lines' shapes, from the places of the items they join.
  const formaArco = (p, v) => `M${p.x},${p.y}L${v.x},${v.y - (v.segno ? 16 : 0)}`;
  const formaVuoto = (v, lato) => {
    const verso = lato === 0 ? -1 : 1;
    return `M${v.x + verso * 10},${v.y + 12}l${verso * 14},20m-6,0h12`;
  };

  // Lays the drawn cells out and draws them. What stays keeps its element, moved if
  // it must be, in the same order, so that a step that opens a mark on a large
  // picture touches only what it adds and what moves, and no label already drawn is
  // laid out again; what is new goes in by runs, a parse a run. Each element has
  // one attribute of geometry: a transform or a path. When the tree has changed,
  // `scorri` slides what moved from where it was.
  let disegnati = new Map(); // by key: the element, the geometry it was given, its place
  function disegna(scorri = false) {
    fermaScorrimento();
    const prima = disegnati;
    disegnati = new Map();
    contaDisegnate();
    voci = disponi();
    voceDiCella = new Array(C.n).fill(null);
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
    // Where each item was, for the slide.
    const mossi = [];
    const daDove = (e, v) => {
      if (scorri && e.x !== undefined && (e.x !== v.x || e.y !== v.y)) {
        [v.x0, v.y0] = [e.x, e.y];
        mossi.push(v);
      }
      [e.x, e.y] = [v.x, v.y];
    };
    const archi = new Map();
    const vuoti = new Map();
    const linee = []; // each line with the items it joins, for the slide
    const delleVoci = [];
    for (const v of voci) {
      const i = v.i;
      const posto = `translate(${v.x},${v.y})`;
      if (v.segno) {
        const k = chiave(i, v.lato);
        const p = voceDiCella[i];
        const d = formaArco(p, v);
        archi.set(k, metti('a' + k, 'archi', 'd', d, () => arcoHtml(i, v.lato, d)));
        linee.push([archi.get(k), (dove) => formaArco(dove(p), { ...dove(v), segno: true }), p, v]);
        const e = metti(`s${k}/${celleDelLato(i, v.lato)}`, 'segni', 'transform', posto, () => segnoHtml(v));
        daDove(e, v);
        delleVoci.push([v, e]);
        continue;
      }
      if (C.padre[i] >= 0) {
        const k = chiave(C.padre[i], C.lato[i]);
        const p = voceDiCella[C.padre[i]];
        const d = formaArco(p, v);
        archi.set(k, metti('a' + k, 'archi', 'd', d, () => arcoHtml(C.padre[i], C.lato[i], d)));
        linee.push([archi.get(k), (dove) => formaArco(dove(p), dove(v)), p, v]);
      }
      if (C.sottoalbero[i] > 1) {
        for (const lato of [0, 1]) {
          const k = chiave(i, lato);
          const d = formaVuoto(v, lato);
          vuoti.set(k, metti('v' + k, 'archi', 'd', d,
            () => `<path class="vuoto spento" data-padre="${i}" data-lato="${lato}" d="${d}"/>`));
          linee.push([vuoti.get(k), (dove) => formaVuoto(dove(v), lato), v, v]);
        }
      }
      const e = metti(`c${i}/${C.etichetta[i]}`, 'celle', 'transform', posto, () => cellaHtml(v));
      if (e.el !== null) {
        const nome = nomeDellaCella(i); // a level or arrival that changed
        if (e.el.getAttribute('aria-label') !== nome) {
          e.el.setAttribute('aria-label', nome);
        }
      }
      daDove(e, v);
      delleVoci.push([v, e]);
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
    if (mossi.length > 0 && !motoRidotto.matches) {
      scorrimento = { mossi, linee: linee.filter(([, , p, v]) => p.x0 !== undefined || v.x0 !== undefined), inizio: null };
      scorrimento.fotogramma = requestAnimationFrame(scorriUnPo);
    }
  }

  // The slide of the cells that moved, and of the lines joined to them, from their
  // old places to their new ones. Anything that draws again ends it where it goes.
  let scorrimento = null;
  const durataScorrimento = 400;
  function scorriUnPo(ora) {
    const s = scorrimento;
    s.inizio ??= ora;
    const t = Math.min(1, (ora - s.inizio) / durataScorrimento);
    const e = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    const dove = (v) => (v.x0 === undefined ? v : { x: v.x0 + (v.x - v.x0) * e, y: v.y0 + (v.y - v.y0) * e });
    for (const v of s.mossi) {
      const q = dove(v);
      v.el.setAttribute('transform', `translate(${q.x},${q.y})`);
    }
    for (const [linea, forma] of s.linee) {
      linea.el.setAttribute('d', forma(dove));
    }
    if (t < 1) {
      s.fotogramma = requestAnimationFrame(scorriUnPo);
    } else {
      scorrimento = null;
      for (const v of s.mossi) {
        delete v.x0;
        delete v.y0;
      }
    }
    segnaFermo();
  }
  function fermaScorrimento() {
    if (scorrimento !== null) {
      cancelAnimationFrame(scorrimento.fotogramma);
      scorrimento.inizio = -Infinity; // its last frame, where everything goes
      scorriUnPo(0);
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
  // The view at scale `v.s` nearest to `v` that holds `r` (cells of the picture,
  // and words said beside them, which may stand out of it) whole with its margins,
  // on each axis: the picture centred where it fits the frame, as far as `r` lets
  // it; else the least pan, kept within the picture and `r` so that no frame is
  // wasted past their edges; where `r` is larger than the frame, centred on it.
  function vistaCheContiene(r, v = vista) {
    const { w, h } = cornice;
    const m = margine / v.s;
    const p = mostrato ?? r;
    const asse = (c, lo, hi, pLo, pHi, mezzo) => {
      if (hi - lo > 2 * mezzo) {
        return (lo + hi) / 2;
      }
      if (pHi - pLo <= 2 * mezzo) {
        return limita((pLo + pHi) / 2, hi - mezzo, lo + mezzo);
      }
      return limita(limita(c, hi - mezzo, lo + mezzo), Math.min(pLo, lo) + mezzo, Math.max(pHi, hi) - mezzo);
    };
    return { cx: asse(v.cx, r.x0 - m, r.x1 + m, p.x0 - m, p.x1 + m, w / 2 / v.s),
      cy: asse(v.cy, r.y0 - m, r.y1 + m, p.y0 - m, p.y1 + m, h / 2 / v.s), s: v.s };
  }

  // The picture of this step, all of it, the cell still on its road included (so
  // that a fit holds it where it lands): kept by mostraMomento.
  let mostrato = null;
  function misuraMostrato() {
    mostrato = null;
    for (const v of voci) {
      if (v.segno ? figlioArrivato(v.i, v.lato) : nelPasso(v.i)) {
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
    const conDetto = (r) => (riquadroDelDetto === null ? r : unione(r, riquadroDelDetto));
    const s = limita(scalaPer(conDetto(mostrato)), scalaLeggibile, 2);
    const strada = stradaAccesa().map(voceDi).filter((v) => v !== null).map(riquadro);
    let fuoco = strada.reduce(unione, null);
    if (fuoco === null) {
      fuoco = riquadro(voceDiCella[C.radice]);
    } else if (scalaPer(conDetto(fuoco)) < s) {
      fuoco = strada[strada.length - 1];
    }
    fuoco = conDetto(fuoco);
    return vistaCheContiene(fuoco, { cx: (fuoco.x0 + fuoco.x1) / 2, cy: (fuoco.y0 + fuoco.y1) / 2, s });
  }

  // Moves to a view, smoothly unless the user's settings reduce motion.
  const motoRidotto = matchMedia('(prefers-reduced-motion: reduce)');
  let animazione = null;
  let vistaDiArrivo = vista; // where a smooth move goes
  function vaiVista(verso, liscia = true) {
    cancelAnimationFrame(animazione);
    animazione = null;
    vistaDiArrivo = verso;
    const uguale = Math.abs(verso.cx - vista.cx) < 0.01 && Math.abs(verso.cy - vista.cy) < 0.01 &&
      Math.abs(verso.s - vista.s) < 1e-6;
    if (!liscia || motoRidotto.matches || uguale || inStampa) {
      mettiVista(verso);
    } else {
      const da = vista;
      const inizio = performance.now();
      const durata = 250;
      const muovi = (ora) => {
        const t = Math.min(1, (ora - inizio) / durata);
        const e = t * (2 - t);
        mettiVista({ cx: da.cx + (verso.cx - da.cx) * e, cy: da.cy + (verso.cy - da.cy) * e, s: da.s * (verso.s / da.s) ** e });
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

  // --- Showing the moment. ---
  let passo = tutti;
  let momento = Infinity; // in the step's moments; past the last, the last
  let ricerca = null; // a search shown, or a deletion of a value not there: { tipo, valore, momenti }
  const momenti = () => (ricerca === null ? momentiDel(passo) : ricerca.momenti);
  const quale = () => Math.min(momento, momenti().length - 1);
  const attuale = () => momenti()[quale()];
  // The cells of the road lit, and after them the cell the moment is about when it
  // is another (a new cell, or one a deletion works on): none during a visit.
  function stradaAccesa() {
    const m = attuale();
    if (inVisita) {
      return [];
    }
    return m.confronto < 0 || m.strada.includes(m.confronto) ? m.strada : [...m.strada, m.confronto];
  }

  // The lines of the insertion's source that the page lights, each found in the
  // source the program wrote by what it does, so that the page follows the code
  // wherever it moves: the test that sends the value left, the one that sends it
  // right, the tests that keep it going on a side, each side's empty-slot test and
  // insertion, the line that drops a value already there (the return of the last
  // branch), the root's insertion.
  // A line found more than once, or not at all, is lit nowhere.
  const righe = [...document.querySelectorAll('#codice .riga')].map((el) => [el, el.textContent]);
  const rigaCon = (prova) => {
    const trovate = righe.filter(([, testo], j) => prova(testo, righe[j - 1]?.[1] ?? ''));
    return trovate.length === 1 ? trovate[0][0] : null;
  };
  const conTesto = (re) => rigaCon((testo) => re.test(testo));
  const rigaDelCodice = {
    radice: conTesto(/\binsRadice\s*\(/),
    minore: conTesto(/\bif\s*\(\s*a\s*<\s*\w+\s*\)/),
    maggiore: conTesto(/\bif\s*\(\s*a\s*>\s*\w+\s*\)/),
    vuotoSinistro: conTesto(/\bif\s*\(\s*T\.sinistroVuoto\s*\(/),
    vuotoDestro: conTesto(/\bif\s*\(\s*T\.destroVuoto\s*\(/),
    insSinistro: conTesto(/\binsFiglioSinistro\s*\(/),
    insDestro: conTesto(/\binsFiglioDestro\s*\(/),
    presente: rigaCon((testo, prima) => /^\s*return\b/.test(testo) && /\belse\s*\{\s*$/.test(prima)),
  };
  // The tests that keep a descent on its side, where the function has a loop for
  // each side; else the test that picks the side runs again.
  rigaDelCodice.ancoraMinore = conTesto(/\bwhile\s*\(\s*a\s*<\s*\w+\s*\)/) ?? rigaDelCodice.minore;
  rigaDelCodice.ancoraMaggiore = conTesto(/\bwhile\s*\(\s*a\s*>\s*\w+\s*\)/) ?? rigaDelCodice.maggiore;
  let rigaAccesa = null;
  function accendiRiga(m) {
    rigaAccesa?.classList.remove('corrente');
    rigaAccesa = m.riga === null || inVisita ? null : rigaDelCodice[m.riga];
    rigaAccesa?.classList.add('corrente');
    $('notaCodice').hidden = m.operazione === 'ricerca' || m.operazione === 'cancellazione';
    $('notaAltro').hidden = !$('notaCodice').hidden;
    // The line in view, a third down the code's own scroll, and the panels' scroll
    // moved no more than it takes to show it (the road's words above it stay in
    // view); never the page's. Measured with the next frame, which lays the page
    // out anyway.
    const riga = rigaAccesa;
    requestAnimationFrame(() => {
      if (riga === null || riga !== rigaAccesa) {
        return;
      }
      const codice = $('codice');
      const pannello = document.querySelector('aside');
      let r = riga.getBoundingClientRect();
      const q = codice.getBoundingClientRect();
      if (r.top < q.top || r.bottom > q.bottom) {
        codice.scrollTop += r.top - q.top - (q.height - r.height) / 3;
        r = riga.getBoundingClientRect();
      }
      const p = pannello.getBoundingClientRect();
      if (getComputedStyle(pannello).overflowY !== 'visible' && (r.top < p.top || r.bottom > p.bottom)) {
        pannello.scrollTop += r.top < p.top ? r.top - p.top : r.bottom - p.bottom;
      }
    });
  }

  // What is said on the picture: the words beside a cell (above it, where its edge
  // comes in) or an empty slot (below it), the slot as a dashed ring at its place,
  // and the road's edge into a slot that has no place in the picture: to the
  // ring where a search ends, else a stub. `vuoto` is the cell of such an edge.
  // A search that ends where a cell is still to come has its ring at that place.
  const sopra = $('vista').appendChild(document.createElementNS('http://www.w3.org/2000/svg', 'g'));
  sopra.id = 'detti';
  let riquadroDelDetto = null;
  function mostraDetto(m, vuoto) {
    const parti = [];
    riquadroDelDetto = null;
    const v = m.confronto >= 0 ? voceDi(m.confronto) : null;
    const dalla = vuoto >= 0 ? voceDi(vuoto) : null;
    const daVenire = m.vuoto >= 0 && C.figli[m.verso][m.vuoto] >= 0 ? voceDiCella[C.figli[m.verso][m.vuoto]] : null;
    let anello = null;
    if (m.posto >= 0 && voceDiCella[m.posto] !== null) {
      anello = voceDiCella[m.posto];
    } else if (daVenire !== null) {
      anello = daVenire;
    } else if (dalla !== null && !dalla.segno) {
      const verso = m.verso === 0 ? -1 : 1;
      const [x, y] = [dalla.x + verso * 10, dalla.y + 14];
      let fine = `l${verso * 16},24`;
      if (m.vuoto >= 0) {
        // Where a search's value would go: a child's place below the cell.
        anello = { x: dalla.x + verso * 40, y: dalla.y + altezzaRiga, meta: 16 };
        fine = `L${anello.x},${anello.y - 14}`;
      }
      parti.push(`<path class="arco strada posto" data-padre="${vuoto}" data-lato="${m.verso}" d="M${x},${y}${fine}"/>`);
    }
    if (anello !== null) {
      parti.push(`<rect class="anello" x="${anello.x - anello.meta}" y="${anello.y - 14}" width="${2 * anello.meta}" height="28" rx="14"/>`);
      riquadroDelDetto = riquadro(anello);
    }
    const presso = anello ?? v;
    if (m.detto !== '' && presso !== null) {
      // Within the picture's width where it can be, and below a cell of its top row.
      const largo = m.detto.length * 8.5 + 16;
      const x = mostrato !== null && mostrato.x1 - mostrato.x0 >= largo
        ? limita(presso.x, mostrato.x0 + largo / 2, mostrato.x1 - largo / 2) : presso.x;
      const y = presso.y + (anello === null && (mostrato === null || presso.y - 54 >= mostrato.y0) ? -42 : 42);
      riquadroDelDetto = unione(riquadroDelDetto, { x0: x - largo / 2, x1: x + largo / 2, y0: y - 12, y1: y + 12 });
      parti.push(`<g class="detto" transform="translate(${x},${y})"><rect x="${-largo / 2}" y="-12" width="${largo}" height="24" rx="6"/><text>${m.detto}</text></g>`);
    }
    sopra.innerHTML = parti.join('');
  }

  // Shows the moment: on another tree, laid out again, its cells sliding; with
  // `seguiLaStrada`, the marks on the lit road opened first, until the cell it is
  // about is drawn.
  let accese = []; // the elements lit
  let ridisposto = false; // the picture laid out again since the view last followed it
  function mostraMomento(seguiLaStrada = false) {
    const m = attuale();
    const altro = m.albero !== C;
    C = m.albero;
    limite = m.limite;
    attesa = m.attesa;
    if (altro) {
      contaDisegnate();
    }
    if ((seguiLaStrada && apriLaStrada()) || altro) {
      disegna(altro);
    }
    ridisposto ||= altro;
    for (const v of voci) {
      v.el.classList.toggle('futuro', !mostrata(v));
    }
    for (const el of accese) {
      el.classList.remove('strada', 'ripetuto', 'confronto', 'nuova', 'bersaglio', 'posto');
    }
    accese = [];
    const accendi = (el, ...classi) => {
      if (el) {
        el.classList.add(...classi);
        accese.push(el);
      }
    };
    for (const [k, el] of arcoDi) {
      el.classList.toggle('futuro', !figlioArrivato(k >> 1, k & 1));
    }
    for (const [k, el] of vuotoDi) {
      const i = k >> 1;
      const lato = k & 1;
      el.classList.toggle('spento', !(arrivato(i) && !figlioArrivato(i, lato) && figlioArrivato(i, 1 - lato)));
    }
    sopra.replaceChildren();
    riquadroDelDetto = null;
    misuraMostrato();
    if (!inVisita) {
      // The road so far, its edges, and the edge the value takes from its last cell,
      // into a slot where the picture may have a cell to come, or nothing.
      const strada = m.strada;
      let vuoto = -1;
      strada.forEach((i, j) => {
        accendi(voceDi(i)?.el, 'strada');
        const dopo = j + 1 < strada.length ? C.lato[strada[j + 1]] : m.verso;
        const arco = dopo >= 0 ? arcoDi.get(chiave(i, dopo)) : undefined;
        accendi(arco, 'strada');
        if (arco?.classList.contains('futuro')) {
          arco.classList.remove('futuro');
          accendi(arco, 'posto');
        } else if (dopo >= 0 && arco === undefined && C.figli[dopo][i] < 0) {
          vuoto = i;
        }
      });
      if (m.confronto >= 0 && m.confronto !== m.nuova && m.confronto !== m.posto) {
        accendi(voceDi(m.confronto)?.el, 'confronto');
      }
      if (m.riga === 'presente') {
        accendi(voceDiCella[m.confronto]?.el, 'ripetuto');
      }
      accendi(m.nuova >= 0 ? voceDi(m.nuova)?.el : null, 'nuova');
      accendi(m.bersaglio >= 0 ? voceDi(m.bersaglio)?.el : null, 'bersaglio');
      mostraDetto(m, vuoto);
    }
    $('parole').textContent = inVisita ? 'Durante la visita nessuna strada e\' accesa.' : m.parole;
    accendiRiga(m);
    $('cursore').max = String(ultimo());
    $('cursore').value = String(passo);
    $('contatore').textContent = contatore();
    mostraRiepilogo();
    disegnaPanoramica();
    mettiVista(vista);
    tenutaDaTab();
    scriviFrammento();
  }
  // "k di n", the steps; the whole tree's position, and the operations typed after
  // it, when more values were read than stepped through.
  function contatore() {
    if (tutti === passi) {
      return `${passo} di ${ultimo()}`;
    }
    if (passo < tutti) {
      return `${passo} di ${passi} (valori letti dopo questi: ${dati.letti - passi})`;
    }
    const scritte = passo > tutti ? `, poi ${passo - tutti} di ${operazioni.length} operazioni scritte` : '';
    return `tutti i ${dati.letti} valori letti${scritte}`;
  }
  function ridisegna() {
    disegna();
    mostraMomento();
  }
  // Opens the marks on the lit road until its last cell is drawn; whether it did.
  function apriLaStrada() {
    const strada = stradaAccesa();
    const fuoco = strada[strada.length - 1];
    if (fuoco === undefined || disegnata[fuoco]) {
      return false;
    }
    while (!disegnata[fuoco]) {
      // The road's first cell not drawn is the root of a mark's subtree.
      let figlio = fuoco;
      while (!disegnata[C.padre[figlio]]) {
        figlio = C.padre[figlio];
      }
      espandi(C.padre[figlio], C.lato[figlio]);
    }
    return true;
  }

  // The view follows the moment: it pans to take in the cell the moment is about,
  // its words, and as much of the road above it as the frame holds. A picture laid
  // out again, its cells moved, is fitted again when it can be read whole.
  function segui() {
    if (ridisposto) {
      ridisposto = false;
      if (mostrato !== null && scalaPer(mostrato) >= scalaLeggibile) {
        vaiVista(vistaAdatta());
        return;
      }
    }
    const strada = stradaAccesa();
    const fuoco = strada[strada.length - 1];
    if (fuoco === undefined) {
      return;
    }
    // From where a move under way goes, so that a step played fast keeps its scale.
    const da = animazione === null ? vista : vistaDiArrivo;
    let visto = riquadro(voceDiCella[fuoco]);
    if (riquadroDelDetto !== null) {
      visto = unione(visto, riquadroDelDetto);
    }
    for (let j = strada.length - 1; j >= 0; j--) {
      const conUnaPiu = unione(visto, riquadro(voceDiCella[strada[j]]));
      if (scalaPer(conUnaPiu) < da.s) {
        break;
      }
      visto = conUnaPiu;
    }
    vaiVista(vistaCheContiene(visto, da));
  }

  // --- Timers: one for the steps, one for the visits. Starting one stops the other. ---
  let timerPassi = null;
  let timerVisita = null;
  const intervallo = () => Number($('velocita').value);
  function segnaFermo() {
    document.documentElement.dataset.fermo = timerPassi === null && timerVisita === null &&
      animazione === null && scorrimento === null ? 'si' : 'no';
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
    scriviFrammento();
    segnaFermo();
  }
  function fermaVisita() {
    clearTimeout(timerVisita);
    timerVisita = null;
    premuto('gioca', false, 'gioca');
    segnaFermo();
  }

  // Moves to a step's last moment, the whole road; or, with `primo`, its first.
  function vaiA(k, primo = false) {
    fermaPassi();
    fermaVisita();
    azzeraVisita();
    ricerca = null;
    passo = Math.max(0, Math.min(ultimo(), k));
    momento = primo ? 0 : Infinity;
    mostraMomento(true);
    segui();
  }
  // One moment on: the next comparison, or the next step's first; whether there was
  // one. A search shown ends at its last, and the step after it goes on.
  function unoAvanti() {
    if (quale() < momenti().length - 1) {
      momento = quale() + 1;
    } else if (passo < ultimo()) {
      ricerca = null;
      passo++;
      momento = 0;
    } else {
      return false;
    }
    return true;
  }
  function unoIndietro() {
    if (quale() > 0) {
      momento = quale() - 1;
    } else if (ricerca !== null) {
      ricerca = null;
      momento = Infinity;
    } else if (passo > 0) {
      passo--;
      momento = Infinity;
    } else {
      return false;
    }
    return true;
  }
  function unConfronto(avanti) {
    fermaPassi();
    fermaVisita();
    azzeraVisita();
    if (avanti ? unoAvanti() : unoIndietro()) {
      mostraMomento(true);
      segui();
    }
  }

  // Playing: a comparison at a time, to the end of the steps; or, with `soloQuesto`,
  // to the end of the step or the search shown, whose first moment is, as an
  // operation typed plays.
  function giocaPassi(soloQuesto = false) {
    if (timerPassi !== null) {
      fermaPassi();
      return;
    }
    fermaVisita();
    azzeraVisita();
    if (!soloQuesto && passo >= ultimo() && quale() >= momenti().length - 1) {
      [passo, momento, ricerca] = [0, 0, null];
    }
    premuto('avvia', true, 'avvia', 'Metti in pausa i passi');
    const avanza = () => {
      timerPassi = null;
      if ((soloQuesto && quale() >= momenti().length - 1) || !unoAvanti()) {
        fermaPassi();
        return;
      }
      mostraMomento(true);
      segui();
      timerPassi = setTimeout(avanza, intervallo());
      segnaFermo();
    };
    if (soloQuesto) {
      timerPassi = setTimeout(avanza, intervallo());
      segnaFermo();
    } else {
      avanza();
    }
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
      [momento, ricerca] = [Infinity, null];
      inVisita = true;
      mostraMomento();
      ordine = ordineDellaVisita(sceltaVisita());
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
    for (let i = 0; i < C.n; i++) {
      disegnate += disegnata[i];
    }
    const posto = Math.max(dati.celleDisegnate - disegnate, 1);
    const larghezzaMassima = cornice.w / scalaLeggibile - 2 * margine;
    const figliDi = (i) => [C.figli[0][i], C.figli[1][i]].filter((f) => f >= 0);
    const larghezzaSegni = (livello) => livello.reduce((l, i) => l + [0, 1].reduce((m, s) =>
      m + (celleDelLato(i, s) > 0 ? larghezzaSegno(celleDelLato(i, s)) + spazioTraVoci : 0), 0), 0);
    const segniSotto = (livello) => livello.reduce((k, i) =>
      k + (celleDelLato(i, 0) > 0 ? 1 : 0) + (celleDelLato(i, 1) > 0 ? 1 : 0), 0);
    let livello = [C.figli[lato][padre]];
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
        aperte.add(i);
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
    const radice = C.figli[lato][padre];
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
    const k = valoriAl(passo);
    const arrivata = C.scritta[i] ? `scritta sulla pagina al passo ${C.arrivo[i]}`
      : `arrivata col valore numero ${C.arrivo[i]} dell'input`;
    const quando = passo > tutti ? `al passo ${passo}` : `dopo ${valoriInParole(k)}`;
    $('nota').textContent = `${C.etichetta[i]}: livello ${C.livello[i]}, ${arrivata}; ${quando} il suo ` +
      `sottoalbero ha ${celleInParole(celleSotto(i))}.`;
  }

  // --- The tree by keyboard: Tab reaches one of its items (the root at first), and
  // the arrows go from a cell to its parent (up) and its children (left and right;
  // down to the left one, or else the right one). ---
  let inTab = null; // the element of the tree that Tab reaches
  function tenutaDaTab(el = inTab) {
    let scelto = el;
    if (scelto === null || !scelto.isConnected || scelto.classList.contains('futuro')) {
      scelto = C.radice >= 0 && arrivato(C.radice) ? voceDiCella[C.radice].el : null;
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
      const f = C.figli[lato][v.i];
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

  // --- Keys: the left and right arrows step by values, down and up by comparisons,
  // with Shift they pan; + and - zoom, 0 fits. Controls that use the arrows
  // themselves keep them, and so does the tree. ---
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
    } else if (e.key === 'ArrowDown') {
      unConfronto(true);
    } else if (e.key === 'ArrowUp') {
      unConfronto(false);
    } else if (e.key === 'Home') {
      vaiA(0);
    } else if (e.key === 'End') {
      vaiA(ultimo());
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
  $('ultimo').addEventListener('click', () => vaiA(ultimo()));
  $('unconfronto').addEventListener('click', () => unConfronto(true));
  $('confrontoprima').addEventListener('click', () => unConfronto(false));
  $('avvia').addEventListener('click', () => giocaPassi());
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
      mostraMomento();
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

  // --- Values typed on the page: an insertion and a deletion of a value there are
  // steps after the last, played a comparison at a time; a search, and a deletion
  // of a value not there, play on the tree shown and change nothing. A value the
  // program's tree could never hold is refused, with its reason. ---
  function leggiValore(testo) {
    const t = testo.trim();
    if (t === '') {
      return { perche: 'scrivi un intero' };
    }
    if (!/^[+-]?\d+$/.test(t)) {
      return { perche: `'${t}' non e' un intero` };
    }
    const v = Number(t);
    if (v < -2147483648 || v > 2147483647) {
      return { perche: `${t} e' fuori dall'intervallo a 32 bit` };
    }
    if (v === -1) {
      return { perche: "-1 chiude l'input del programma: il suo albero non lo tiene mai" };
    }
    return { valore: v + 0 }; // -0 is 0
  }
  // A step of an operation at the end of the steps; whether it is one.
  function aggiungi(tipo, valore) {
    const A = alberoAl(ultimo());
    if (tipo === 'c' && !stradaDelValore(A, valore).trovata) {
      return false;
    }
    operazioni.push({ tipo, valore });
    return true;
  }
  const ricercaDi = (tipo, valore) =>
    ({ tipo, valore, momenti: momentiDellaRicerca(valore, alberoAl(passo), limiteAl(passo), tipo) });
  function opera(tipo) {
    const { valore, perche } = leggiValore($('valore').value);
    $('esito').textContent = perche ?? '';
    $('valore').setAttribute('aria-invalid', String(perche !== undefined));
    if (perche !== undefined) {
      return;
    }
    fermaPassi();
    fermaVisita();
    azzeraVisita();
    if (tipo === 'cerca') {
      ricerca = ricercaDi('cerca', valore);
    } else {
      if (passo < ultimo()) {
        $('esito').textContent = 'va dopo l\'ultimo passo';
      }
      const dove = ultimo();
      ricerca = null;
      if (aggiungi(tipo === 'inserisci' ? 'i' : 'c', valore)) {
        passo = ultimo();
      } else {
        passo = dove;
        ricerca = ricercaDi('cancella', valore);
      }
    }
    momento = 0;
    mostraMomento(true);
    segui();
    // The address holds the operation before it plays: a link taken meanwhile keeps it.
    scriviOraIlFrammento();
    giocaPassi(true);
    $('valore').select();
  }
  $('scritti').addEventListener('submit', (e) => {
    e.preventDefault();
    opera('inserisci');
  });
  $('cerca').addEventListener('click', () => opera('cerca'));
  $('cancella').addEventListener('click', () => opera('cancella'));

  // --- The state in the address's fragment, so that a link to it opens the same:
  // "passo=K", the operations typed ("scritti=i45,c30", i to insert, c to delete), a
  // search shown ("cerca=37", or "cancella=37" for a value not there), and the
  // comparison when not the last ("confronto=J", from 1). ---
  // Written once a task, when the steps do not play: the browser throttles a page
  // that writes its address too often, and a write is slow.
  let frammentoDaScrivere = false;
  function scriviFrammento() {
    if (!frammentoDaScrivere) {
      frammentoDaScrivere = true;
      queueMicrotask(scriviOraIlFrammento);
    }
  }
  function scriviOraIlFrammento() {
    frammentoDaScrivere = false;
    if (timerPassi !== null) {
      return; // written when they stop
    }
    const parti = [`passo=${passo}`];
    if (operazioni.length > 0) {
      parti.push('scritti=' + operazioni.map((op) => op.tipo + op.valore).join(','));
    }
    if (ricerca !== null) {
      parti.push(`${ricerca.tipo}=${ricerca.valore}`);
    }
    if (quale() < momenti().length - 1) {
      parti.push(`confronto=${quale() + 1}`);
    }
    const frammento = '#' + parti.join('&');
    if (location.hash !== frammento) {
      history.replaceState(null, '', frammento);
    }
  }
  function leggiFrammento() {
    const detto = new Map(location.hash.slice(1).split('&').map((p) => p.split('=')));
    const numero = (nome) => leggiValore(detto.get(nome) ?? '').valore;
    if (intero) {
      for (const op of (detto.get('scritti') ?? '').split(',')) {
        const valore = leggiValore(op.slice(1)).valore;
        if ((op[0] === 'i' || op[0] === 'c') && valore !== undefined) {
          aggiungi(op[0], valore);
        }
      }
    }
    const k = Number(detto.get('passo'));
    passo = Number.isInteger(k) ? Math.max(0, Math.min(ultimo(), k)) : ultimo();
    for (const tipo of ['cerca', 'cancella']) {
      if (intero && numero(tipo) !== undefined) {
        ricerca = ricercaDi(tipo, numero(tipo));
      }
    }
    const j = Number(detto.get('confronto'));
    momento = Number.isInteger(j) && j >= 1 ? j - 1 : Infinity;
  }

  // The controls show only with the script that works them.
  for (const id of ['passi', 'strumenti', 'strada', 'programma', 'visite', 'scritti']) {
    $(id).hidden = false;
  }
  if (!intero) {
    // A value's road could run into cells that the page does not hold.
    for (const el of $('scritti').elements) {
      el.disabled = true;
    }
    $('esito').textContent = `Inserire, cercare e cancellare valori si puo' sugli alberi che la pagina ` +
      `tiene interi: questa tiene ${base.n} delle ${dati.celleAlbero} celle dell'albero (i primi livelli e le ` +
      'strade dei valori passo passo), e la strada di un valore scritto potrebbe passare per celle che non ha.';
  }
  svg.setAttribute('role', 'group');
  svg.tabIndex = -1; // Tab goes to the tree's one item in its order, not to the frame
  svg.setAttribute('aria-describedby', 'tasti');
  $('avvia').dataset.nome = $('avvia').getAttribute('aria-label');
  $('gioca').dataset.nome = $('gioca').getAttribute('aria-label');
  if (!intero) {
    $('notaVisite').textContent = `All'ultimo passo, l'albero intero, le visite passano per le ${base.n} ` +
      `celle della pagina (i primi livelli e le celle dei valori passo passo): l'albero ne ha ${dati.celleAlbero}.`;
  }
  // The program's picture gives way to the script's, the same with names and keys.
  for (const id of ['archi', 'celle', 'segni']) {
    $(id).replaceChildren();
  }
  leggiFrammento();
  C = attuale().albero;
  disegnoIniziale();
  disegna();
  azzeraVisita();
  mostraMomento();
  misuraLaCornice(); // with the controls and their words shown
  mettiVista(vistaAdatta());
  segnaFermo();
  document.documentElement.dataset.pronta = 'si';
})();
