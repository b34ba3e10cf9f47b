// The player's files in the browser: /persist is kept in IndexedDB. It is read back
// before the program starts, and written back whenever a file in it has been closed
// or renamed (every save replaces a file) and when the page is left.
(function () {
  'use strict';
  const FOLDER = '/persist';
  let writing = false, again = false;

  function writeBack() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, (failure) => {
      writing = false;
      if (failure) console.warn('quorvax: the player\'s files were not saved: ' + failure);
      if (Module.onQuorvaxSaved) Module.onQuorvaxSaved();
      if (again) {
        again = false;
        writeBack();
      }
    });
  }
  const inPersist = (path) => typeof path === 'string' && (path === FOLDER || path.startsWith(FOLDER + '/'));

  Module.quorvaxFiles = { writeBack, FOLDER };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('quorvax-persist');
    FS.syncfs(true, (failure) => {
      if (failure) console.warn('quorvax: the player\'s files could not be read: ' + failure);
      removeRunDependency('quorvax-persist');
    });
    const close = FS.close, rename = FS.rename;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (inPersist(stream.path)) writeBack();
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inPersist(to)) writeBack();
      return result;
    };
    window.addEventListener('pagehide', writeBack);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') writeBack();
    });
  });
})();
