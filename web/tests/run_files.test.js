// SPDX-License-Identifier: GPL-3.0-or-later
// The runs page's reading of run files and its ZIP writer, under node without a browser.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import { describeRun } from "../src/run_header.js";
import { crc32, zipStored } from "../src/zip_writer.js";

const bytes = (text) => Uint8Array.from([...text].map((c) => ({ "ó": 0xf3, "ő": 0xf5 })[c] ?? c.charCodeAt(0)));
const HEAD = "#~~~ZAV-II~~~#\r\nBemutató Győző\r\n";

describe("run file description", () => {
  const CASES = [
    // what, file text, expected
    ["a header only", HEAD, { operator: "Bemutató Győző", days: null, hours: null, score: null }],
    ["the last time line counts", HEAD + "&IDO& 0 DDD 0 HHH x\r\n&Co& 1\r\n&IDO& 12 DDD 18 HHH Igényelt\r\n",
      { operator: "Bemutató Győző", days: 12, hours: 18, score: null }],
    ["the last score line counts", HEAD + "&IDO& 1 DDD 2 HHH\r\n&SCO& 3\r\n&SCO& -7\r\n",
      { operator: "Bemutató Győző", days: 1, hours: 2, score: -7 }],
    ["without CR", "#~~~ZAV-II~~~#\nAnna\n&IDO& 3 DDD 4 HHH\n&SCO& 9",
      { operator: "Anna", days: 3, hours: 4, score: 9 }],
    ["a damaged score is no score", HEAD + "&SCO& 1x\r\n", { operator: "Bemutató Győző", days: null, hours: null, score: null }],
    ["a tag inside a line is not a tag line", HEAD + "Anna &SCO& 5\r\n", { operator: "Bemutató Győző", days: null, hours: null, score: null }],
    ["not a run file", "hello\r\n&SCO& 5\r\n", { operator: null, days: null, hours: null, score: null }],
    ["an empty file", "", { operator: null, days: null, hours: null, score: null }],
  ];
  for (const [what, text, expected] of CASES) {
    test(what, () => assert.deepEqual(describeRun(bytes(text)), expected));
  }
});

describe("store-only ZIP writer", () => {
  test("CRC-32 of known inputs", () => {
    for (const [text, crc] of [["", 0], ["a", 0xe8b7be43], ["123456789", 0xcbf43926],
      ["The quick brown fox jumps over the lazy dog", 0x414fa339]]) {
      assert.equal(crc32(new TextEncoder().encode(text)), crc, text);
    }
  });

  test("python's zipfile reads back every file, name and date", () => {
    const files = [
      { name: "Bem_zav001.dat", bytes: bytes(HEAD), modified: new Date(2026, 11, 14, 3, 40, 58) },
      { name: "Győző_zav001.dat", bytes: new Uint8Array(70000).map((_, i) => i % 251), modified: new Date(2026, 0, 2, 23, 59, 0) },
      { name: "empty.dat", bytes: new Uint8Array(0), modified: new Date(1970, 0, 1) },
    ];
    const folder = mkdtempSync(join(tmpdir(), "atomsim-zip-"));
    writeFileSync(join(folder, "runs.zip"), zipStored(files));
    const back = JSON.parse(execFileSync("python3", ["-c",
      "import json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
      "print(json.dumps([[i.filename, list(z.read(i)), list(i.date_time), i.compress_type] for i in z.infolist()]))",
      join(folder, "runs.zip")]));
    assert.deepEqual(back, [
      ["Bem_zav001.dat", [...files[0].bytes], [2026, 12, 14, 3, 40, 58], 0],
      ["Győző_zav001.dat", [...files[1].bytes], [2026, 1, 2, 23, 59, 0], 0],
      ["empty.dat", [], [1980, 1, 1, 0, 0, 0], 0],
    ]);
  });

  test("an empty archive is a valid archive", () => {
    assert.deepEqual([...zipStored([])], [0x50, 0x4b, 5, 6, ...new Array(18).fill(0)]);
  });
});
