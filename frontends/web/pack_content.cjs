// Packs the game's content into the one file the page downloads (engine/content_pack.h reads it):
// node pack_content.cjs OUT PATH=FILE...  where PATH is the file's path in the game ("/content/
// levels.json") and FILE where it is read from. Files go in the order given.
//
// A JSON file goes in without the white space between its values, which the game skips anyway
// (levels.json is a third indentation). Only a file that is whole, well-formed UTF-8 JSON is
// touched, and only outside its texts: numbers and texts keep their exact spelling, so the game
// reads the same values. A broken file goes in as it is, so that the game's message about it
// names the line and column the designer sees.
const fs = require('fs');

const WHITE_SPACE = new Set([0x20, 0x09, 0x0a, 0x0d]);
const QUOTE = 0x22;
const BACKSLASH = 0x5c;

function wellFormedJson(bytes) {
  const text = bytes.toString('utf8');
  if (!Buffer.from(text, 'utf8').equals(bytes)) return false;  // not UTF-8: a replacement crept in
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

function withoutWhiteSpace(bytes) {
  const kept = [];
  let inText = false;
  let escaped = false;
  for (const byte of bytes) {
    if (inText) {
      if (escaped) escaped = false;
      else if (byte === BACKSLASH) escaped = true;
      else if (byte === QUOTE) inText = false;
    } else if (WHITE_SPACE.has(byte)) {
      continue;
    } else if (byte === QUOTE) {
      inText = true;
    }
    kept.push(byte);
  }
  return Buffer.from(kept);
}

function packed(path, bytes) {
  return path.endsWith('.json') && wellFormedJson(bytes) ? withoutWhiteSpace(bytes) : bytes;
}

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
  const bytes = packed(path, fs.readFileSync(entry.slice(at + 1)));
  parts.push(length(name.length), name, length(bytes.length), bytes);
}
fs.writeFileSync(out, Buffer.concat(parts));
