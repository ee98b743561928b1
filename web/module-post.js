// Appended to vantorro.js: the page's handles on the program (sound's unlock, and what the browser test reads).
Module['vantorroUnlockSound'] = function () { if (runtimeInitialized) Module['_vantorro_unlock_sound'](); };

// frames: game frames run; pointerDowns: pointers that went down; lastTouchCount, lastTouchX, lastTouchY: the
// last frame with touches (pixels of the backing store, origin at the bottom left); width, height: the backing
// store; paused, muted: the hidden-page state; audioRunning: a sound context runs; lastTouchOnUi: the last
// finger landed on a UI element; soundUnlocked: the player's first gesture came; fingersDown; scene: the
// active scene's index (-1 while starting up); loopCalls: times the browser ran the main loop, game frame or
// not; firstPointerFrame: the first frame run after the first pointer went down; firstTouchFrame: the first
// frame that saw a touch (0 until then); riding: the gang rides (only the ride benchmark's build, which plays
// itself, says so); sceneLoads: scenes loaded since the test hooks came on; fading: the white fade that opens
// and closes a scene covers the screen. Null until the program runs.
Module['vantorroStats'] = function () {
  if (!runtimeInitialized) return null;
  var s = Module['_vantorro_stat'];
  return {
    frames: s(0), pointerDowns: s(1), lastTouchCount: s(2), lastTouchX: s(3), lastTouchY: s(4),
    width: s(5), height: s(6), paused: !!s(7), muted: !!s(8), audioRunning: !!s(9), lastTouchOnUi: !!s(10),
    soundUnlocked: !!s(11), fingersDown: s(12), scene: s(13), loopCalls: s(14),
    firstPointerFrame: s(15), firstTouchFrame: s(16), riding: !!s(17),
    sceneLoads: s(18), fading: !!s(19)
  };
};

// The active buttons that take taps, with their centres and sizes in CSS pixels from the canvas's corner and
// whether they are pressed (with the test hooks: as last drawn, and since which frame).
Module['vantorroButtons'] = function () {
  if (!runtimeInitialized) return [];
  var text = Module['_vantorro_buttons']();
  var list = JSON.parse(UTF8ToString(text) || '[]');
  Module['_free'](text);
  return list;
};

// The browser test opens the page with ?test=1. Only then does the program answer the hooks below, which
// save and read a value through the game's own preference store and switch scenes; the shipped page has
// no Module.vantorroDebug.
Module['vantorroTestHooks'] = /[?&]test=1(&|$)/.test(location.search);
if (Module['vantorroTestHooks']) Module['vantorroDebug'] = {
  setInt: function (key, value) {
    return ccall('vantorro_debug_set_int', 'number', ['string', 'number'], [key, value]) === 1;
  },
  getInt: function (key, fallback) {
    return ccall('vantorro_debug_get_int', 'number', ['string', 'number'], [key, fallback || 0]);
  },
  loadScene: function (index) { return Module['_vantorro_debug_load_scene'](index) === 1; }
};
