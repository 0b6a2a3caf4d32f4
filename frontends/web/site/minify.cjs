// Minifies what the site sends of its own, with Debian's terser: node minify.cjs IN OUT [IN OUT...].
// JavaScript goes through terser; a page (.html) loses its comments and the white space between
// its tags and in its style. Names at the top level stay: the page sets Module before the glue
// runs and reads it after, and the glue's and the page's scripts share the window.
const fs = require('fs');
const { minify } = require('terser');

const options = { compress: { passes: 2 }, mangle: true, format: { comments: false } };

async function script(code) {
  return (await minify(code, options)).code;
}

// White space goes where CSS never needs it: around braces and semicolons, and after the colon of
// a declaration (a selector's colon is left alone).
function style(css) {
  return css
    .replace(/\s+/g, ' ')
    .replace(/\s*([{};])\s*/g, '$1')
    .replace(/([{;][-\w]+):\s*/g, '$1:')
    .replace(/;}/g, '}')
    .trim();
}

// The page runs no inline script (its policy forbids it), so only markup and style are left.
function page(html) {
  return html
    .replace(/<!--[\s\S]*?-->/g, '')
    .replace(/<style>([\s\S]*?)<\/style>/gi, (_, css) => '<style>' + style(css) + '</style>')
    .replace(/>\s+</g, '><')
    .trim();
}

async function main() {
  const paths = process.argv.slice(2);
  for (let i = 0; i + 1 < paths.length; i += 2) {
    const [input, output] = [paths[i], paths[i + 1]];
    const text = fs.readFileSync(input, 'utf8');
    try {
      fs.writeFileSync(output, input.endsWith('.html') ? page(text) : await script(text));
    } catch (error) {
      console.error(`minifying ${input} failed: ${error.message}`);
      process.exit(1);
    }
  }
}

main();
