// SDL's audio code, built outside emscripten's own SDL port, calls two of the runtime's helpers
// from its inline JavaScript; naming them as dependencies keeps them in the page's module.
mergeInto(LibraryManager.library, {
  glow_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  glow_sdl_audio_helpers: function () {},
});
