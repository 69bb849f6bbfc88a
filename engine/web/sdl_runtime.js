// SDL's page code calls these runtime functions of emscripten's, which the linker drops unless
// something asks for them: this entry asks, and the build keeps it.
mergeInto(LibraryManager.library, {
  ondrel_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  ondrel_sdl_runtime: function() {},
});
