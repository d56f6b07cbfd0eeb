// SPDX-License-Identifier: GPL-3.0-or-later
// What the runs page shows of a run file (Windows-1250, CRLF): the operator from its header, the
// plant time of its last time line, the score of its last score line.

const MAGIC = "#~~~ZAV-II~~~#";

function lastLine(text, tag) {
  const at = text.lastIndexOf("\n" + tag);
  if (at < 0) return undefined;
  const end = text.indexOf("\n", at + 1);
  return text.slice(at + 1 + tag.length, end < 0 ? text.length : end).trim();
}

// bytes: Uint8Array of the whole file. Returns { operator, days, hours, score }; a field the file
// does not have yet is null; operator is null unless the file starts as a run file does.
export function describeRun(bytes) {
  const text = new TextDecoder("windows-1250").decode(bytes);
  const lines = text.split("\n", 2).map((line) => line.replace(/\r$/, ""));
  const result = { operator: null, days: null, hours: null, score: null };
  if (lines[0] !== MAGIC) return result;
  result.operator = lines.length > 1 ? lines[1] : "";
  const time = lastLine(text, "&IDO&");
  const clock = time && /^(\d+) DDD (\d+) HHH/.exec(time);
  if (clock) {
    result.days = Number(clock[1]);
    result.hours = Number(clock[2]);
  }
  const score = lastLine(text, "&SCO&");
  if (score !== undefined && /^-?\d+$/.test(score)) result.score = Number(score);
  return result;
}
