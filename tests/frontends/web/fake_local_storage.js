// The page's local storage, for running the web store under Node.
globalThis.window = globalThis.window || {};
window.localStorage = {
  items: new Map(),
  getItem(key) { return this.items.has(key) ? this.items.get(key) : null; },
  setItem(key, value) { this.items.set(key, String(value)); },
};
