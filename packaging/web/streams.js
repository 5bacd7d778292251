// The standard streams of tabulka's web page. A read of descriptor 0 waits, through
// Asyncify, until the page hands over what the user has typed (Module.readInput, which
// calls back with bytes, none at the end of input), so that the page stays alive
// meanwhile. What the program writes to its standard output and error goes to the page
// as whole pieces (Module.writeOutput), not a call for each byte; a piece is a view of
// the program's memory, which the page copies before the program goes on. Every other
// descriptor reads and writes as emscripten's own calls do.
mergeInto(LibraryManager.library, {
  fd_read__deps: ["$SYSCALLS", "$FS", "$Asyncify"],
  fd_read: function (fd, iov, iovcnt, pnum) {
    if (fd !== 0) {
      try {
        var stream = SYSCALLS.getStreamFromFD(fd);
        HEAP32[pnum >> 2] = SYSCALLS.doReadv(stream, iov, iovcnt);
        return 0;
      } catch (e) {
        if (typeof FS == "undefined" || !(e instanceof FS.ErrnoError)) throw e;
        return e.errno;
      }
    }
    return Asyncify.handleSleep(function (wakeUp) {
      var room = 0;
      for (var i = 0; i < iovcnt; i++) room += HEAP32[(iov + i * 8 + 4) >> 2];
      Module["readInput"](room, function (bytes) {
        var done = 0;
        for (var j = 0; j < iovcnt && done < bytes.length; j++) {
          var at = HEAP32[(iov + j * 8) >> 2];
          var length = Math.min(HEAP32[(iov + j * 8 + 4) >> 2], bytes.length - done);
          HEAPU8.set(bytes.subarray(done, done + length), at);
          done += length;
        }
        HEAP32[pnum >> 2] = done;
        wakeUp(0);
      });
    });
  },
  // A descriptor is the console while it is the standard output's or error's device,
  // not merely while its number is 1 or 2: a file that a closed stream's number is
  // reused for stays a file.
  fd_write__deps: ["$SYSCALLS", "$FS"],
  fd_write: function (fd, iov, iovcnt, pnum) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (stream.path !== "/dev/stdout" && stream.path !== "/dev/stderr") {
        HEAP32[pnum >> 2] = SYSCALLS.doWritev(stream, iov, iovcnt);
        return 0;
      }
    } catch (e) {
      if (typeof FS == "undefined" || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    var done = 0;
    for (var i = 0; i < iovcnt; i++) {
      var at = HEAP32[(iov + i * 8) >> 2];
      var length = HEAP32[(iov + i * 8 + 4) >> 2];
      // The C library writes what it holds and what comes after it as two pieces, the
      // second often empty.
      if (length > 0) Module["writeOutput"](HEAPU8.subarray(at, at + length));
      done += length;
    }
    HEAP32[pnum >> 2] = done;
    return 0;
  },
});
