// The page's sounds as gzip packs them best, losslessly: in a WAV file of 16-bit PCM,
// the data chunk's samples are stored as the difference from the same channel's sample
// before, low bytes first and then high bytes. Smooth sound makes small differences,
// so the high bytes are mostly 0 or 255 and gzip halves the sounds' download. The
// header and every other chunk are kept as they are, and so is the file's length; a
// file that is not 16-bit PCM is kept whole. The build packs (node), the page unpacks
// before the program reads a sound.
var quorvaxSoundPlanes = (function () {
  'use strict';

  // The 16-bit PCM samples of a WAV file: { start, count, channels }, or null.
  function pcm16(bytes) {
    const text = (at) => String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
    const u16 = (at) => bytes[at] | bytes[at + 1] << 8;
    const u32 = (at) => (u16(at) | u16(at + 2) << 16) >>> 0;
    if (bytes.length < 12 || text(0) !== 'RIFF' || text(8) !== 'WAVE') return null;
    let channels = 0;
    for (let at = 12; at + 8 <= bytes.length; at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
      const id = text(at), size = u32(at + 4), body = at + 8;
      if (id === 'fmt ' && size >= 16 && body + 16 <= bytes.length) {
        const plain = u16(body) === 1 && u16(body + 14) === 16;
        channels = plain ? u16(body + 2) : 0;
      } else if (id === 'data') {
        if (channels === 0) return null;
        const count = Math.floor(Math.min(size, bytes.length - body) / 2);
        return { start: body, count, channels };
      }
    }
    return null;
  }

  // Rewrites the samples of bytes (a Uint8Array or a Buffer) in place: as differences
  // in planes.
  function pack(bytes) {
    const pcm = pcm16(bytes);
    if (!pcm) return bytes;
    const start = pcm.start, count = pcm.count, channels = pcm.channels;
    const old = Uint8Array.from(bytes.subarray(start, start + count * 2));
    const sample = (i) => (i < 0 ? 0 : old[2 * i] | old[2 * i + 1] << 8);
    for (let i = 0; i < count; i++) {
      const difference = (sample(i) - sample(i - channels)) & 0xffff;
      bytes[start + i] = difference & 0xff;
      bytes[start + count + i] = difference >> 8;
    }
    return bytes;
  }

  // Undoes pack in place.
  function unpack(bytes) {
    const pcm = pcm16(bytes);
    if (!pcm) return bytes;
    const start = pcm.start, count = pcm.count, channels = pcm.channels;
    const planes = Uint8Array.from(bytes.subarray(start, start + count * 2));
    const sample = (i) => (i < 0 ? 0 : bytes[start + 2 * i] | bytes[start + 2 * i + 1] << 8);
    for (let i = 0; i < count; i++) {
      const value = (planes[i] | planes[count + i] << 8) + sample(i - channels) & 0xffff;
      bytes[start + 2 * i] = value & 0xff;
      bytes[start + 2 * i + 1] = value >> 8;
    }
    return bytes;
  }

  return { pack, unpack };
})();
if (typeof module !== 'undefined') {
  module.exports = quorvaxSoundPlanes;
} else {
  // The preloaded files are there once the runtime starts, before main reads any.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => addOnInit(() => {
    const folder = '/data/audio/';
    for (const name of FS.readdir(folder)) {
      if (name.endsWith('.wav')) FS.writeFile(folder + name, quorvaxSoundPlanes.unpack(FS.readFile(folder + name)));
    }
  }));
}
