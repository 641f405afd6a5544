// Makes a finished change to the data folder last. On the desktop the
// write itself was durable (fsync, rename); in the browser the data folder
// is an in-memory file system mirrored to IndexedDB, so each committed
// change asks the page to copy it there. The copy is asynchronous and
// batched by the page, and a change made while one is running starts
// another after it, so nothing reported written is left behind.
#pragma once

namespace engine {

void SyncDataFolder();

}  // namespace engine
