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
    colourPairs: wrap('zb_colour_pairs', 'number', []),
    grid: wrap('zb_grid', 'number', ['number']),
    label: wrap('zb_label', 'string', ['number']),
    namePicture: wrap('zb_name_picture', null, ['string']),
    resultName: wrap('zb_result_name', 'string', ['number']),
  };
}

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

// Only the kinds the program takes, told by their first bytes.
function isPictureKind(head) {
  const starts = (...bytes) => bytes.every((b, i) => head[i] === b);
  return starts(0xff, 0xd8, 0xff) || starts(0x89, 0x50, 0x4e, 0x47) ||
    starts(0x47, 0x49, 0x46, 0x38) || starts(0x42, 0x4d);
}

// The picture's RGBA bytes as the browser decodes them, without colour management, or null.
async function decodePicture(file) {
  const head = new Uint8Array(await file.slice(0, 8).arrayBuffer());
  if (!isPictureKind(head)) return null;
  try {
    const bitmap = await createImageBitmap(file,
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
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
  // Ink and paper of each cell when the module has them, else the ink alone.
  const pairs = api.colourPairs();
  const words = pairs ? 4 : 1;
  const colours = new Uint32Array(api.module.HEAPU8.buffer, pairs || api.colours(),
                                  words * chars * lines.length);
  const ink = (cell) => colours[words * cell];
  const paper = (cell) => (pairs ? colours[words * cell + 1] : -1);
  const fragment = document.createDocumentFragment();
  lines.forEach((line, i) => {
    const characters = Array.from(line);
    let start = 0;
    for (let j = 1; j <= characters.length; ++j) {
      const first = i * chars + start, next = i * chars + j;
      const colour = ink(first);
      if (j < characters.length && ink(next) === colour && paper(next) === paper(first)) continue;
      const span = document.createElement('span');
      span.style.color = hex(colour);
      if (pairs) span.style.backgroundColor = hex(paper(first));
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
      invert: byId('invert').checked,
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
    const pixels = await decodePicture(file);
    if (!pixels) return this.tell(this.api.unreadableText());
    const pointer = this.api.pictureBuffer(pixels.width, pixels.height);
    if (!pointer) return this.tell(this.api.message());
    this.api.module.HEAPU8.set(pixels.data, pointer);
    this.api.takePicture();
    this.api.namePicture(file.name);
    this.pictureName = file.name;
    byId('picture-size').textContent = `${this.api.label(0)}\n${this.api.label(1)}`;
    this.tell('');
    await this.updateText();
  }

  // Tests and the benchmark wait for the count of updates done.
  whenDone(work) {
    return work.finally(() => {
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
    byId('art').classList.toggle('inverted', settings.invert);
    const needsGlyphs = settings.shape || settings.mask !== 0;
    if (needsGlyphs && !(await this.fetchGlyphs())) return this.tell(this.api.noGlyphsText());
    if (!(await this.chooseDataBase(settings.mask))) return this.tell(this.api.noGlyphsText());
    if (!this.pictureName) return this.status('画像を選んでください');
    this.convert(settings);
  }

  convert(settings) {
    const started = performance.now();
    const { target, brightness, shape, invert, colours } = settings;
    if (this.api.convert(target, brightness, shape, invert, colours) !== 1) {
      return this.tell(this.api.message());
    }
    this.tell('');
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
  page.listen();
  await page.update();
  document.body.dataset.ready = 'true';
});
