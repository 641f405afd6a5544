/*
 * Compares the stored version record with the one set in the scene when the object is enabled, and
 * activates the loader's object at the end of either route. A record that cannot be loaded goes
 * through SaveData, which takes the steps unconditionally; a loaded one goes through CheckData,
 * which takes them only when the numbers differ. The steps are read from currentVersion, so the
 * flags held in the stored record have no effect.
 */
#include "game/persistence/version_control.h"

#include "game/persistence/data_manager.h"
#include "game/persistence/save_file.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"

namespace game {

std::string VersionControl::FilePath() const { return engine::DataFolder::FilePath(pathName); }

void VersionControl::OnEnable() {
    // A version file that cannot be parsed is kept aside and counts as
    // missing: the steps run and the loader still starts.
    Version stored;
    SaveRead read =
        ReadSave(FilePath(), stored, [](const std::string& text, Version& v) { return engine::ReadRecord(text, v); });
    if (read != SaveRead::Loaded) {
        SaveData(currentVersion);
        return;
    }
    lastVersion = stored;
    CheckData();
}

void VersionControl::SaveData(const Version& version) {
    ClearData();
    WriteToFile(FilePath(), engine::WriteRecord(version));
    ShowLoader();
}

void VersionControl::LoadData() {
    std::string text = ReadFromFile(FilePath());
    Version stored;
    // Parsing goes into a local, so a failed read leaves lastVersion as it was.
    if (!text.empty() && engine::ReadRecord(text, stored)) lastVersion = stored;
    CheckData();
}

void VersionControl::CheckData() {
    if (currentVersion.versionNumber != lastVersion.versionNumber) {
        // The steps run before the new number is written: if the run ends between the two, the old
        // number is still stored and the next check takes the steps again.
        ClearData();
        WriteToFile(FilePath(), engine::WriteRecord(currentVersion));
    }
    ShowLoader();
}

void VersionControl::ClearData() {
    if (currentVersion.clearAllSettings) engine::StoredSettings::Shared().DeleteAll();
    if (currentVersion.clearShopSystemData) DataManager::marks().clearShopSystemData = true;
    if (currentVersion.updateShopSystemData) DataManager::marks().updateShopSystemData = true;
    if (currentVersion.clearUnlockedSystemData) DataManager::marks().clearUnlockedSystemData = true;
    if (currentVersion.updateUnlockedSystemData) DataManager::marks().updateUnlockedSystemData = true;
}

void VersionControl::WriteToFile(const std::string& path, const std::string& json) { WriteSaveText(path, json); }

std::string VersionControl::ReadFromFile(const std::string& path) {
    std::string text;
    return ReadSaveText(path, text) == SaveRead::Loaded ? text : std::string();
}

void VersionControl::ShowLoader() {
    if (mainController) mainController->SetActive(true);
}

}  // namespace game
