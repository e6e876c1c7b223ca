// Moving pictures on the page: an animated GIF plays, its frames decoded by the browser; the
// camera's picture is converted live; a video file is refused, since only the command converts
// videos. Each frame goes through the page's own conversion with the settings of the moment,
// as one sequence, so that still areas keep their characters. Nothing leaves the machine.
'use strict';

(() => {
  const byId = (id) => document.getElementById(id);
  // The camera's picture is asked for at this size.
  const CameraWidth = 640;
  const CameraHeight = 480;

  // A video by its first bytes: an ISO or QuickTime file whose brand is no still picture's,
  // or Matroska (MKV, WebM).
  function isVideo(head) {
    const text = (from, to) => String.fromCharCode(...head.slice(from, to));
    if (head[0] === 0x1a && head[1] === 0x45 && head[2] === 0xdf && head[3] === 0xa3) return true;
    const box = text(4, 8);
    if (!['ftyp', 'moov', 'mdat', 'wide', 'free'].includes(box)) return false;
    return box !== 'ftyp' || !['heic', 'heix', 'mif1', 'msf1', 'avif', 'avis'].includes(text(8, 12));
  }

  // Frames converted in the last second, shown in #fps and kept in its data-fps for tests.
  class FrameCounter {
    constructor() {
      this.times = [];
    }

    count() {
      const now = performance.now();
      this.times.push(now);
      while (this.times[0] < now - 1000) this.times.shift();
      const fps = this.times.length;
      byId('fps').textContent = `${fps} fps`;
      byId('fps').dataset.fps = String(fps);
    }

    clear() {
      this.times = [];
      byId('fps').textContent = '';
      delete byId('fps').dataset.fps;
    }
  }

  class Motion {
    constructor(page) {
      this.page = page;
      const wrap = (name, result, args) => page.api.module.cwrap(name, result, args);
      this.frames = wrap('zb_frames', null, ['number']);
      this.videoText = wrap('zb_video_text', 'string', []);
      this.counter = new FrameCounter();
      this.canvas = document.createElement('canvas');
      this.context = this.canvas.getContext('2d', { willReadFrequently: true });
      this.playing = 0;  // the play under way; a new one ends the one before
      this.stream = null;
      const loadStill = page.loadPicture.bind(page);
      page.loadPicture = (file) => this.load(file, loadStill);
      byId('camera').addEventListener('click', () => this.toggleCamera());
    }

    // Ends whatever plays: an animation, the camera.
    stop() {
      ++this.playing;
      if (this.stream) this.stream.getTracks().forEach((track) => track.stop());
      this.stream = null;
      byId('camera').setAttribute('aria-pressed', 'false');
      this.frames(0);
      this.counter.clear();
    }

    async load(file, loadStill) {
      this.stop();
      const head = new Uint8Array(await file.slice(0, 12).arrayBuffer());
      if (isVideo(head)) return this.page.tell(this.videoText());
      const decoder = await this.animationDecoder(file, head);
      if (!decoder) return loadStill(file);
      this.page.api.namePicture(file.name);
      this.page.pictureName = file.name;
      return this.playAnimation(decoder, this.playing);
    }

    // An ImageDecoder over a GIF of two frames or more; null for anything else.
    async animationDecoder(file, head) {
      const gif = head[0] === 0x47 && head[1] === 0x49 && head[2] === 0x46;
      if (!gif || !('ImageDecoder' in window)) return null;
      try {
        const decoder = new ImageDecoder({ data: await file.arrayBuffer(), type: 'image/gif',
          colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        await decoder.tracks.ready;
        await decoder.completed;
        if (decoder.tracks.selectedTrack.frameCount > 1) return decoder;
        decoder.close();
      } catch (error) {
        // Not decodable as an animation: the page tells of it as of any picture.
      }
      return null;
    }

    // Each frame at its own delay, as many rounds as the GIF says.
    async playAnimation(decoder, play) {
      const track = decoder.tracks.selectedTrack;
      const rounds = track.repetitionCount + 1;  // Infinity for ever
      this.frames(1);
      let due = performance.now();
      for (let round = 0; round < rounds && play === this.playing; ++round) {
        for (let k = 0; k < track.frameCount && play === this.playing; ++k) {
          const { image } = await decoder.decode({ frameIndex: k });
          const delay = (image.duration || 100000) / 1000;
          const shown = this.showFrame(image, image.displayWidth, image.displayHeight);
          image.close();
          await shown;
          due += delay;
          await new Promise((resolve) => setTimeout(resolve, Math.max(0, due - performance.now())));
        }
      }
      decoder.close();
    }

    // One frame into the module, converted as the controls say.
    async showFrame(source, width, height) {
      // A camera may start before it tells its picture's size.
      if (width === 0 || height === 0) return;
      if (this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas.width = width;
        this.canvas.height = height;
      }
      // Transparent parts on white, as the program decodes them.
      this.context.fillStyle = '#fff';
      this.context.fillRect(0, 0, width, height);
      this.context.drawImage(source, 0, 0, width, height);
      const pixels = this.context.getImageData(0, 0, width, height);
      const api = this.page.api;
      const pointer = api.pictureBuffer(width, height);
      if (!pointer) return this.page.tell(api.message());
      api.module.HEAPU8.set(pixels.data, pointer);
      api.takePicture();
      byId('picture-size').textContent = `${api.label(0)}\n${api.label(1)}`;
      await this.page.whenDone(this.page.updateText());
      this.counter.count();
    }

    // A wait for a picture the camera gave since the last wait: at once when one came while
    // the last was converted, so that no frame time is lost waiting for the one after.
    newFrames(video) {
      let fresh = false;
      let wake = null;
      const arrived = () => {
        fresh = true;
        if (wake) wake();
        wake = null;
        if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(arrived);
        else requestAnimationFrame(arrived);
      };
      arrived();
      return async () => {
        if (!fresh) await new Promise((resolve) => { wake = resolve; });
        fresh = false;
      };
    }

    async toggleCamera() {
      if (this.stream) return this.stop();
      this.stop();
      const play = this.playing;
      try {
        this.stream = await navigator.mediaDevices.getUserMedia(
          { video: { width: CameraWidth, height: CameraHeight }, audio: false });
      } catch (error) {
        return this.page.tell('カメラを使えません');
      }
      byId('camera').setAttribute('aria-pressed', 'true');
      const video = document.createElement('video');
      video.muted = true;
      video.playsInline = true;
      video.srcObject = this.stream;
      try {
        await new Promise((resolve) => {
          video.onloadedmetadata = resolve;
        });
        await video.play();
      } catch (error) {
        this.stop();
        return this.page.tell('カメラを使えません');
      }
      this.page.api.namePicture('camera');
      this.page.pictureName = 'camera';
      this.frames(1);
      const next = this.newFrames(video);
      while (play === this.playing) {
        await next();
        await this.showFrame(video, video.videoWidth, video.videoHeight);
      }
      video.srcObject = null;
    }
  }

  const start = () => (window.zenbrioPage ? new Motion(window.zenbrioPage) : setTimeout(start, 10));
  start();
})();
