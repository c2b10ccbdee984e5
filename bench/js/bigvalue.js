#!/usr/bin/env node
// The node side of the amount benchmark: the operations of bench/bench_bigvalue.cpp on
// break_infinity.js, on the inputs that program wrote (`bench_bigvalue --cases=FILE`).
//
//   node bigvalue.js CASES.json [OUT.json]
//
// First every operation runs once over all inputs and its results are checked against the ones
// in the case file (exit 1 on any difference), then each loop is timed. OUT.json receives the
// ns per operation of each figure.
'use strict';
const fs = require('fs');
const Decimal = require('break_infinity.js');

// [SECTION] Amounts: (mantissa, exponent in steps of 1000) <-> break_infinity's base 10

const toDecimal = ([m, e]) => Decimal.fromMantissaExponent(m, 3 * e);
const toNumber = ([m, e]) => m * Math.pow(10, 3 * e);

// The game's display text, written on break_infinity's values as an incremental game on that
// library would: below 1 up to two decimals, up to 1,000 whole, then thousands with separators, then the
// mantissa of the step with two decimals and the unit name. Truncated, never rounded.
const kFirstUnits = ['', 'K', 'M', 'B', 'T'];
const unitCache = [];
function unitName(exponent) {
  let name = unitCache[exponent];
  if (name !== undefined) return name;
  if (exponent < 5) {
    name = kFirstUnits[exponent];
  } else {
    let n = exponent - 5;
    let letters = 2;
    let count = 26 * 26;
    while (n >= count) {
      n -= count;
      letters++;
      count *= 26;
    }
    name = '';
    for (let i = 0; i < letters; i++) {
      name = String.fromCharCode(97 + (n % 26)) + name;
      n = Math.floor(n / 26);
    }
  }
  unitCache[exponent] = name;
  return name;
}

const kForgive = 1 + 1e-12;  // the last bits of rounding (0.29 * 100) do not lose a hundredth
const kPow10 = [1, 10, 100];

function displayText(d) {
  const negative = d.sign() < 0;
  const a = negative ? d.neg() : d;
  let text;
  if (a.lt(1000)) {
    const hundredths = Math.floor(a.toNumber() * 100 * kForgive);
    if (hundredths === 0) return '0';
    text = String(Math.floor(hundredths / 100));
    const frac = hundredths % 100;
    // From 1 up the amount reads as whole coins; only a fraction shows its decimals.
    if (frac !== 0 && hundredths < 100) text += frac % 10 === 0 ? '.' + frac / 10 : '.' + String(frac).padStart(2, '0');
  } else if (a.lt(1e6)) {
    const whole = Math.min(Math.floor(a.toNumber() * kForgive), 999999);
    text = whole >= 1000 ? Math.floor(whole / 1000) + ',' + String(whole % 1000).padStart(3, '0') : String(whole);
  } else {
    const unit = Math.floor(a.e / 3);
    const m = a.m * kPow10[a.e - 3 * unit];
    const hundredths = Math.min(Math.floor(m * 100 * kForgive), 99999);
    text = Math.floor(hundredths / 100) + '.' + String(hundredths % 100).padStart(2, '0') + unitName(unit);
  }
  return negative ? '-' + text : text;
}

// [SECTION] The operations, each over a whole input set

const ops = {
  addMixed: (c) => c.mixedA.map((a, i) => a.add(c.mixedB[i])),
  addNear: (c) => c.nearA.map((a, i) => a.add(c.nearB[i])),
  multiplyFactor: (c) => c.mixedA.map((a, i) => a.mul(c.factors[i])),
  multiplyAmounts: (c) => c.mixedA.map((a, i) => a.mul(c.mixedB[i])),
  compareMixed: (c) => c.mixedA.map((a, i) => (a.gte(c.mixedB[i]) ? 1 : 0)),
  compareNear: (c) => c.nearA.map((a, i) => (a.gte(c.nearB[i]) ? 1 : 0)),
  text: (c) => c.texts.map(displayText),
  tick: (c) => tick(c),
};

function tick(c) {
  let coins = c.coins;
  const b = c.buildings;
  for (let i = 0; i < b.length; i++) coins = coins.add(b[i].mul(c.incomeBoost));
  return coins;
}

// Timed loops: each operation over a whole set into an array of results, as the C++ side does.
function overSet(n, reps, op) {
  const out = new Array(n);
  for (let k = 0; k < reps; k++) for (let i = 0; i < n; i++) out[i] = op(i);
  return [out, reps * n];
}

const loops = {
  addMixed: (c, reps) => overSet(c.mixedA.length, reps, (i) => c.mixedA[i].add(c.mixedB[i])),
  addNear: (c, reps) => overSet(c.nearA.length, reps, (i) => c.nearA[i].add(c.nearB[i])),
  multiplyFactor: (c, reps) => overSet(c.mixedA.length, reps, (i) => c.mixedA[i].mul(c.factors[i])),
  multiplyAmounts: (c, reps) => overSet(c.mixedA.length, reps, (i) => c.mixedA[i].mul(c.mixedB[i])),
  compareMixed: (c, reps) => overSet(c.mixedA.length, reps, (i) => c.mixedA[i].gte(c.mixedB[i])),
  compareNear: (c, reps) => overSet(c.nearA.length, reps, (i) => c.nearA[i].gte(c.nearB[i])),
  text: (c, reps) => overSet(c.texts.length, reps, (i) => displayText(c.texts[i])),
  tick(c, reps) {
    let r;
    for (let k = 0; k < reps; k++) r = tick(c);
    return [r, reps];
  },
};

// [SECTION] Checking and timing

function near(got, want) {
  return Math.abs(got - want) <= 1e-10 * Math.max(Math.abs(want), 1e-300);
}

function check(name, got, want) {
  const bad = [];
  for (let i = 0; i < want.length; i++) {
    let ok;
    if (typeof want[i] === 'string' || typeof want[i] === 'number') ok = got[i] === want[i];
    else ok = near(got[i].toNumber(), toNumber(want[i]));
    if (!ok) bad.push(`  ${name}[${i}]: node ${got[i]} but C++ ${JSON.stringify(want[i])}`);
  }
  return bad;
}

function timeLoop(loop, cases, seconds) {
  // Grow the repetitions until one run takes a tenth of the time, then keep the fastest of seven
  // runs: on a shared machine the fastest is the one least disturbed.
  let reps = 1;
  for (;;) {
    const t0 = process.hrtime.bigint();
    loop(cases, reps);
    const ns = Number(process.hrtime.bigint() - t0);
    if (ns > seconds * 1e8) break;
    reps *= 2;
  }
  let best = Infinity;
  let sink = 0;
  for (let s = 0; s < 7; s++) {
    const t0 = process.hrtime.bigint();
    const [r, count] = loop(cases, reps);
    const ns = Number(process.hrtime.bigint() - t0);
    if (r !== undefined) sink++;
    best = Math.min(best, ns / count);
  }
  return {nsPerOp: best, sink};
}

function main() {
  const [casesPath, outPath] = process.argv.slice(2);
  if (!casesPath) {
    console.error('usage: node bigvalue.js CASES.json [OUT.json]');
    process.exit(2);
  }
  let raw;
  try {
    raw = JSON.parse(fs.readFileSync(casesPath, 'utf8'));
  } catch (err) {
    console.error(`bigvalue.js: cannot read the case file ${casesPath}: ${err.message}`);
    process.exit(2);
  }
  const cases = {
    mixedA: raw.mixedA.map(toDecimal),
    mixedB: raw.mixedB.map(toDecimal),
    nearA: raw.nearA.map(toDecimal),
    nearB: raw.nearB.map(toDecimal),
    factors: raw.factors,
    texts: raw.texts.map(toDecimal),
    buildings: raw.buildings.map(toDecimal),
    coins: toDecimal(raw.coins),
    incomeBoost: raw.incomeBoost,
  };

  const bad = [];
  for (const [name, op] of Object.entries(ops)) {
    const got = op(cases);
    // A figure the C++ build does not measure has no results in the file.
    if (name === 'tick') {
      for (const key of ['tick', 'tickBatched']) if (raw[key]) bad.push(...check(key, [got], [raw[key]]));
    } else if (raw[name]) {
      bad.push(...check(name, got, raw[name]));
    }
  }
  if (bad.length > 0) {
    console.error(`bigvalue.js: ${bad.length} results differ from the C++ side:`);
    console.error(bad.slice(0, 10).join('\n'));
    process.exit(1);
  }

  const seconds = Number(process.env.BENCH_JS_SECONDS || 0.2);
  const figures = {};
  for (const [name, loop] of Object.entries(loops)) {
    timeLoop(loop, cases, seconds / 2);  // warm-up: let the JIT settle on this loop
    figures[name] = timeLoop(loop, cases, seconds).nsPerOp;
  }
  const json = JSON.stringify({library: 'break_infinity.js', node: process.version, figures}, null, 2);
  if (outPath) fs.writeFileSync(outPath, json + '\n');
  else console.log(json);
}

main();
