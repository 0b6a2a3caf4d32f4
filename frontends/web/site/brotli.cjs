// Writes FILE.br beside each FILE given, at Brotli's best quality, for servers that send a stored
// .br to browsers that take Brotli (about a fifth smaller than the .gz): node brotli.cjs FILE...
const fs = require('fs');
const zlib = require('zlib');

for (const path of process.argv.slice(2)) {
  const bytes = fs.readFileSync(path);
  const params = {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    [zlib.constants.BROTLI_PARAM_MODE]: /\.(html|js|webmanifest)$/.test(path)
      ? zlib.constants.BROTLI_MODE_TEXT
      : zlib.constants.BROTLI_MODE_GENERIC,
  };
  fs.writeFileSync(path + '.br', zlib.brotliCompressSync(bytes, { params }));
}
