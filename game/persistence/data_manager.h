// The keeper of the shop and unlock files: the single long-lived service
// that loads them into the two catalogues the first time a level scene
// creates the bride, carries out the migration marks the version check set,
// and rewrites a file whole whenever the shop, an offer or an unlock changes
// it. From the first Init on, the records in memory are the truth.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace game {

class ShopSystem;
class GradualUnlockSystem;
class LimitedOfferControl;

class DataManager : public engine::Behaviour {
public:
    // The run's first copy, or null.
    static DataManager* Instance() { return _instance; }

    // The save files' migration marks: false at app start, set by the
    // version check, read by Init. The update marks are cleared once merged.
    struct Marks {
        bool updateShopSystemData = false;
        bool updateUnlockedSystemData = false;
        bool clearShopSystemData = false;
        bool clearUnlockedSystemData = false;
    };
    static Marks& marks() { return _marks; }

    // Back to the app's start (ResetToAppStart, and a level check, whose
    // world is dropped without its objects' calls).
    static void ResetRunValues() {
        _instance = nullptr;
        _marks = {};
    }

    bool isInit = false;
    std::string basePath;  // the data folder, taken when created
    std::string shopSystemDataName = "ShopSystemData.txt";
    std::string unlockedItemSystemDataName = "UnlockedSystemData.txt";
    ShopSystem* shopSystem = nullptr;
    GradualUnlockSystem* unlockedSystem = nullptr;
    LimitedOfferControl* limitedOfferControl = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Loads (or clears, or merges) both files; only the first call does anything.
    void Init();

    void SaveShopSystemData();
    void LoadShopSystemData();
    void UpdateShopSystemData();
    void ClearShopSystemData();
    void SaveUnlockedSystemData();
    void LoadUnlockedSystemData();
    void UpdateUnlockedSystemData();
    void ClearUnlockedSystemData();

    std::string GetFilePath(const std::string& dataName) const;
    void WriteToFile(const std::string& dataName, const std::string& json);
    std::string ReadFromFile(const std::string& dataName) const;  // empty when missing

private:
    void UnlockStep();
    void ShopStep();

    // Kept here rather than in the run state: the run state's folder is
    // below this one, which reads the stored keys it defines.
    static DataManager* _instance;
    static Marks _marks;
    void OwnDefaults();
};

}  // namespace game
