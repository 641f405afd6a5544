#include "platform/storage/storage_sync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void SyncDataFolder() {
#if defined(__EMSCRIPTEN__)
    // web/pre.js defines it; a program without the page (the unit tests
    // under Node) has nothing to mirror to.
    EM_ASM({
        if (Module.altarSync) Module.altarSync();
    });
#endif
}

}  // namespace engine
