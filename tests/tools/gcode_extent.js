#!/usr/bin/env node
// Reads a G-code job with an outside reader and prints, as JSON, what it understood: lines read, lines it
// could not read, the extent of the feed moves and where the head ends.
'use strict';

const fs = require('fs');
const { loadToolpath, arcQuadrantPoints } = require('./outside_reader');

const Toolpath = loadToolpath();

const file = process.argv[2];
if (!file) {
  process.stderr.write('usage: gcode_extent.js <job file>\n');
  process.exit(2);
}
const text = fs.readFileSync(file, 'utf8');

const extent = { minX: Infinity, minY: Infinity, maxX: -Infinity, maxY: -Infinity };
let feedMoves = 0;
let rapidMoves = 0;
let arcs = 0;

function include(x, y) {
  extent.minX = Math.min(extent.minX, x);
  extent.minY = Math.min(extent.minY, y);
  extent.maxX = Math.max(extent.maxX, x);
  extent.maxY = Math.max(extent.maxY, y);
}

function movesInPlane(a, b) {
  return Math.abs(a.x - b.x) > 1e-12 || Math.abs(a.y - b.y) > 1e-12;
}

const toolpath = new Toolpath({
  addLine: (modal, v1, v2) => {
    if (modal.motion === 'G0') {
      rapidMoves++;
      return;
    }
    if (!movesInPlane(v1, v2)) {
      return;
    }
    feedMoves++;
    include(v1.x, v1.y);
    include(v2.x, v2.y);
  },
  addArcCurve: (modal, v1, v2, v0) => {
    arcs++;
    feedMoves++;
    // The arc's own extent: its end points and every quadrant point its sweep passes.
    include(v1.x, v1.y);
    include(v2.x, v2.y);
    for (const q of arcQuadrantPoints(modal.motion === 'G2', v1, v2, v0)) {
      include(q.x, q.y);
    }
  },
});

// Every line with words outside its comments must give words with finite numbers.
let read = 0;
let unread = 0;
const unreadLines = [];
toolpath.loadFromStringSync(text, (data) => {
  read++;
  const bare = data.line.replace(/\(.*?\)/g, '').replace(/;.*$/, '').trim();
  const words = data.words || [];
  const bad = words.some((w) => typeof w[1] !== 'number' || !Number.isFinite(w[1]));
  if ((bare.length > 0 && words.length === 0) || bad) {
    unread++;
    if (unreadLines.length < 5) {
      unreadLines.push(data.line);
    }
  }
});

const nonEmpty = text.split('\n').filter((l) => l.trim().length > 0).length;
const pos = toolpath.getPosition();
const bounds = text.split('\n').find((l) => l.startsWith('; Bounds:'));
const out = {
  fileLines: nonEmpty,
  read,
  unread,
  unreadLines,
  feedMoves,
  rapidMoves,
  arcs,
  extent: feedMoves > 0 ? extent : null,
  end: { x: pos.x, y: pos.y, z: pos.z },
  bounds: bounds || null,
};
process.stdout.write(JSON.stringify(out) + '\n');
