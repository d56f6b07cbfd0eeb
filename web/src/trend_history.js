// SPDX-License-Identifier: GPL-3.0-or-later
// The page's copy of the run's trends, kept up to date from a source
// { presets(), points(sinceIndex) } whose answers are the JSON of console/web/trend_json.h
// (as text or already parsed). Only the points after the last known one are asked for while
// the history merely grew; any other change (a new run, older ticks condensed) reads it anew.

const parse = (answer) => (typeof answer === "string" ? JSON.parse(answer) : answer);

export function createTrendHistory(source) {
  const history = { hours: [], values: [], ticks: 0, bucketPoints: 0 };

  // Whether the source's point before the asked index is the last one held.
  function samePrevious(previous) {
    const last = history.hours.length - 1;
    if (last < 0) return previous === null;
    if (!Array.isArray(previous) || previous[0] !== history.hours[last]) return false;
    return history.values.every((values, i) => (values[last] ?? null) === (previous[i + 1] ?? null));
  }

  // True when the history changed.
  function update() {
    if (!source) return false;
    const since = history.hours.length;
    let part = parse(source.points(since));
    const grew = part.from === since && part.bucketPoints === history.bucketPoints &&
      part.ticks - history.ticks === part.count - since && part.count >= since && samePrevious(part.previous);
    if (!grew) part = parse(source.points(0));
    if (grew && part.count === since) return false;
    if (grew) {
      // In place: a tick adds one point to each array, however long the run.
      for (const hours of part.hours) history.hours.push(hours);
      part.values.forEach((values, i) => {
        const held = (history.values[i] ??= []);
        for (const value of values) held.push(value);
      });
    } else {
      history.hours = [...part.hours]; // copies: a parsed answer may be the source's own arrays
      history.values = part.values.map((values) => [...values]);
    }
    history.ticks = part.ticks;
    history.bucketPoints = part.bucketPoints;
    return true;
  }

  return {
    history,
    update,
    presets: () => (source ? parse(source.presets()) : { quantities: [], presets: [] }),
    setSource(next) {
      source = next;
      Object.assign(history, { hours: [], values: [], ticks: 0, bucketPoints: 0 });
    },
    hasSource: () => Boolean(source),
  };
}

// The hours a span shows ("day", "10days", "run"), as the desktop's trend_span: the last 24 or
// 240 hours up to the latest point, or the whole run; at least two hours.
export function shownRange(hours, span) {
  if (hours.length === 0) return { from: 0, to: 2 };
  const first = hours[0];
  const last = hours[hours.length - 1];
  const length = span === "day" ? 24 : span === "10days" ? 240 : Infinity;
  const from = Math.max(first, last - length);
  return { from, to: Math.max(last, from + 2) };
}
