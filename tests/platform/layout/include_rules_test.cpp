// The include rules of the source tree, read from the #include lines: the
// engine never reaches into the game, and a module's private headers (its
// detail/ folder) are included by that module's own files and its tests only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;    // relative to the project, e.g. "platform/render/mesh.cpp"
    std::string target;  // as written, e.g. "platform/render/detail/gl.h"
};

std::vector<Include> ProjectIncludes(const fs::path& root) {
    std::vector<Include> out;
    for (const char* top : {"platform", "game", "tests", "bench", "fuzz"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            while (std::getline(in, line)) {
                const std::string prefix = "#include \"";
                if (line.rfind(prefix, 0) != 0) continue;
                const size_t end = line.find('"', prefix.size());
                if (end != std::string::npos) out.push_back({file, line.substr(prefix.size(), end - prefix.size())});
            }
        }
    }
    return out;
}

// "platform/render/detail/gl.h" -> "platform/render/"; empty when the path has no detail/ part.
std::string ModuleOfDetail(const std::string& path) {
    const size_t at = path.find("/detail/");
    return path.rfind("platform/", 0) == 0 && at != std::string::npos ? path.substr(0, at + 1) : "";
}

class IncludeRules : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("ALTAR_SOURCE_DIR");
        ASSERT_NE(dir, nullptr) << "ALTAR_SOURCE_DIR names the project's folder";
        includes = ProjectIncludes(dir);
        ASSERT_FALSE(includes.empty());
    }
    std::vector<Include> includes;
};

TEST_F(IncludeRules, TheEngineNeverIncludesTheGame) {
    for (const Include& i : includes)
        if (i.file.rfind("platform/", 0) == 0)
            EXPECT_NE(i.target.rfind("game/", 0), 0u) << i.file << " includes " << i.target;
}

TEST_F(IncludeRules, PrivateHeadersStayInTheirModule) {
    int seen = 0;
    for (const Include& i : includes) {
        const std::string module = ModuleOfDetail(i.target);
        if (module.empty()) continue;
        ++seen;
        const std::string tests = "tests/" + module;
        EXPECT_TRUE(i.file.rfind(module, 0) == 0 || i.file.rfind(tests, 0) == 0)
            << i.file << " includes " << i.target << ", private to " << module;
    }
    EXPECT_GT(seen, 0) << "the modules' own files include their detail/ headers";
}

}  // namespace
