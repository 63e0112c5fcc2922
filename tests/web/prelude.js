// Runs before the unit tests start under Node.
//
// The tests see the source tree's scene and test scripts, and the trimmed font, where the
// browser build packs them (/stickbox/...). The source tree is two folders above the build
// folder unless STICKBOX_SOURCE says where it is.
//
// /dev/full is there as on Linux: every write to it fails, the disk being full (ENOSPC, 51).
//
// The module is handed to WebAssembly straight from the file: the loader would otherwise fetch
// it as a web address, which Node's own fetch refuses for a path.
var path = require('path');
Module['wasmBinary'] = require('fs').readFileSync(path.join(__dirname, 'stickbox_tests.wasm'));
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var source = process.env.STICKBOX_SOURCE || path.resolve(__dirname, '..', '..');
  var mounts = { scene: path.join(source, 'scene'), tests: path.join(source, 'tests'),
                 font: path.join(__dirname, 'font') };
  FS.registerDevice(FS.makedev(1, 7), {
    read: function () { return 0; },
    write: function () { throw new FS.ErrnoError(51); },
  });
  FS.mkdev('/dev/full', FS.makedev(1, 7));
  FS.mkdir('/stickbox');
  Object.keys(mounts).forEach(function (name) {
    FS.mkdir('/stickbox/' + name);
    FS.mount(NODEFS, { root: mounts[name] }, '/stickbox/' + name);
  });
});
