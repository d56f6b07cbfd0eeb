// SPDX-License-Identifier: GPL-3.0-or-later
// The run files kept in the browser: the folder ZAV of the site's Origin Private File System, as
// the desktop keeps them in its ZAV folder.
export const RUN_FOLDER = "ZAV";

export async function runFolder() {
  if (!navigator.storage || !navigator.storage.getDirectory) throw new Error("no private file system");
  const root = await navigator.storage.getDirectory();
  return root.getDirectoryHandle(RUN_FOLDER, { create: true });
}

// Asks the browser to keep the site's storage under pressure too; the answer only informs.
export async function askPersistent() {
  if (navigator.storage && navigator.storage.persist) {
    try {
      await navigator.storage.persist();
    } catch {
      // refused or not offered: the runs stay, as long as the browser keeps them
    }
  }
}

// Every run file of the folder: [{ name, file: File }], sorted by name.
export async function listRuns(folder) {
  const runs = [];
  for await (const [name, handle] of folder.entries()) {
    if (handle.kind === "file") runs.push({ name, file: await handle.getFile() });
  }
  runs.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  return runs;
}
