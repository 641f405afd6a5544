// The data-version check of the loading scene: before the level loader may
// start, compares this build's data version with the one the last build
// stored in "VersionData.txt", and on a difference (or when none is stored)
// takes the build's migration steps: wiping the stored settings and marking
// the shop and unlock files for clearing or merging at the next load.
#pragma once

#include <string>

#include "game/persistence/version.h"
#include "platform/scene/behaviour.h"

namespace game {

class VersionControl : public engine::Behaviour {
public:
    Version currentVersion;  // this build's version and steps, set in the scene
    Version lastVersion;     // what the version file holds
    std::string pathName = "VersionData.txt";
    // The level loader's object: hidden until the check has run.
    engine::GameObject* mainController = nullptr;

    void OnEnable() override;

    void SaveData(const Version& version);
    void LoadData();
    void CheckData();
    void ClearData();  // the migration steps of currentVersion

    static void WriteToFile(const std::string& path, const std::string& json);
    static std::string ReadFromFile(const std::string& path);  // empty when missing

private:
    std::string FilePath() const;
    void ShowLoader();
};

}  // namespace game
