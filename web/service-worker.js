// SPDX-License-Identifier: MIT
// Keeps the site for use without the server: every file of one build in a cache of that build's
// version, fetched whole (past the browser's own cache) before the worker takes over, and each
// request answered from it. A new build is a new worker, with a cache of its own; it replaces
// the old one only once it has every file, and the old cache goes then.
'use strict';
const version = '@KALKULACKY_VERSION@';
const files = [
    './',
@KALKULACKY_FILES@];
// Caches belong to the origin, which other copies of the site may share: this one's are named
// after its folder.
const prefix = 'kalkulacky ' + self.registration.scope + ' ';
const name = prefix + version;

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        const cache = await caches.open(name);
        await cache.addAll(files.map(file => new Request(file, { cache: 'reload' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        for (const key of await caches.keys()) {
            if (key.startsWith(prefix) && key !== name)
                await caches.delete(key);
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith((async () => {
        const cache = await caches.open(name);
        return (await cache.match(event.request, { ignoreSearch: true }))
            || fetch(event.request);
    })());
});
