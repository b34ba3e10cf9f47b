// Copies the sounds of one folder into another as the page ships them (packed for
// gzip, platform/web/sound_planes.js): node pack_sounds.js FROM TO
'use strict';
const fs = require('fs');
const path = require('path');
const planes = require('../../platform/web/sound_planes.js');

const [from, to] = process.argv.slice(2);
fs.mkdirSync(to, { recursive: true });
for (const name of fs.readdirSync(from)) {
  if (name.endsWith('.wav')) fs.writeFileSync(path.join(to, name), planes.pack(fs.readFileSync(path.join(from, name))));
}
