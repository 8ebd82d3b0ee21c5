// assetgen SOURCE_DIR OUTPUT_DIR RESOURCE_DIR
// Makes every output listed in SOURCE_DIR/assets.txt. Stops with a message naming the source file and
// line of the first fault; outputs of failed sources are removed so the next build tries again.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Script.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetgen SOURCE_DIR OUTPUT_DIR RESOURCE_DIR\n");
        return 2;
    }
    std::string sourceDir = argv[1], outputDir = argv[2], resourceDir = argv[3];
    std::vector<assetgen::ManifestEntry> entries;
    try {
        entries = assetgen::ReadManifest(sourceDir + "/assets.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printing;
    auto work = [&] {
        for (size_t i; (i = next++) < entries.size();) {
            const auto& e = entries[i];
            std::string out = (e.resource ? resourceDir : outputDir) + "/" + e.output;
            try {
                assetgen::Generate(sourceDir + "/" + e.source, out);
            } catch (const std::exception& ex) {
                std::error_code ignored;
                std::filesystem::remove(out, ignored);
                std::lock_guard<std::mutex> lock(printing);
                std::fprintf(stderr, "assetgen: %s: %s\n", e.output.c_str(), ex.what());
                ++failures;
            }
        }
    };
    unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(entries.size())));
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < n; ++k) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    assetgen::ReleaseFonts();
    return failures ? 1 : 0;
}
