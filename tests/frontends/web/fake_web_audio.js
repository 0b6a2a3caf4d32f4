// The page's window and Web Audio, for running the web sound backend under Node: listeners can
// be fired by hand, and every buffer source records whether it was started and stopped.
globalThis.window = globalThis.window || {};
window.listeners = {};
window.addEventListener = function (type, listener) {
  (window.listeners[type] = window.listeners[type] || []).push(listener);
};
window.fire = function (type, fields) {
  const event = Object.assign({ type: type }, fields);
  (window.listeners[type] || []).forEach(function (listener) { listener(event); });
};
window.contexts = [];
window.sources = [];
class FakeAudioContext {
  constructor() {
    // A context made outside a gesture would start suspended; the backend makes it inside one.
    this.state = 'running';
    this.destination = {};
    window.contexts.push(this);
  }
  resume() { this.state = 'running'; return Promise.resolve(); }
  createGain() { return { connect() {}, disconnect() {} }; }
  createBuffer(channels, length, sampleRate) {
    const data = new Float32Array(length);
    return { numberOfChannels: channels, length: length, sampleRate: sampleRate, getChannelData() { return data; } };
  }
  createBufferSource() {
    const source = {
      buffer: null, started: false, stopped: false, onended: null,
      connect() {}, disconnect() {},
      start() { this.started = true; },
      stop() { this.stopped = true; },
    };
    window.sources.push(source);
    return source;
  }
}
window.AudioContext = FakeAudioContext;
