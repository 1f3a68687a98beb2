// The page's music, played while its page is shown, and the sound of a page turning, made here
// (a short swish of filtered noise) so that the app needs no sound file of its own for it.
import { readStored, writeStored } from './reader_store.js';

export class Sounds {
  // music: the page's <audio> element for page music.
  constructor(music) {
    this.music = music;
    this.musicOn = readStored('pageMusic', true);
    this.flipOn = readStored('flipSound', true);
    this.context = null;
  }

  playMusic(url) {
    if (!url || !this.musicOn) {
      this.stopMusic();
      return;
    }
    if (this.music.getAttribute('src') !== url) this.music.src = url;
    this.music.play().catch(() => {});
  }

  stopMusic() {
    this.music.pause();
  }

  // The switches throw when they cannot be kept.
  setMusic(on, url) {
    this.musicOn = on;
    this.playMusic(url);
    writeStored('pageMusic', on);
  }

  setFlip(on) {
    this.flipOn = on;
    writeStored('flipSound', on);
  }

  flip() {
    if (!this.flipOn) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = this.context || new Context();
    const context = this.context;
    const length = Math.floor(context.sampleRate * 0.18);
    const buffer = context.createBuffer(1, length, context.sampleRate);
    const samples = buffer.getChannelData(0);
    for (let i = 0; i < length; i++) {
      const rise = Math.min(1, i / (length * 0.15));
      samples[i] = (Math.random() * 2 - 1) * rise * (1 - i / length) ** 2 * 0.5;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    const filter = context.createBiquadFilter();
    filter.type = 'bandpass';
    filter.frequency.value = 2500;
    source.connect(filter).connect(context.destination);
    source.start();
  }
}
