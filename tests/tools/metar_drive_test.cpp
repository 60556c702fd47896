#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct DriveResult {
    int code;
    std::string out;
};

// Runs metar-drive with a script on standard input.
DriveResult drive(const std::string& script, const std::string& args = "") {
    // Tests run in parallel processes: each script gets its own file.
    static int runs = 0;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + "/drive-" + test->name() + "-" + std::to_string(++runs) + ".txt";
    std::ofstream(path) << script;
    std::string command = std::string(METAR_TOOLS_DIR) + "/metar-drive " + args + " < " + path + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(MetarDrive, FromStartToTheMainMenuAndOutThroughQuit) {
    DriveResult r = drive(
        "# opening screens\n"
        "click \"NEXT\"\n"
        "expect-title \"NUBILEX : Foreword\"\n"
        "click \"NEXT\"\n"
        "expect-status \"Click NEXT.\"\n"
        "click \"NEXT\"\n"
        "expect-title \"METAR : Main Menu\"\n"
        "pixel 300 80\n"
        "click \"QUIT\"\n"
        "click \" yes \"\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // The fields scripts read come first; more follow.
    EXPECT_NE(r.out.find("wait 1 title=\"NUBILEX : Instructions\" status=\"click the PINK AREA!\" "), std::string::npos);
    EXPECT_NE(r.out.find("wait 4 title=\"METAR : Main Menu\" status=\"Click your choice.\" "), std::string::npos);
    EXPECT_NE(r.out.find("pixel 300 80 = 13\n"), std::string::npos) << r.out;  // a Pink menu entry
    EXPECT_NE(r.out.find("exit 0\n"), std::string::npos);
}

TEST(MetarDrive, ExitCodesForTheScriptsOwnEnds) {
    struct Case {
        const char* script;
        const char* args;
        int code;
    } cases[] = {
        {"click \"NEXT\"\n", "", 3},                   // script ends while the course waits
        {"expect-title \"Somewhere else\"\n", "", 4},  // an expect fails
        {"click \"NO SUCH AREA\"\n", "", 5},
        {"", "--no-mouse", 2},
    };
    for (const auto& c : cases) {
        DriveResult r = drive(c.script, c.args);
        EXPECT_EQ(r.code, c.code) << c.script << r.out;
        EXPECT_NE(r.out.find("exit " + std::to_string(c.code)), std::string::npos) << r.out;
    }
}

TEST(MetarDrive, ClicksOutsideTheConfinementLandWhereThePointerIsKept) {
    // The quit dialog confines the pointer; a click far below lands on its
    // bottom edge, which is no answer, so the dialog stays.
    DriveResult r = drive(
        "click \"NEXT\"\nclick \"NEXT\"\nclick \"NEXT\"\nclick \"QUIT\"\nclick 320 470\n"
        "expect-title \"METAR : Main Menu\"\nclick \"no\"\nclick 320 470\nclick \"QUIT\"\nclick \"yes\"\n",
        "--shots " + testing::TempDir());
    EXPECT_EQ(r.code, 0) << r.out;
}

bool isPng(const std::string& path) {
    std::ifstream png(path, std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    return std::string(sig + 1, 3) == "PNG";
}

TEST(MetarDrive, OtherScreenSizesAndShots) {
    std::string dir = testing::TempDir() + "/drive-shots";
    std::system(("mkdir -p " + dir).c_str());
    DriveResult r = drive("shot instructions\nclick \"QUIT\"\nclick \"yes\"\n", "--size 800x600 --shots " + dir);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(isPng(dir + "/instructions.png"));
}

TEST(MetarDrive, ShotsMakeTheirFolderAndAShotNotWrittenEndsTheRun) {
    const std::string base = testing::TempDir() + "/drive-shots-" + std::to_string(getpid());
    std::system(("rm -rf " + base).c_str());
    const std::string quit = "click \"QUIT\"\nclick \"yes\"\n";
    // A folder that is missing, two levels deep, is made.
    DriveResult made = drive("shot first\n" + quit, "--shots " + base + "/new/deeper");
    EXPECT_EQ(made.code, 0) << made.out;
    EXPECT_TRUE(isPng(base + "/new/deeper/first.png"));
    // A folder that cannot be made (a file stands in its way): the run ends
    // there, with its own code, and the rest of the script is not followed.
    std::ofstream(base + "/file") << "not a folder";
    DriveResult refused = drive("shot first\n" + quit, "--shots " + base + "/file/inside");
    EXPECT_EQ(refused.code, 6) << refused.out;
    EXPECT_NE(refused.out.find("cannot write " + base + "/file/inside/first.png"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("exit 6\n"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("wait 2 "), std::string::npos) << refused.out;
}

TEST(MetarDrive, EachWaitAlsoTellsTheTonesSinceThePreviousOneAndThePointer) {
    // The quit dialog sounds 220 Hz and confines the pointer to itself; " no "
    // releases it, silently. The QUIT click at (192, 468) is kept inside the
    // dialog, whose bottom edge is at y 297 on the reference screen; " no "
    // is clicked at its centre.
    DriveResult r = drive("click \"NEXT\"\nclick \"NEXT\"\nclick \"NEXT\"\nclick \"QUIT\"\nclick \"no\"\n"
                          "click \"QUIT\"\nclick \"yes\"\n");
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string lines[] = {
        "wait 1 title=\"NUBILEX : Instructions\" status=\"click the PINK AREA!\" tones=\"\" pointer=0,0 "
        "range=0,0-639,479\n",
        "wait 5 title=\"METAR : Main Menu\" status=\"Click your choice.\" tones=\"220 Hz 200 ms\" pointer=192,297 "
        "range=128,215-512,297\n",
        "wait 6 title=\"METAR : Main Menu\" status=\"Click your choice.\" tones=\"\" pointer=416,266 "
        "range=0,0-640,480\n",
    };
    for (const std::string& line : lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

}  // namespace

namespace {

// Keys alone from the instructions to the quit dialog and out: Tab to an
// area, Enter or Space on it, Escape for the dialog's " no ", and a key that
// means nothing leaves the course where it is.
TEST(MetarDrive, KeysAloneFromTheInstructionsToTheMainMenuAndTheQuitDialog) {
    DriveResult r = drive(
        "key tab\n"    // the ring on the first area, the pink one
        "key enter\n"  // "Easy, isn't it?"
        "key space\n"  // the focus stayed on it, grey now
        "expect-status \"Click NEXT.\"\n"
        "key tab\n"    // QUIT
        "key shift-tab\n"
        "key right\n"
        "key down\n"   // NEXT, the last
        "key enter\n"
        "expect-title \"NUBILEX : Foreword\"\n"
        "key f\n"      // means nothing; the focus is on NEXT as it was
        "key enter\n"
        "key up\n"
        "key right\n"
        "key enter\n"
        "expect-title \"METAR : Main Menu\"\n"
        "key left\n"   // round to METAR TODAY, the last of the order
        "key left\n"   // QUIT, before it
        "key enter\n"
        "key escape\n" // " no "
        "expect-title \"METAR : Main Menu\"\n"
        "key enter\n"  // QUIT again, where the focus went back to
        "click \" yes \"\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // The quit dialog opened twice, by Enter on QUIT each time.
    std::size_t dialogs = 0;
    for (auto at = r.out.find("220 Hz"); at != std::string::npos; at = r.out.find("220 Hz", at + 1)) ++dialogs;
    EXPECT_EQ(dialogs, 2u) << r.out;
}

TEST(MetarDrive, UntimedTheTitlePageWaitsForAKey) {
    DriveResult r = drive("key x\nexpect-title \"\"\nkey x\nexpect-title \"NUBILEX : Instructions\"\n", "--untimed");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("wait 3 title=\"NUBILEX : Instructions\""), std::string::npos) << r.out;
}

}  // namespace
