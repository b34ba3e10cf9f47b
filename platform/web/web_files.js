// The player's files in the browser: /persist is kept in IndexedDB. It is read back
// before the program starts, and written back whenever a file in it has been closed
// or renamed (every save replaces a file) and when the page is left. A picture the
// player takes (F12) is handed to the browser as a download once written, and not kept.
(function () {
  'use strict';
  const FOLDER = '/persist';
  const PICTURES = '/pictures/';
  let writing = false, again = false;
  // Called once the next writing to start has ended: one already under way may have
  // begun before what its caller wrote.
  let waiting = [];

  // writeBack([then]): then(failure) once what is in /persist now is written back.
  function writeBack(then) {
    if (then) waiting.push(then);
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    const written = waiting;
    waiting = [];
    FS.syncfs(false, (failure) => {
      writing = false;
      if (failure) console.warn('quorvax: the player\'s files were not saved: ' + failure);
      for (const done of written) done(failure);
      if (again) {
        again = false;
        writeBack();
      }
    });
  }
  const inPersist = (path) => typeof path === 'string' && (path === FOLDER || path.startsWith(FOLDER + '/'));

  function offerPicture(path) {
    const url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/png' }));
    FS.unlink(path);
    const link = document.createElement('a');
    link.href = url;
    link.download = path.slice(PICTURES.length);
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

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
      if (typeof stream.path === 'string' && stream.path.startsWith(PICTURES) && (stream.flags & 3) !== 0) {
        offerPicture(stream.path);
      }
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inPersist(to)) writeBack();
      return result;
    };
    window.addEventListener('pagehide', () => writeBack());
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') writeBack();
    });
  });
})();
