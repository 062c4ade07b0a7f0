// The page's service worker: phones' browsers show notifications only through one.
// A tap on a notification brings the game's tab forward, or opens it.
self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({type: 'window'}).then((tabs) => {
    for (const tab of tabs) if ('focus' in tab) return tab.focus();
    return self.clients.openWindow('./');
  }));
});
