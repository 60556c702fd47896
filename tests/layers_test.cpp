// The folders of src/ are layers, and a file may include only headers of its
// own layer or of the layers below it. The build links each layer only to
// the one below; this reads the #include lines, which the link cannot see.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// From the bottom up, as docs/how-the-course-is-built.md gives them.
constexpr const char* layers[] = {"platform", "ui", "symbolic", "lessons", "exercises", "today", "course", "app"};

int rankOf(const std::string& folder) {
    const auto* it = std::find(std::begin(layers), std::end(layers), folder);
    return it == std::end(layers) ? -1 : static_cast<int>(it - std::begin(layers));
}

// Every include of a header of a higher layer, and every file in a folder
// that is no layer, as "file:line what".
std::vector<std::string> layerFaults(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")");
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        const int rank = rankOf(folder);
        if (rank < 0) {
            faults.push_back(relative.string() + " is in no layer");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const int included = rankOf(m[1]);
            if (included > rank)
                faults.push_back(relative.string() + ":" + std::to_string(number) + " includes " + m[1].str() +
                                 "/, a layer above " + folder + "/");
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

}  // namespace

TEST(Layers, NoIncludeOfSrcPointsToAHigherLayer) {
    const fs::path src = fs::path(METAR_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src / "lessons"));
    const std::vector<std::string> faults = layerFaults(src);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Layers, AnUpwardIncludeOrAFolderOutsideTheLayersIsFound) {
    struct Case {
        const char* file;
        const char* line;
        bool fault;
    };
    const Case cases[] = {
        {"lessons/a.cpp", "#include \"course/detailed_study.h\"", true},
        {"lessons/b.cpp", "  #  include \"exercises/exercises_menu.h\"  // for the menu", true},
        {"platform/sdl/c.cpp", "#include \"ui/frame.h\"", true},
        {"ui/d.h", "#include \"symbolic/formula.h\"", true},
        {"extra/e.cpp", "#include \"ui/frame.h\"", true},
        {"exercises/f.cpp", "#include \"lessons/clouds.h\"", false},
        {"course/g.cpp", "#include \"course/detailed_study.h\"", false},
        {"platform/web/h.cpp", "#include \"platform/graphics.h\"", false},
        {"app/i.cpp", "#include <vector>", false},
        {"ui/j.cpp", "// #include \"app/course.h\" is what this file must not do", false},
    };
    const fs::path root = fs::temp_directory_path() / ("metar-layers-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(root);
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << "// a file\n" << c.line << "\n";
        const std::vector<std::string> faults = layerFaults(root);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << joined(faults);
        if (c.fault && !faults.empty()) {
            EXPECT_EQ(faults[0].rfind(c.file, 0), 0u) << faults[0];
        }
    }
    fs::remove_all(root);
}
