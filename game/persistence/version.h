// One data version of the save files and the stored settings, with the
// migration steps a build takes when it finds another version stored.
#pragma once

namespace game {

struct Version {
    float versionNumber = 0;  // only equality matters
    bool clearAllSettings = false;
    bool clearShopSystemData = false;
    bool updateShopSystemData = false;
    bool clearUnlockedSystemData = false;
    bool updateUnlockedSystemData = false;

    template <class V>
    void Visit(V& v) {
        v("versionNumber", versionNumber);
        v("clearAllSettings", clearAllSettings);
        v("clearShopSystemData", clearShopSystemData);
        v("updateShopSystemData", updateShopSystemData);
        v("clearUnlockedSystemData", clearUnlockedSystemData);
        v("updateUnlockedSystemData", updateUnlockedSystemData);
    }
};

}  // namespace game
