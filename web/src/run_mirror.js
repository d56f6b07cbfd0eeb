// SPDX-License-Identifier: GPL-3.0-or-later
// Copies the core's run file (in the module's memory file system) into the browser's storage as
// it grows, under its desktop name (run_storage.js). A session's file is kept once a run has
// been recorded in it; one that never ran is left out, as the desktop removes it at the end.
// Writes run one after the other, off the ticks: what has come since is written in one go.
export class RunMirror {
  constructor(core, folder, onFailure) {
    this.core = core;
    this.folder = folder; // a promise of the ZAV folder's handle
    this.onFailure = onFailure;
    this.name = "";
    this.copied = 0;
    this.pending = [];
    this.active = false;
    this.writing = null;
    this.failed = false;
  }

  // After every call into the core.
  update() {
    if (this.failed) return;
    if (!this.active) this.active = this.core.recording();
    if (!this.active) return;
    const name = this.core.runFileName();
    if (!name) return;
    if (name !== this.name) {
      this.name = name;
      this.copied = 0;
    }
    const bytes = this.core.runFileBytes(this.copied);
    if (bytes.length === 0) return;
    this.pending.push({ name, offset: this.copied, bytes });
    this.copied += bytes.length;
    this.kick();
  }

  // One writer at a time; bytes that came while it finished get one of their own.
  kick() {
    if (this.writing) return;
    this.writing = this.write().finally(() => {
      this.writing = null;
      if (this.pending.length > 0 && !this.failed) this.kick();
    });
  }

  // Resolves once everything copied so far is in the storage.
  async idle() {
    while (this.writing) await this.writing;
  }

  async write() {
    try {
      const folder = await this.folder;
      while (this.pending.length > 0) {
        const { name, offset } = this.pending[0];
        let count = this.pending.findIndex((chunk) => chunk.name !== name);
        if (count < 0) count = this.pending.length;
        const same = this.pending.slice(0, count);
        this.pending = this.pending.slice(count);
        const size = same.reduce((sum, chunk) => sum + chunk.bytes.length, 0);
        const all = new Uint8Array(size);
        let at = 0;
        for (const chunk of same) {
          all.set(chunk.bytes, at);
          at += chunk.bytes.length;
        }
        const handle = await folder.getFileHandle(name, { create: true });
        const writable = await handle.createWritable({ keepExistingData: true });
        await writable.seek(offset);
        await writable.write(all);
        await writable.close();
      }
    } catch (error) {
      this.failed = true;
      this.pending = [];
      this.onFailure(error);
    }
  }
}
