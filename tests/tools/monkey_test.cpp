#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Soak {
    int seed;
    const char* size;
};

class Monkey : public testing::TestWithParam<Soak> {};

// Random clicks from program start, in the build under test (the sanitized
// build runs the same cases): no crash, no sanitizer report, no area going
// back from Grey to Pink, no solved flag lost, the pointer in its range.
TEST_P(Monkey, ThousandsOfRandomClicksRunClean) {
    const Soak& s = GetParam();
    std::string command = std::string(METAR_TOOLS_DIR) + "/metar-monkey --seed " + std::to_string(s.seed) +
                          " --clicks 3000 --size " + s.size + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("3000 clicks"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Soak, Monkey,
                         testing::Values(Soak{1, "640x480"}, Soak{2, "640x480"}, Soak{3, "640x350"},
                                         Soak{4, "720x348"}, Soak{5, "640x200"}, Soak{6, "1024x768"},
                                         Soak{7, "320x200"}),
                         [](const testing::TestParamInfo<Soak>& info) {
                             std::string name = std::string("seed") + std::to_string(info.param.seed) + "_" + info.param.size;
                             for (char& c : name)
                                 if (c == 'x') c = '_';
                             return name;
                         });

}  // namespace
