// The page: reads its controls, hands the module the picture and the settings, and shows the
// text. Nothing is sent anywhere; the glyphs are fetched from this page's own folder.
'use strict';

const Marks = ['英', '数', 'ひ', 'カ', 'ギ', 'ロ', '二'];
const byId = (id) => document.getElementById(id);

// The module's functions, on its own memory.
function moduleApi(module) {
  const wrap = (name, result, args) => module.cwrap(name, result, args);
  return {
    module,
    loadDataBase: wrap('zb_load_database', 'number', ['number', 'number']),
    takeGlyphs: wrap('zb_take_glyphs', 'number', ['number', 'number']),
    chooseGroups: wrap('zb_choose_groups', 'number', ['number']),
    pictureBuffer: wrap('zb_picture_buffer', 'number', ['number', 'number']),
    takePicture: wrap('zb_take_picture', null, []),
    convert: wrap('zb_convert', 'number', ['number', 'number', 'number', 'number', 'number']),
    result: wrap('zb_result', 'number', ['number']),
    resultSize: wrap('zb_result_size', 'number', []),
    message: wrap('zb_message', 'string', []),
    unreadableText: wrap('zb_unreadable_text', 'string', []),
    noGlyphsText: wrap('zb_no_glyphs_text', 'string', []),
    colours: wrap('zb_colours', 'number', []),
    grid: wrap('zb_grid', 'number', ['number']),
    label: wrap('zb_label', 'string', ['number']),
    inverted: wrap('zb_inverted', 'number', []),
    namePicture: wrap('zb_name_picture', null, ['string']),
    resultName: wrap('zb_result_name', 'string', ['number']),
    checkPicture: wrap('zb_check_picture', 'number', ['number', 'number']),
    checkDecoding: wrap('zb_check_decoding', 'number', []),
    checkMessage: wrap('zb_check_message', 'string', []),
    checked: wrap('zb_checked', 'number', ['number']),
    decodeBmp: wrap('zb_decode_bmp', 'number', ['number', 'number', 'number']),
  };
}

// A module whose memory grew past this for a picture is replaced by a fresh one before the next
// picture: a module's memory never shrinks.
const HeapKept = 128 * 1024 * 1024;

// Bytes into the module for one call.
function withBytes(api, bytes, use) {
  const pointer = api.module._malloc(bytes.length);
  api.module.HEAPU8.set(bytes, pointer);
  try {
    return use(pointer, bytes.length);
  } finally {
    api.module._free(pointer);
  }
}

function resultBytes(api, kind) {
  const pointer = api.result(kind);
  return api.module.HEAPU8.slice(pointer, pointer + api.resultSize());
}

function defaultDataBaseBytes() {
  const text = byId('default-database').textContent.replace(/\n/g, '\r\n');
  return new TextEncoder().encode(text);
}

// The picture's RGBA bytes as the browser decodes them, without colour management, or null;
// `width` x `height` of them from the top left, the size the program gives it.
async function decodePicture(file, width, height) {
  try {
    const bitmap = await createImageBitmap(file,
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none', imageOrientation: 'none' });
    if (bitmap.width < width || bitmap.height < height) return bitmap.close(), null;
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    // Transparent parts on white, as the program decodes them.
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    return context.getImageData(0, 0, canvas.width, canvas.height);
  } catch (error) {
    return null;
  }
}

function hex(colour) {
  return '#' + colour.toString(16).padStart(6, '0');
}

// The lines in #art, each run of one colour in its own span when colours are shown.
function showArt(api, text, coloured) {
  const art = byId('art');
  const lines = text.split('\n');
  if (!coloured) {
    art.textContent = lines.join('\n');
    return;
  }
  const chars = api.grid(0);
  const colours = new Uint32Array(api.module.HEAPU8.buffer, api.colours(), chars * lines.length);
  const fragment = document.createDocumentFragment();
  lines.forEach((line, i) => {
    const characters = Array.from(line);
    let start = 0;
    for (let j = 1; j <= characters.length; ++j) {
      const colour = colours[i * chars + start];
      if (j < characters.length && colours[i * chars + j] === colour) continue;
      const span = document.createElement('span');
      span.style.color = hex(colour);
      span.textContent = characters.slice(start, j).join('');
      fragment.append(span);
      start = j;
    }
    if (i + 1 < lines.length) fragment.append('\n');
  });
  art.replaceChildren(fragment);
}

function save(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The grounds of "背景", as the module takes them: 自動 takes a dark one for a mostly dark
// picture.
const Grounds = { light: 0, dark: 1, auto: 2 };

class Page {
  constructor(api) {
    this.api = api;
    this.pictureName = null;
    this.glyphs = null;
    this.groupMask = -1;
    this.pending = false;
    this.text = null;
  }

  settings() {
    return {
      target: Math.floor(Number(byId('target').value)),
      brightness: Number(byId('brightness').value),
      shape: byId('fit').value === 'shape',
      ground: Grounds[byId('background').value],
      colours: byId('color').checked,
      mask: Marks.reduce((mask, mark, k) =>
        mask | (document.querySelector(`input[name=group][value="${mark}"]`).checked ? 1 << k : 0), 0),
    };
  }

  tell(message) {
    byId('message').textContent = message;
  }

  status(text) {
    byId('status').textContent = text;
  }

  // The glyphs, fetched the first time a set or the shape mode needs them.
  fetchGlyphs() {
    if (!this.glyphs) {
      this.status('文字の形のデータを読み込んでいます…');
      this.glyphs = fetch('glyphs.bin')
        .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject()))
        .then((buffer) => withBytes(this.api, new Uint8Array(buffer), this.api.takeGlyphs) === 1)
        .catch(() => false);
    }
    return this.glyphs;
  }

  // The database of the ticked groups: the default one inline, any other built from the glyphs.
  async chooseDataBase(mask) {
    if (mask === this.groupMask) return true;
    if (mask === 0) {
      withBytes(this.api, defaultDataBaseBytes(), this.api.loadDataBase);
    } else if (!(await this.fetchGlyphs()) || this.api.chooseGroups(mask) !== 1) {
      return false;
    }
    this.groupMask = mask;
    return true;
  }

  async loadPicture(file) {
    const bytes = await file.arrayBuffer().then((buffer) => new Uint8Array(buffer), () => null);
    if (!bytes) return this.refuse(this.api.unreadableText());
    const size = this.checkPicture(bytes);
    if (!size) return this.refuse(this.api.checkMessage());
    if (this.api.module.HEAPU8.length > HeapKept) await this.freshModule();
    const pointer = this.api.pictureBuffer(size.width, size.height);
    if (!pointer) return this.refuse(this.api.message());
    if (this.api.checkDecoding() !== 1) return this.refuse(this.api.checkMessage());
    if (!(await this.decodeInto(file, bytes, size, pointer))) {
      return this.refuse(this.api.unreadableText());
    }
    this.api.takePicture();
    this.api.namePicture(file.name);
    this.pictureName = file.name;
    this.showPictureSize();
    this.tell('');
    await this.updateText();
  }

  // The command's checks on the file's bytes, before any decoder sees them: the picture's size,
  // or null.
  checkPicture(bytes) {
    if (withBytes(this.api, bytes, this.api.checkPicture) !== 1) return null;
    const checked = this.api.checked;
    return { width: checked(0), height: checked(1), bmp: checked(2) === 1 };
  }

  // A BMP as the program decodes it; the other kinds by the browser.
  async decodeInto(file, bytes, size, pointer) {
    if (size.bmp) {
      const decode = (at, length) => this.api.decodeBmp(at, length, pointer);
      return withBytes(this.api, bytes, decode) === 1;
    }
    const pixels = await decodePicture(file, size.width, size.height);
    if (!pixels) return false;
    this.api.module.HEAPU8.set(pixels.data, pointer);
    return true;
  }

  // A module of its own for the pictures after a large one, with no picture yet; the database
  // and glyphs are given again when the next update needs them.
  async freshModule() {
    this.api = moduleApi(await createZenbrio());
    this.glyphs = null;
    this.groupMask = -1;
    this.pictureName = null;
  }

  showPictureSize() {
    byId('picture-size').textContent = `${this.api.label(0)}\n${this.api.label(1)}`;
  }

  // A refusal leaves nothing of an earlier text to be read, copied or saved.
  refuse(message) {
    this.clearResult();
    this.tell(message);
  }

  clearResult() {
    this.text = null;
    byId('art').textContent = '';
    byId('picture-size').textContent = '';
    byId('grid-size').textContent = '';
    this.status('');
    for (const id of ['copy', 'save-utf8', 'save-cp932', 'save-html']) byId(id).disabled = true;
  }

  // Tests and the benchmark wait for the count of updates done; they read the module's memory.
  whenDone(work) {
    return work.finally(() => {
      document.body.dataset.heap = String(this.api.module.HEAPU8.length);
      document.body.dataset.updates = String(Number(document.body.dataset.updates || 0) + 1);
    });
  }

  // Every change of a control converts again, once for a burst of changes.
  request() {
    if (this.pending) return;
    this.pending = true;
    setTimeout(() => {
      this.pending = false;
      this.update();
    }, 0);
  }

  update() {
    return this.whenDone(this.updateText());
  }

  async updateText() {
    const settings = this.settings();
    byId('bright-value').textContent = `[${settings.brightness}]`;
    const needsGlyphs = settings.shape || settings.mask !== 0;
    if (needsGlyphs && !(await this.fetchGlyphs())) return this.tell(this.api.noGlyphsText());
    if (!(await this.chooseDataBase(settings.mask))) return this.tell(this.api.noGlyphsText());
    if (!this.pictureName) return this.status('画像を選んでください');
    this.convert(settings);
  }

  convert(settings) {
    const started = performance.now();
    const { target, brightness, shape, ground, colours } = settings;
    if (this.api.convert(target, brightness, shape, ground, colours) !== 1) {
      return this.refuse(this.api.message());
    }
    byId('art').classList.toggle('inverted', this.api.inverted() === 1);
    this.tell('');
    this.showPictureSize();
    this.text = new TextDecoder().decode(resultBytes(this.api, 0));
    showArt(this.api, this.text.replace(/\n$/, ''), colours);
    byId('grid-size').textContent = [2, 3, 4, 5].map((k) => this.api.label(k)).join('\n');
    for (const id of ['copy', 'save-utf8', 'save-cp932', 'save-html']) byId(id).disabled = false;
    const elapsed = Math.round(performance.now() - started);
    this.status(`変換しました（${elapsed} ms）`);
  }

  async copy() {
    try {
      await navigator.clipboard.writeText(this.text);
      this.status('テキストをコピーしました');
    } catch (error) {
      this.tell('テキストをコピーできません');
    }
  }

  // Saved under the names the program gives the result file and the HTML page.
  saveFile(kind) {
    const name = this.api.resultName(kind === 'html' ? 1 : 0);
    if (kind === 'utf8') {
      save(new TextEncoder().encode(this.text), name, 'text/plain');
    } else if (kind === 'cp932') {
      save(resultBytes(this.api, 1), name, 'text/plain');
    } else {
      save(resultBytes(this.api, 2), name, 'text/html');
    }
    this.status('保存しました');
  }

  listen() {
    byId('picture').addEventListener('change', (event) => {
      const file = event.target.files[0];
      if (file) this.whenDone(this.loadPicture(file));
    });
    byId('controls').addEventListener('input', (event) => {
      if (event.target.id !== 'picture') this.request();
    });
    byId('copy').addEventListener('click', () => this.copy());
    byId('save-utf8').addEventListener('click', () => this.saveFile('utf8'));
    byId('save-cp932').addEventListener('click', () => this.saveFile('cp932'));
    byId('save-html').addEventListener('click', () => this.saveFile('html'));
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dragging');
      const files = event.dataTransfer.files;
      if (files.length === 1) this.whenDone(this.loadPicture(files[0]));
      else this.tell('ファイルを1つだけドロップしてください');
    });
  }
}

createZenbrio().then(async (module) => {
  const page = new Page(moduleApi(module));
  window.zenbrioPage = page;  // for motion.js
  page.listen();
  // For the page's other ways in (page_inputs.js).
  document.dispatchEvent(new CustomEvent('zenbrio-page', { detail: page }));
  await page.update();
  document.body.dataset.ready = 'true';
});
