// SPDX-License-Identifier: GPL-3.0-or-later
// Lets the site work offline after the first visit: registers the service worker (sw.js).
export function keepOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("sw.js").catch((error) => {
    console.warn("offline copy not kept:", error.message);
  });
}
