// Runs inside the game's module before main: the data folder (/data, saves and preferences)
// lives in the browser's IndexedDB through IDBFS. It is read back before the game starts and
// written out after every file the game renames into place (the preferences and the saves are
// written to a temporary file and renamed), and when the page is hidden or left.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vantrel-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Vantrel: the saved data could not be read: ' + err);
    removeRunDependency('vantrel-data');
  });

  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('Vantrel: the data could not be stored: ' + err);
      else Module['persisted'] = (Module['persisted'] || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }
  Module['persist'] = persist;
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var r = rename.apply(FS, arguments);
    if (String(to).indexOf('/data/') === 0) persist();
    return r;
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);
});
