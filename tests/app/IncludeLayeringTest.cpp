// The layering of the sources, checked on the files themselves: the engine layer includes nothing of
// the game or of the executable, the game nothing of the executable, and no header reaches itself
// again through the headers it includes (two headers including each other compile or not depending
// on which one a source names first).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Source file (relative to src/, with '/') -> the files it includes by a quoted name, as written.
using IncludeGraph = std::map<std::string, std::vector<std::string>>;

IncludeGraph ReadSources(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    IncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".inl")) continue;
        std::vector<std::string>& includes = graph[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, match, include)) includes.push_back(match[1]);
        }
    }
    return graph;
}

std::string LayerOf(const std::string& file) { return file.substr(0, file.find('/')); }

// "file includes name" for every include that reaches above the file's own layer.
std::vector<std::string> LayerBreaks(const IncludeGraph& graph) {
    // What each layer may include besides itself.
    static const std::map<std::string, std::set<std::string>> kBelow = {
        {"engine", {}}, {"game", {"engine"}}, {"app", {"engine", "game"}}};
    std::vector<std::string> breaks;
    for (const auto& [file, includes] : graph) {
        const auto allowed = kBelow.find(LayerOf(file));
        if (allowed == kBelow.end()) continue;
        for (const std::string& name : includes) {
            const std::string layer = LayerOf(name);
            const bool known = kBelow.count(layer) > 0;
            if (known && layer != allowed->first && !allowed->second.count(layer)) breaks.push_back(file + " includes " + name);
        }
    }
    return breaks;
}

bool IsHeader(const std::string& file) { return file.ends_with(".h") || file.ends_with(".inl"); }

// Every cycle among the headers, each written "a.h -> b.h -> a.h" from its first header in name order.
std::vector<std::string> HeaderCycles(const IncludeGraph& graph) {
    enum class Mark { None, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::set<std::string> found;
    auto visit = [&](auto&& self, const std::string& header) -> void {
        marks[header] = Mark::OnPath;
        path.push_back(header);
        for (const std::string& name : graph.at(header)) {
            if (!IsHeader(name) || !graph.count(name)) continue;
            if (marks[name] == Mark::OnPath) {
                std::vector<std::string> cycle(std::find(path.begin(), path.end(), name), path.end());
                std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
                std::string text;
                for (const std::string& step : cycle) text += step + " -> ";
                found.insert(text + cycle.front());
            } else if (marks[name] == Mark::None) {
                self(self, name);
            }
        }
        path.pop_back();
        marks[header] = Mark::Done;
    };
    for (const auto& [file, includes] : graph) {
        if (IsHeader(file) && marks[file] == Mark::None) visit(visit, file);
    }
    return {found.begin(), found.end()};
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(IncludeLayeringTest, TheChecksFindABrokenLayerAndHeadersThatIncludeEachOther) {
    const IncludeGraph fixture = {
        {"engine/Render/Renderer.cpp", {"engine/Render/Renderer.h", "game/Art/ArtAtlas.h"}},
        {"engine/Render/Renderer.h", {"engine/Core/World.h"}},
        {"engine/Core/World.h", {"engine/Core/GameObject.h"}},
        {"engine/Core/GameObject.h", {"engine/Core/World.h"}},
        {"game/Art/ArtAtlas.h", {"engine/Render/TextureAtlas.h", "app/GameStart.h"}},
        {"game/Art/ArtAtlas.cpp", {"game/Art/ArtAtlas.h"}},
        {"app/GameStart.h", {"game/Art/ArtAtlas.h"}},
        // A source and its header may include each other's neighbours freely: only headers count.
        {"game/A.h", {}},
        {"game/A.cpp", {"game/B.h"}},
        {"game/B.h", {}},
        {"game/B.cpp", {"game/A.h"}},
    };
    EXPECT_EQ(LayerBreaks(fixture), (std::vector<std::string>{"engine/Render/Renderer.cpp includes game/Art/ArtAtlas.h",
                                                               "game/Art/ArtAtlas.h includes app/GameStart.h"}));
    EXPECT_EQ(HeaderCycles(fixture),
              (std::vector<std::string>{"app/GameStart.h -> game/Art/ArtAtlas.h -> app/GameStart.h",
                                        "engine/Core/GameObject.h -> engine/Core/World.h -> engine/Core/GameObject.h"}));
}

TEST(IncludeLayeringTest, TheEngineIncludesNoGameCodeAndNoHeadersIncludeEachOther) {
    const fs::path sources = fs::path(GRIMVALE_SOURCE_ASSETS).parent_path() / "src";
    const IncludeGraph graph = ReadSources(sources);
    ASSERT_GT(graph.count("engine/Core/World.h"), 0u) << "the sources are not at " << sources;
    EXPECT_TRUE(LayerBreaks(graph).empty()) << "includes above their layer:" << Lines(LayerBreaks(graph));
    EXPECT_TRUE(HeaderCycles(graph).empty()) << "headers that include each other:" << Lines(HeaderCycles(graph));
}

}  // namespace
