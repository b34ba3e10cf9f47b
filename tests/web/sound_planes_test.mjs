// The page's packing of its sounds gives back every byte, whatever the WAV holds, and
// leaves alone what it does not pack:  node sound_planes_test.mjs
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const planes = createRequire(import.meta.url)('../../platform/web/sound_planes.js');

// A WAV file: the fmt chunk's format tag, channels and bits, then data bytes (the
// chunk's size as given, which a damaged file may overstate).
function wav({ tag = 1, channels = 1, bits = 16, data, statedSize = data.length }) {
  const fmt = Buffer.alloc(24);
  fmt.write('fmt ', 0);
  fmt.writeUInt32LE(16, 4);
  fmt.writeUInt16LE(tag, 8);
  fmt.writeUInt16LE(channels, 10);
  fmt.writeUInt32LE(22050, 12);
  fmt.writeUInt16LE(channels * bits / 8, 20);
  fmt.writeUInt16LE(bits, 22);
  const head = Buffer.alloc(8);
  head.write('data', 0);
  head.writeUInt32LE(statedSize, 4);
  const riff = Buffer.alloc(12);
  riff.write('RIFF', 0);
  riff.writeUInt32LE(4 + fmt.length + head.length + data.length, 4);
  riff.write('WAVE', 8);
  return Buffer.concat([riff, fmt, head, Buffer.from(data)]);
}

const ramp = (n) => Array.from({ length: n }, (_, i) => (i * 37 + (i >> 3) * 250) & 0xff);
const cases = [
  { name: 'mono', file: wav({ data: ramp(400) }), packs: true },
  { name: 'stereo', file: wav({ channels: 2, data: ramp(400) }), packs: true },
  { name: 'an odd last byte', file: wav({ data: ramp(401) }), packs: true },
  { name: 'data cut short', file: wav({ data: ramp(300), statedSize: 1000 }), packs: true },
  { name: 'full-scale swings', file: wav({ data: [0xff, 0x7f, 0x00, 0x80, 0xff, 0x7f, 0x00, 0x80] }), packs: true },
  { name: '8-bit samples', file: wav({ bits: 8, data: ramp(400) }), packs: false },
  { name: 'not PCM', file: wav({ tag: 3, data: ramp(400) }), packs: false },
  { name: 'no WAV at all', file: Buffer.from('just some text, longer than a header'), packs: false },
];

for (const { name, file, packs } of cases) {
  const packed = planes.pack(new Uint8Array(file));
  assert.equal(packed.length, file.length, `${name}: the length changed`);
  // The build hands node's Buffers, whose slices share their bytes.
  assert.ok(Buffer.from(planes.pack(Buffer.from(file))).equals(packed), `${name}: a Buffer packs otherwise`);
  assert.equal(!Buffer.from(packed).equals(file), packs, `${name}: packed ${packs ? 'nothing' : 'what it should keep'}`);
  assert.ok(Buffer.from(planes.unpack(packed)).equals(file), `${name}: unpacking did not give the file back`);
  console.log(`PASS ${name}`);
}
