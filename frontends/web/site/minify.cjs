// Minifies the linked game's JavaScript glue with Debian's terser: node minify.cjs IN OUT.
// Names at the top level stay: the page sets Module before the glue runs and reads it after.
const fs = require('fs');
const { minify } = require('terser');

const [input, output] = process.argv.slice(2);
minify(fs.readFileSync(input, 'utf8'), { compress: { passes: 2 }, mangle: true, format: { comments: false } })
  .then((result) => fs.writeFileSync(output, result.code))
  .catch((error) => {
    console.error(`minifying ${input} failed: ${error.message}`);
    process.exit(1);
  });
