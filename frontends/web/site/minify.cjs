// Minifies what the site sends, with Debian's terser: node minify.cjs [--glue IN OUT] [IN OUT...].
// JavaScript goes through terser; a page (.html) loses its comments and the white space between
// its tags and in its style. Names at the top level of the page's own scripts stay: the page sets
// Module before the glue runs and reads it after, and the scripts share the window.
//
// The glue (--glue) is the exception: it is closed in a function that takes the page's Module, so
// that nothing of it but Module is shared with the page. Its names can then be shortened, and what
// the game never calls of it dropped, as terser does inside any function. The glue changes the
// page's Module object in place, so the page sees all it used to.
const fs = require('fs');
const { minify } = require('terser');

const options = { compress: { passes: 2 }, mangle: true, format: { comments: false } };

async function script(code) {
  return (await minify(code, options)).code;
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
  const paths = process.argv.slice(2);
  const glueAt = paths[0] === '--glue' ? 1 : -1;
  for (let i = glueAt > 0 ? 1 : 0; i + 1 < paths.length; i += 2) {
    const [input, output] = [paths[i], paths[i + 1]];
    const text = fs.readFileSync(input, 'utf8');
    const minified = i === glueAt ? glue : input.endsWith('.html') ? page : script;
    try {
      fs.writeFileSync(output, await minified(text));
    } catch (error) {
      console.error(`minifying ${input} failed: ${error.message}`);
      process.exit(1);
    }
  }
}

main();
