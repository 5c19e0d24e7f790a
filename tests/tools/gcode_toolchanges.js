#!/usr/bin/env node
// Reads a mill's G-code job with an outside reader and reports, in file order, its moves and its tool changes with
// the spindle's state, the tool in and where the head stands at each, for the tests of a job's tool changes.
// Usage: gcode_toolchanges.js <job file>
// Prints JSON: events, each {kind: "move", motion, from: [x, y, z], to: [x, y, z], spindle, tool, dwelt} or
// {kind: "change", tool, at: [x, y, z], spindle}; dwelt says whether the reader met a dwell since the spindle's last
// start, as the spindle needs to get to its speed.
'use strict';

const fs = require('fs');
const { loadToolpath } = require('./outside_reader');

const Toolpath = loadToolpath();

const file = process.argv[2];
if (!file) {
  process.stderr.write('usage: gcode_toolchanges.js <job file>\n');
  process.exit(2);
}
const text = fs.readFileSync(file, 'latin1');

const events = [];
let dwelt = false;
const point = (p) => [p.x, p.y, p.z];
function move(modal, v1, v2) {
  events.push({
    kind: 'move', motion: modal.motion, from: point(v1), to: point(v2), spindle: modal.spindle, tool: modal.tool, dwelt,
  });
}
const reader = new Toolpath({
  position: { x: 0, y: 0, z: 0 },
  addLine: move,
  addArcCurve: move,
});

// The package keeps the spindle, the tool and the position; these wraps only note when they change.
const handlers = reader.handlers;
const wrap = (word, after) => {
  const own = handlers[word];
  handlers[word] = (params) => {
    if (own) {
      own(params);
    }
    after(params);
  };
};
wrap('M3', () => { dwelt = false; });
wrap('M4', () => { dwelt = false; });
wrap('M5', () => { dwelt = false; });
wrap('G4', () => { dwelt = reader.getModal().spindle !== 'M5'; });
wrap('M6', () => {
  events.push({ kind: 'change', tool: reader.getModal().tool, at: point(reader.getPosition()),
    spindle: reader.getModal().spindle });
});
reader.loadFromStringSync(text);
process.stdout.write(JSON.stringify({ events }) + '\n');
