// The page of disegnaalbero --pagina at size: for ten million random values and
// chains of twenty thousand and a million ascending ones, the time the program
// takes to write the page, the page's size, the time from the start of its load to
// the picture drawn and the script ready, and the work of a step (the next one, or a
// jump by the slider to the middle of the steps), in headless Chromium: the median
// of several loads. On a page that holds its 16,000 random values whole, the work
// of an operation typed on it, from the button to its result drawn (its road's last
// moment), the cells' slide aside: an insertion of a new value, a deletion of a
// value there.
//
//   node pagina.mjs DISEGNAALBERO CAMPIONITESTO CHROMIUM NODE_MODULES WORKDIR [RUNS]

import { execFileSync, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [disegna, campioniTesto, chromium, moduli, cartella, prove = '5'] = process.argv.slice(2);
const puppeteer = createRequire(join(moduli, 'x.js'))('puppeteer-core');
mkdirSync(cartella, { recursive: true });

const ingressi = [
  // Labels from 0 up, so that -1 never ends the list early.
  { nome: 'random 10,000,000', file: 'pagina-casuali.txt', argomenti: ['casuali', '10000000', '0', '2147483647', '50'] },
  { nome: 'ascending 20,000', file: 'pagina-crescenti-20k.txt', argomenti: ['crescenti', '20000'] },
  { nome: 'ascending 1,000,000', file: 'pagina-crescenti.txt', argomenti: ['crescenti', '1000000'] },
  { nome: 'random 16,000, held whole', file: 'pagina-casuali-16k.txt', argomenti: ['casuali', '16000', '0', '2147483647', '51'],
    operazioni: true },
];

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// In the page: the work of each of the first steps forward, and of a jump to the
// middle step, up to the style and layout of what they show (a frame's rate would
// hide it); the view's motion after a step is not waited for.
function tempiDeiPassi() {
  const $ = (id) => document.getElementById(id);
  const dopo = async (azione) => {
    await new Promise((fatto) => requestAnimationFrame(() => setTimeout(fatto, 0)));
    const inizio = performance.now();
    azione();
    $('disegno').getBoundingClientRect();
    document.querySelector('#disegno g')?.getBoundingClientRect();
    return performance.now() - inizio;
  };
  return (async () => {
    await dopo(() => $('primo').click());
    const passi = [];
    for (let k = 0; k < 20; k++) {
      passi.push(await dopo(() => $('avanti').click()));
    }
    await dopo(() => $('primo').click());
    const salto = await dopo(() => {
      $('cursore').value = String(Math.floor(Number($('cursore').max) / 2));
      $('cursore').dispatchEvent(new Event('input'));
    });
    return { passo: [...passi].sort((a, b) => a - b)[10], salto };
  })();
}

// In the page: the work of each of the operations typed, from the button through
// the move to the operation's last moment, up to the style and layout of what they
// show: insertions of values not there (below every label), deletions of the first
// values read, the median of each.
function tempiDelleOperazioni(cancellati) {
  const $ = (id) => document.getElementById(id);
  const misura = async (pulsante, valore) => {
    await new Promise((fatto) => requestAnimationFrame(() => setTimeout(fatto, 0)));
    const inizio = performance.now();
    $('valore').value = String(valore);
    $(pulsante).click();
    $('ultimo').click();
    $('disegno').getBoundingClientRect();
    document.querySelector('#disegno g')?.getBoundingClientRect();
    return performance.now() - inizio;
  };
  const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
  return (async () => {
    const inserimenti = [];
    for (let k = 2; k < 12; k++) {
      inserimenti.push(await misura('inserisci', -k));
    }
    const cancellazioni = [];
    for (const v of cancellati) {
      cancellazioni.push(await misura('cancella', v));
    }
    return { inserimento: mediana(inserimenti), cancellazione: mediana(cancellazioni) };
  })();
}

const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, defaultViewport: { width: 1280, height: 800 },
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${join(cartella, 'profilo')}`,
    ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
console.log(`${prove} loads each\n\n| input | page MB | writing it, s | load to drawn, ms | a step's work, ms | a jump's, ms | ` +
  'an insertion typed, ms | a deletion typed, ms |\n|---|---:|---:|---:|---:|---:|---:|---:|');
for (const ingresso of ingressi) {
  const valori = join(cartella, ingresso.file);
  if (!existsSync(valori)) {
    writeFileSync(valori, execFileSync(campioniTesto, ingresso.argomenti, { maxBuffer: 1 << 30 }) + '-1\n');
  }
  const pagina = join(cartella, ingresso.file.replace('.txt', '.html'));
  const scritture = [];
  for (let i = 0; i < Number(prove); i++) {
    const inizio = process.hrtime.bigint();
    const esito = spawnSync('sh', ['-c', `'${disegna}' --pagina < '${valori}' > '${pagina}'`]);
    if (esito.status !== 0) {
      throw new Error(`disegnaalbero failed on ${ingresso.nome}: ${esito.stderr}`);
    }
    scritture.push(Number(process.hrtime.bigint() - inizio) / 1e9);
  }
  const tempi = [];
  const passi = [];
  const salti = [];
  const inserimenti = [];
  const cancellazioni = [];
  for (let i = 0; i < Number(prove); i++) {
    const page = await browser.newPage();
    if (ingresso.operazioni) {
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    }
    await page.goto(pathToFileURL(pagina).href, { waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.pronta === 'si');
    // The frame after the script is ready is the one that shows its picture.
    tempi.push(await page.evaluate(() => new Promise((fatto) =>
      requestAnimationFrame(() => requestAnimationFrame(() => fatto(performance.now()))))));
    const { passo, salto } = await page.evaluate(tempiDeiPassi);
    passi.push(passo);
    salti.push(salto);
    if (ingresso.operazioni) {
      const primi = readFileSync(valori, 'utf8').trim().split(/\s+/).slice(0, 10).map(Number);
      const { inserimento, cancellazione } = await page.evaluate(tempiDelleOperazioni, primi);
      inserimenti.push(inserimento);
      cancellazioni.push(cancellazione);
    }
    await page.close();
  }
  const delleOperazioni = ingresso.operazioni
    ? `${mediana(inserimenti).toFixed(1)} | ${mediana(cancellazioni).toFixed(1)}` : '- | -';
  console.log(`| ${ingresso.nome} | ${(statSync(pagina).size / 1e6).toFixed(2)} | ` +
    `${mediana(scritture).toFixed(2)} | ${mediana(tempi).toFixed(0)} | ${mediana(passi).toFixed(1)} | ` +
    `${mediana(salti).toFixed(1)} | ${delleOperazioni} |`);
}
await browser.close();
rmSync(join(cartella, 'profilo'), { recursive: true, force: true });
