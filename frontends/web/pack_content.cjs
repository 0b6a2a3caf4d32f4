// Packs the game's content into the one file the page downloads (engine/content_pack.h reads it):
// node pack_content.cjs OUT PATH=FILE...  where PATH is the file's path in the game ("/content/
// levels.json") and FILE where it is read from. Files go in the order given.
const fs = require('fs');

const [out, ...entries] = process.argv.slice(2);
if (!out || entries.length === 0) {
  console.error('usage: node pack_content.cjs OUT PATH=FILE...');
  process.exit(2);
}
const length = (n) => {
  const field = Buffer.alloc(4);
  field.writeUInt32LE(n);
  return field;
};
const parts = [Buffer.from('EFPACK1\n')];
const seen = new Set();
for (const entry of entries) {
  const at = entry.indexOf('=');
  const path = entry.slice(0, at);
  if (at <= 0 || seen.has(path)) {
    console.error(`pack_content: "${entry}" is not PATH=FILE or names a path twice`);
    process.exit(1);
  }
  seen.add(path);
  const name = Buffer.from(path);
  const bytes = fs.readFileSync(entry.slice(at + 1));
  parts.push(length(name.length), name, length(bytes.length), bytes);
}
fs.writeFileSync(out, Buffer.concat(parts));
