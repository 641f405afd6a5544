// Every service starts from scratch, with a data folder of its own and the
// real-time clock at a known value.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"

namespace engine::sdk_testing {

// A headless run's options with its own data folder.
inline SdkOptions Headless(const std::string& folder, AdMode ads = AdMode::Fill,
                           std::optional<std::string> remoteConfigFile = std::nullopt) {
    SdkOptions options;
    options.ads = ads;
    options.dataFolder = folder;
    options.remoteConfigFile = std::move(remoteConfigFile);
    return options;
}

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/altar-sdk-XXXXXX";
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        ASSERT_FALSE(folder.empty());
        DataFolder::Set(folder);
        SdkServices::ResetAll();
        StoredSettings::OpenShared(folder + "/" + StoredSettings::kFileName);
        Time::Reset();
        Debug::Clear();
    }
    void TearDown() override {
        SdkServices::ResetAll();
        StoredSettings::OpenShared(":memory:");
        DataFolder::Set(".");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Moves the real-time clock on by one frame of `seconds`.
    static void Advance(double seconds) { Time::BeginFrame(seconds); }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }
    std::string folder;
};

}  // namespace engine::sdk_testing
