// The outside G-code reader (npm package gcode-toolpath) as the test scripts load it: a missing package prints
// {"missing": "gcode-toolpath"} and exits with status 3, so that the tests can tell a skip from a failure.
'use strict';

const path = require('path');

function loadToolpath() {
  try {
    return require(path.join(__dirname, 'node_modules', 'gcode-toolpath'));
  } catch (e) {
    process.stdout.write(JSON.stringify({ missing: 'gcode-toolpath' }) + '\n');
    process.exit(3);
  }
  return null;
}

// The quadrant points (extremes along X and Y) that an arc in the X-Y plane from v1 to v2 about v0 passes.
function arcQuadrantPoints(clockwise, v1, v2, v0) {
  const r = Math.hypot(v1.x - v0.x, v1.y - v0.y);
  const a1 = Math.atan2(v1.y - v0.y, v1.x - v0.x);
  const a2 = Math.atan2(v2.y - v0.y, v2.x - v0.x);
  let sweep = clockwise ? a1 - a2 : a2 - a1;
  while (sweep <= 1e-12) {
    sweep += 2 * Math.PI;
  }
  const points = [];
  for (let k = 0; k < 4; k++) {
    const q = (k * Math.PI) / 2;
    let d = clockwise ? a1 - q : q - a1;
    d = ((d % (2 * Math.PI)) + 2 * Math.PI) % (2 * Math.PI);
    if (d <= sweep + 1e-12) {
      points.push({ x: v0.x + r * Math.cos(q), y: v0.y + r * Math.sin(q) });
    }
  }
  return points;
}

module.exports = { loadToolpath, arcQuadrantPoints };
