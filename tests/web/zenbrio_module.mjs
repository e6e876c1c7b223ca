// The web page's module under node, called as the page's script calls it.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

export async function loadModule(site) {
  const require = createRequire(import.meta.url);
  const createZenbrio = require(path.join(site, 'zenbrio.js'));
  const module = await createZenbrio({
    wasmBinary: readFileSync(path.join(site, 'zenbrio.wasm')),
  });
  const call = (name, result, args) => module.cwrap(name, result, args);
  const api = {
    loadDataBase: call('zb_load_database', 'number', ['number', 'number']),
    takeGlyphs: call('zb_take_glyphs', 'number', ['number', 'number']),
    chooseGroups: call('zb_choose_groups', 'number', ['number']),
    pictureBuffer: call('zb_picture_buffer', 'number', ['number', 'number']),
    takePicture: call('zb_take_picture', null, []),
    convert: call('zb_convert', 'number', ['number', 'number', 'number', 'number', 'number']),
    inverted: call('zb_inverted', 'number', []),
    result: call('zb_result', 'number', ['number']),
    resultSize: call('zb_result_size', 'number', []),
    message: call('zb_message', 'string', []),
    namePicture: call('zb_name_picture', null, ['string']),
    checkPicture: call('zb_check_picture', 'number', ['number', 'number']),
    checkMessage: call('zb_check_message', 'string', []),
  };
  const withBytes = (bytes, use) => {
    const pointer = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, pointer);
    try {
      return use(pointer, bytes.length);
    } finally {
      module._free(pointer);
    }
  };
  const resultBytes = (kind) => {
    const pointer = api.result(kind);
    return Buffer.from(module.HEAPU8.slice(pointer, pointer + api.resultSize()));
  };
  return {
    loadDataBase: (bytes) => withBytes(bytes, api.loadDataBase) === 1,
    takeGlyphs: (bytes) => withBytes(bytes, api.takeGlyphs) === 1,
    chooseGroups: (mask) => api.chooseGroups(mask) === 1,
    // Pixels as picture_pixels writes them: width, height, then RGBA.
    takePicture(bytes, name = 'picture') {
      const width = bytes.readUInt32LE(0);
      const height = bytes.readUInt32LE(4);
      const pointer = api.pictureBuffer(width, height);
      if (!pointer) return false;
      module.HEAPU8.set(bytes.subarray(8), pointer);
      api.takePicture();
      api.namePicture(name);
      return true;
    },
    // The ground: light, dark (invert) or by the picture.
    convert: ({ target, brightness = 50, shape = false, invert = false, byPicture = false,
      colours = false }) => api.convert(target, brightness, shape ? 1 : 0,
      byPicture ? 2 : invert ? 1 : 0, colours ? 1 : 0) === 1,
    inverted: () => api.inverted() === 1,
    message: () => api.message(),
    // Why a file's bytes are refused before they are decoded; null when they may be.
    checkPicture: (bytes) => (withBytes(bytes, api.checkPicture) === 1 ? null : api.checkMessage()),
    text: () => resultBytes(0),
    codePage932Text: () => resultBytes(1),
    html: () => resultBytes(2),
    dataBaseFile: () => resultBytes(3),
  };
}
