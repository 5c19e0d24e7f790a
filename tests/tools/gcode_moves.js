#!/usr/bin/env node
// Reads a G-code job with an outside reader and reports where every move ends and the extent of the path, for
// comparison with our reader; also times the read and reports the peak memory of this process.
// Usage: gcode_moves.js <job file> [<ends file>]
// Prints JSON: moves, arcs, extent {min: [x, y, z], max: [x, y, z]} over move ends and arc sweeps, parseMs,
// maxRssMB. With an ends file, writes x, y, z of every move's end as little-endian doubles, in order.
'use strict';

const fs = require('fs');
const { loadToolpath, arcQuadrantPoints } = require('./outside_reader');

const Toolpath = loadToolpath();

const file = process.argv[2];
const endsFile = process.argv[3];
if (!file) {
  process.stderr.write('usage: gcode_moves.js <job file> [<ends file>]\n');
  process.exit(2);
}
const text = fs.readFileSync(file, 'latin1');

const min = [Infinity, Infinity, Infinity];
const max = [-Infinity, -Infinity, -Infinity];
function include(x, y, z) {
  const p = [x, y, z];
  for (let k = 0; k < 3; k++) {
    min[k] = Math.min(min[k], p[k]);
    max[k] = Math.max(max[k], p[k]);
  }
}

// The moves as the package's own usage keeps them.
const toolpaths = [];
let arcs = 0;
const started = process.hrtime.bigint();
const toolpath = new Toolpath({
  position: { x: 0, y: 0, z: 0 },
  addLine: (modal, v1, v2) => {
    toolpaths.push({ motion: modal.motion, v1, v2 });
    include(v2.x, v2.y, v2.z);
  },
  addArcCurve: (modal, v1, v2, v0) => {
    arcs++;
    toolpaths.push({ motion: modal.motion, v1, v2, v0 });
    include(v2.x, v2.y, v2.z);
    // Every quadrant point the sweep passes (arcs in the X-Y plane).
    for (const q of arcQuadrantPoints(modal.motion === 'G2', v1, v2, v0)) {
      include(q.x, q.y, v2.z);
    }
  },
});
toolpath.loadFromStringSync(text);
const parseMs = Number(process.hrtime.bigint() - started) / 1e6;

if (endsFile) {
  const ends = Buffer.alloc(toolpaths.length * 24);
  toolpaths.forEach((t, i) => {
    ends.writeDoubleLE(t.v2.x, i * 24);
    ends.writeDoubleLE(t.v2.y, i * 24 + 8);
    ends.writeDoubleLE(t.v2.z, i * 24 + 16);
  });
  fs.writeFileSync(endsFile, ends);
}

// The peak of this process's own memory: a started process's maxRSS still counts the memory of the process that
// started it, whose copy it began as.
function peakResidentMB() {
  try {
    const m = /VmHWM:\s*(\d+)\s*kB/.exec(fs.readFileSync('/proc/self/status', 'latin1'));
    if (m) {
      return Number(m[1]) / 1024;
    }
  } catch (e) {
    // Not Linux: the usage figure is all there is.
  }
  return process.resourceUsage().maxRSS / 1024;
}

const out = {
  moves: toolpaths.length,
  arcs,
  extent: toolpaths.length > 0 ? { min, max } : null,
  parseMs,
  maxRssMB: peakResidentMB(),
};
process.stdout.write(JSON.stringify(out) + '\n');
