#!/usr/bin/env node
// Reads a G-code job with an outside reader, which follows modal motion, distance modes and the spindle, and prints
// every move it makes as JSON: {"moves": [{"m": motion, "s": spindle, "a": [x, y, z], "b": [x, y, z],
// "c": [x, y, z] (arcs only)}]}, a from the start of the move, b its end, c an arc's centre.
// Usage: gcode_cuts.js <job file>
'use strict';

const fs = require('fs');
const { loadToolpath } = require('./outside_reader');

const Toolpath = loadToolpath();

const file = process.argv[2];
if (!file) {
  process.stderr.write('usage: gcode_cuts.js <job file>\n');
  process.exit(2);
}
const text = fs.readFileSync(file, 'latin1');

const point = (v) => [v.x, v.y, v.z];
const moves = [];
const toolpath = new Toolpath({
  position: { x: 0, y: 0, z: 0 },
  addLine: (modal, v1, v2) => {
    moves.push({ m: modal.motion, s: modal.spindle, a: point(v1), b: point(v2) });
  },
  addArcCurve: (modal, v1, v2, v0) => {
    moves.push({ m: modal.motion, s: modal.spindle, a: point(v1), b: point(v2), c: point(v0) });
  },
});
toolpath.loadFromStringSync(text);
process.stdout.write(JSON.stringify({ moves }) + '\n');
