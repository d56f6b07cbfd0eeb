// SPDX-License-Identifier: GPL-3.0-or-later
// The runs page: the run files kept in this browser with their operator, date, duration and
// score; one or all of them downloaded, one deleted after a question.
import { keepOffline } from "./offline.js";
import { describeRun } from "./run_header.js";
import { askPersistent, listRuns, runFolder } from "./run_storage.js";
import { zipStored } from "./zip_writer.js";

const table = document.getElementById("runs");
const texts = table.dataset;
const body = table.querySelector("tbody");
const downloadAll = document.getElementById("download-all");
const lang = document.documentElement.lang;
const RUN_ARCHIVE = "ZAV"; // the name of the archive of all runs, as the desktop's folder

function offer(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function cell(row, text) {
  const td = document.createElement("td");
  td.textContent = text; // run file text is shown as plain text, never as markup
  row.append(td);
  return td;
}

function button(row, label, action) {
  const td = document.createElement("td");
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = label;
  b.addEventListener("click", action);
  td.append(b);
  row.append(td);
  return b;
}

function duration(run) {
  return run.days === null ? "" : `${run.days} ${texts.days} ${run.hours} ${texts.hours}`;
}

async function show(folder) {
  const runs = await listRuns(folder);
  body.replaceChildren();
  for (const { name, file } of runs) {
    const run = describeRun(new Uint8Array(await file.arrayBuffer()));
    const row = document.createElement("tr");
    row.dataset.name = name;
    cell(row, name);
    cell(row, run.operator ?? "");
    cell(row, new Date(file.lastModified).toLocaleString(lang));
    cell(row, duration(run));
    cell(row, run.score === null ? "" : String(run.score));
    button(row, texts.download, () => offer(file, name)).className = "download";
    button(row, texts.delete, async () => {
      if (!window.confirm(texts.deleteQuestion.replace("%1", name))) return;
      await folder.removeEntry(name);
      await show(folder);
    }).className = "delete";
    body.append(row);
  }
  document.getElementById("runs-empty").hidden = runs.length > 0;
  downloadAll.disabled = runs.length === 0;
  downloadAll.onclick = async () => {
    const files = [];
    for (const { name, file } of await listRuns(folder)) {
      files.push({ name, bytes: new Uint8Array(await file.arrayBuffer()), modified: new Date(file.lastModified) });
    }
    offer(new Blob([zipStored(files)], { type: "application/zip" }), `${RUN_ARCHIVE}.zip`);
  };
  document.body.dataset.ready = "true";
}

keepOffline();
askPersistent();
runFolder()
  .then(show)
  .catch(() => {
    const error = document.getElementById("runs-error");
    error.textContent = texts.noStorage;
    error.hidden = false;
    document.body.dataset.ready = "true";
  });
