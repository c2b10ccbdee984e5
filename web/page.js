// The page around the game (joined before emscripten's own code): the canvas, the loading
// bar, the profile on IndexedDB and its copies after save points and when the page goes away.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var started = performance.now();
  var canvas = document.getElementById('canvas');
  Module.canvas = canvas;
  var fill = document.getElementById('loading-fill');
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && fill) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
  };
  Module.printErr = function (text) { console.warn(text); };
  Module.print = function (text) { console.log(text); };

  // [SECTION] The page's own texts, in the language of the browser (or "?lang="), with the
  // game's rules: traditional Chinese by script or region, English for any language not shipped.
  function pageLanguage() {
    var q = new URLSearchParams(location.search).get('lang');
    var code = (q || (navigator.languages && navigator.languages[0]) || navigator.language || 'en').toLowerCase();
    var parts = code.split(/[-_.@]/);
    if (parts[0] === 'zh') return /^(hant|tw|hk|mo)$/.test(parts[1] || '') ? 'tw' : 'zh';
    return ['en', 'ja', 'tw', 'ko'].indexOf(parts[0]) >= 0 ? parts[0] : 'en';
  }
  var kLoading = {
    en: ['Merge Borough', 'Loading...'],
    zh: ['合成小镇', '加载中...'],
    ja: ['合成タウン', '読み込み中...'],
    tw: ['合成小鎮', '載入中...'],
    ko: ['합성 마을', '불러오는 중...']
  };
  var kNoWebGl = {
    en: 'The game cannot start in this browser (it needs WebGL 2).',
    zh: '游戏无法在此浏览器中启动（需要 WebGL 2）。',
    ja: 'このブラウザーではゲームを開始できません（WebGL 2 が必要です）。',
    tw: '遊戲無法在此瀏覽器中啟動（需要 WebGL 2）。',
    ko: '이 브라우저에서는 게임을 시작할 수 없어요 (WebGL 2가 필요해요).'
  };
  (function showLoadingText() {
    var lang = pageLanguage(), texts = kLoading[lang] || kLoading.en;
    var label = document.querySelector('#loading .label'), status = document.getElementById('loading-text');
    if (label) label.textContent = texts[0];
    if (status) status.textContent = texts[1];
    document.documentElement.lang = { zh: 'zh-Hans', tw: 'zh-Hant' }[lang] || lang;
  })();

  function problem(text) {
    var p = document.getElementById('problem');
    p.textContent = text;
    p.style.display = 'block';
  }

  // [SECTION] The profile: IndexedDB under /profile. One copy at a time; a save point during a
  // copy asks for one more afterwards.
  var syncing = false, again = false;
  Module.boroughSyncs = 0;
  Module.boroughSync = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.boroughSyncs++;
      if (err) console.warn('borough: the profile could not be copied to IndexedDB: ' + err);
      if (again) { again = false; Module.boroughSync(); }
    });
  };
  Module.boroughSyncIdle = function () { return !syncing && !again; };
  function saveNow() {
    if (!Module.boroughRunning) return;
    Module.ccall('borough_web_save', null, [], []);
    Module.boroughSync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);

  // [SECTION] One tab per town: two tabs on one profile would each write their own town over
  // the other's. The tab that holds the browser's lock on the town plays (it keeps the lock
  // while it lives); a tab that cannot have it within a moment (a reload may still be letting
  // go of it) says so and reads and writes nothing.
  var kOtherTab = {
    en: 'Your town is already open in another tab. Play on there, or close that tab and reload this one.',
    zh: '你的小镇已经在另一个标签页中打开。请在那里继续玩，或关闭那个标签页后重新载入本页。',
    ja: 'あなたの町はすでに別のタブで開いています。そちらで続けるか、そのタブを閉じてからこのページを再読み込みしてください。',
    tw: '你的小鎮已經在另一個分頁中開啟。請在那裡繼續玩，或關閉那個分頁後重新載入本頁。',
    ko: '마을이 이미 다른 탭에서 열려 있어요. 그 탭에서 계속하거나, 그 탭을 닫고 이 페이지를 새로 고치세요.'
  };
  var kLockWaitMs = 2000;
  function holdTown(lang, start) {
    if (!(navigator.locks && navigator.locks.request)) { start(); return; }  // no guard in this browser
    var gaveUp = false;
    var abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = setTimeout(function () {
      gaveUp = true;
      if (abort) abort.abort();
      Module.boroughOtherTab = true;
      var l = document.getElementById('loading');
      if (l) l.style.display = 'none';
      problem(kOtherTab[lang] || kOtherTab.en);
    }, kLockWaitMs);
    navigator.locks.request('borough-town', abort ? { signal: abort.signal } : {}, function () {
      if (gaveUp) return undefined;  // (granted too late: let it go again)
      clearTimeout(timer);
      start();
      return new Promise(function () {});
    }).catch(function () {});
  }

  // [SECTION] Start: read the profile back, then hand over to the game.
  Module.boroughTimes = {};
  // The game chooses its language itself (the player's choice, else the browser's, which
  // reaches it as LANG); only "?lang=" overrides both.
  Module.boroughReady = function () {
    Module.boroughTimes.main = performance.now();
    var lang = new URLSearchParams(location.search).get('lang') || '';
    holdTown(lang || pageLanguage(), function () { readProfileAndStart(lang); });
  };
  // The interface pictures the game drew at an earlier visit are kept under /pictures, an
  // IndexedDB store of their own beside the profile (the game checks that this build draws
  // them the same way, and keeps freshly drawn ones after its first frame); one read brings
  // both back, and every copy writes both.
  function readProfileAndStart(lang) {
    ['/profile', '/pictures'].forEach(function (dir) {
      try { FS.mkdir(dir); } catch (e) {}
      FS.mount(IDBFS, {}, dir);
    });
    FS.syncfs(true, function (err) {
      if (err) console.warn('borough: the profile could not be read from IndexedDB: ' + err);
      Module.boroughTimes.profileRead = performance.now();
      var ok = Module.ccall('borough_web_start', 'number', ['number', 'number', 'string'],
                            [window.innerWidth, window.innerHeight, lang]);
      if (!ok) { problem(kNoWebGl[pageLanguage()] || kNoWebGl.en); return; }
      Module.boroughRunning = true;
      // The site's score service (web/package.py names it in the page) becomes the game's setting.
      var scores = document.querySelector('meta[name="borough-score-server"]');
      if (scores && scores.content) Module.boroughQuery('set ScoreServer ' + scores.content);
      Module.boroughTimes.started = performance.now();
    });
  }
  Module.boroughFirstFrame = function () {
    Module.boroughFirstFrameMs = performance.now();
    Module.boroughTimes.firstFrame = Module.boroughFirstFrameMs;
    Module.boroughStartMs = started;
    var l = document.getElementById('loading');
    if (l) l.style.display = 'none';
  };
  Module.boroughQuery = function (what) {
    return JSON.parse(Module.ccall('borough_web_query', 'string', ['string'], [what]));
  };
  window.boroughModule = Module;

  // Sound starts with the first touch (browsers keep audio shut until the player acts; a
  // touch counts once it ends).
  Module.boroughAudioState = function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : 'none';
  };
  function resumeAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });

  // No page scroll, zoom or long-press menu while playing.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });
})();
