// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded before an Emscripten program under node (--pre-js): the program sees the environment
// node was started with (LC_ALL, LANG, HOME, XDG_*), not Emscripten's made-up one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (const name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'])
    if (!(name in process.env)) ENV[name] = undefined;
  Object.assign(ENV, process.env);
});
