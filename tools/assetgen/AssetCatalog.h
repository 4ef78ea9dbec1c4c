#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Every file the generator writes, by its path relative to the run folder,
// with the code that produces it.
struct Asset {
    std::string path;
    std::function<void(const std::filesystem::path& file)> produce;
    bool slow = false; // music: scheduled first so the workers finish together
};

class AssetCatalog {
public:
    static std::vector<Asset> all();
};
