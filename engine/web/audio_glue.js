// SDL2's Web Audio code calls autoResumeAudioContext and dynCall from inline JavaScript, which
// the linker cannot see: this no-op depends on both, and the app calls it, so both are kept.
mergeInto(LibraryManager.library, {
  tb_web_keep_audio_glue__deps: ['$autoResumeAudioContext', '$dynCall'],
  tb_web_keep_audio_glue: function() {},
});
