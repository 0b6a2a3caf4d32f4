// Minifies what the site sends, with Debian's terser: node minify.cjs [--glue|--closed] IN OUT ...
// JavaScript goes through terser; a page (.html) loses its comments and the white space between
// its tags and in its style. Names at the top level of a script stay, for scripts that share the
// window.
//
// A script marked --closed is closed in a function first, so that its names are its own: terser
// can then shorten them and drop what is never called, as it does inside any function. The page's
// script (--closed) shares nothing but what it sets on the window itself, Module among it. The glue
// (--glue) is closed in a function that takes the page's Module, which it changes in place, so the
// page sees all it used to.
const fs = require('fs');
const { minify } = require('terser');

const options = { compress: { passes: 2 }, mangle: true, format: { comments: false } };

async function script(code) {
  return (await minify(code, options)).code;
}

async function closed(code) {
  return script('(function () {\n' + code + '\n})();');
}

async function glue(code) {
  return script('(function (Module) {\n' + code + '\n})(globalThis.Module);');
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
  const args = process.argv.slice(2);
  while (args.length > 0) {
    const mark = args[0].startsWith('--') ? args.shift() : '';
    const [input, output] = args.splice(0, 2);
    const text = fs.readFileSync(input, 'utf8');
    const minified =
      mark === '--glue' ? glue : mark === '--closed' ? closed : input.endsWith('.html') ? page : script;
    try {
      fs.writeFileSync(output, await minified(text));
    } catch (error) {
      console.error(`minifying ${input} failed: ${error.message}`);
      process.exit(1);
    }
  }
}

main();
