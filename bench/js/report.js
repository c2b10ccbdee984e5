#!/usr/bin/env node
// Prints the amount figures side by side: C++ ns per operation (the fastest of Google Benchmark's
// repetitions), break_infinity.js ns per operation (the fastest of its runs), the ratio and its
// goal.
//
//   node report.js CPP.json NODE.json
'use strict';
const fs = require('fs');

// figure, C++ benchmark, node loop, goal (times faster than the node side)
const figures = [
  ['add, mixed exponents', 'BM_AddMixed', 'addMixed', 10],
  ['add, near-equal exponents', 'BM_AddNear', 'addNear', 10],
  ['multiply by a factor', 'BM_MultiplyFactor', 'multiplyFactor', 10],
  ['multiply two amounts', 'BM_MultiplyAmounts', 'multiplyAmounts', 10],
  ['compare, mixed exponents', 'BM_CompareMixed', 'compareMixed', 10],
  ['compare, near-equal exponents', 'BM_CompareNear', 'compareNear', 10],
  ['text form', 'BM_Text', 'text', 5],
  ['production tick, 100 buildings', 'BM_TickBatched', 'tick', 20],
  ['  (the same tick, one add per building)', 'BM_TickOneByOne', 'tick', null],
];

function readJson(path, what) {
  try {
    return JSON.parse(fs.readFileSync(path, 'utf8'));
  } catch (err) {
    console.error(`report.js: cannot read the ${what} figures ${path}: ${err.message}`);
    process.exit(2);
  }
}

const [cppPath, nodePath] = process.argv.slice(2);
const cpp = readJson(cppPath, 'C++');
const node = readJson(nodePath, 'node');

// The fastest repetition of each benchmark, as the node side keeps its fastest run.
const cppNs = {};
for (const b of cpp.benchmarks) {
  if (b.run_type === 'aggregate') continue;
  const name = b.run_name || b.name;
  const ns = (b.real_time * {ns: 1, us: 1e3, ms: 1e6}[b.time_unit]) / (b.ops || 1);
  cppNs[name] = Math.min(cppNs[name] ?? Infinity, ns);
}

const pad = (s, n) => String(s).padEnd(n);
const lpad = (s, n) => String(s).padStart(n);
console.log(`amounts: C++ BigValue against ${node.library} (node ${node.node}), ns per operation`);
console.log(`${pad('figure', 42)}${lpad('C++', 9)}${lpad('node', 10)}${lpad('ratio', 9)}${lpad('goal', 7)}`);
let missed = 0;
for (const [label, cppName, nodeName, goal] of figures) {
  const c = cppNs[cppName];
  const n = node.figures[nodeName];
  if (c === undefined || n === undefined) {
    console.log(`${pad(label, 42)}  (not measured)`);
    continue;
  }
  const ratio = n / c;
  const verdict = goal === null ? '' : ratio >= goal ? '  met' : '  MISSED';
  if (goal !== null && ratio < goal) missed++;
  console.log(
    `${pad(label, 42)}${lpad(c.toFixed(2), 9)}${lpad(n.toFixed(2), 10)}${lpad(ratio.toFixed(1) + 'x', 9)}` +
      `${lpad(goal === null ? '' : goal + 'x', 7)}${verdict}`,
  );
}
if (missed > 0) console.log(`${missed} amount figure(s) below their goal; docs/performance.md says why.`);
