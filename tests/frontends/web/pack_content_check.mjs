// Checks frontends/web/pack_content.cjs: the pack holds every file under its path, a well-formed
// JSON file loses only the white space between its values (texts and the spelling of numbers kept,
// for the game tells 1.0 from 1), and anything else goes in byte for byte, broken JSON included,
// so that the game's message about it still names the line and column of the designer's file.
// Also packs the game's own content and checks that each JSON file still reads as the same value.
//
// Usage: node pack_content_check.mjs REPOSITORY_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const repository = process.argv[2];
const packer = join(repository, 'frontends/web/pack_content.cjs');
const work = mkdtempSync(join(tmpdir(), 'pack-content-check-'));

// The pack's files by path, in order.
function pack(entries) {
  const out = join(work, 'pack.data');
  execFileSync('node', [packer, out, ...entries.map(([path, file]) => `${path}=${file}`)]);
  const bytes = readFileSync(out);
  assert.equal(bytes.toString('latin1', 0, 8), 'EFPACK1\n');
  const files = new Map();
  for (let at = 8; at < bytes.length;) {
    const nameLength = bytes.readUInt32LE(at);
    const name = bytes.toString('utf8', at + 4, at + 4 + nameLength);
    at += 4 + nameLength;
    const length = bytes.readUInt32LE(at);
    files.set(name, bytes.subarray(at + 4, at + 4 + length));
    at += 4 + length;
  }
  return files;
}

try {
  const cases = [
    // [name, contents, what the pack must hold]
    ['spaced.json', '{\n  "name": "a  b \\" c\\\\",\n  "whole": 1.0, "big": 1E+5,\t"list": [ 1 , -0.0 ]\r\n}\n',
     '{"name":"a  b \\" c\\\\","whole":1.0,"big":1E+5,"list":[1,-0.0]}'],
    ['unicode.json', '{ "stars": "\u2605 \u2606", "escaped": "\\u2605 x" }', '{"stars":"\u2605 \u2606","escaped":"\\u2605 x"}'],
    ['broken.json', '{\n  "levels": [1, 2,\n}\n', null],
    ['bom.json', '\ufeff{ "a": 1 }', null],
    ['notes.txt', 'a text file  with  spaces\n', null],
  ];
  const entries = cases.map(([name, contents]) => {
    writeFileSync(join(work, name), contents);
    return [`/content/${name}`, join(work, name)];
  });
  writeFileSync(join(work, 'bad-utf8.json'), Buffer.from([0x7b, 0x22, 0x61, 0x22, 0x3a, 0x20, 0x22, 0xff, 0x22, 0x7d]));
  entries.push(['/content/bad-utf8.json', join(work, 'bad-utf8.json')]);

  const packed = pack(entries);
  assert.deepEqual([...packed.keys()], entries.map(([path]) => path));
  for (const [name, contents, expected] of cases) {
    assert.equal(packed.get(`/content/${name}`).toString('utf8'), expected ?? contents, name);
  }
  assert.deepEqual(packed.get('/content/bad-utf8.json'), readFileSync(join(work, 'bad-utf8.json')));

  // The game's content: the same values, the font untouched.
  const content = join(repository, 'content');
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir).sort()) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (name.endsWith('.json')) files.push(path);
    }
  };
  walk(content);
  const font = join(repository, 'frontends/web/fonts/DejaVuSans-Bold.ttf');
  const game = pack([...files.map((file) => [file.slice(repository.length), file]), ['/content/font.ttf', font]]);
  for (const file of files) {
    const original = readFileSync(file, 'utf8');
    const inPack = game.get(file.slice(repository.length)).toString('utf8');
    assert.deepEqual(JSON.parse(inPack), JSON.parse(original), file);
    assert.ok(inPack.length <= original.length, file);
  }
  assert.deepEqual(game.get('/content/font.ttf'), readFileSync(font));
  console.log(`pack content check passed: ${files.length} content files read the same`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
