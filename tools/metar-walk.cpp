// metar-walk [--size WxH] [--notes] [--check] [--script FILE]
// Walks the whole course headless, from program start through every section
// and question to the completed main menu, then the METAR today section, to
// QUIT, and exits with the course's own exit code (0 after
// " yes "). With --notes it lists what the walk noticed about the layout.
// With --check the layout checker looks at every screen the walk waits on
// or a pause holds, and prints one line per finding:
//   WxH "title" kind: what and where (first seen at wait N)
// and the exit code is 2 when there is any. With --script it writes the
// walk's clicks as a metar-drive script, which replays it anywhere the course
// meets the same random draws (the browser tests play it in the web edition).
// With --answers it writes every answer the walk gives, one a line:
//   question-id TAB correct|incorrect TAB helped|unhelped TAB scored|unscored
// Exit code 1 when the walk could not go on (printed), 64 on bad arguments.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "course/progress.h"
#include "support/layout_check.h"
#include "support/scenario.h"
#include "support/walk.h"

int main(int argc, char** argv) {
    int width = 640, height = 480;
    bool notes = false, check = false;
    std::string scriptPath, answersPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return 64;
        } else if (a == "--notes") {
            notes = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--script" && i + 1 < argc) {
            scriptPath = argv[++i];
        } else if (a == "--answers" && i + 1 < argc) {
            answersPath = argv[++i];
        } else {
            std::cerr << "usage: metar-walk [--size WxH] [--notes] [--check] [--script FILE] [--answers FILE]\n";
            return 64;
        }
    }
    WalkLog log;
    std::ofstream script;
    if (!scriptPath.empty()) {
        script.open(scriptPath);
        if (!script) {
            std::cerr << "metar-walk: cannot write " << scriptPath << "\n";
            return 1;
        }
        script << "# The whole-course walk at " << width << "x" << height << "\n";
        log.onClick = [&script](int x, int y, bool here) {
            if (here)
                script << "click-here\n";
            else
                script << "click " << x << " " << y << "\n";
        };
    }
    // Every answer, as a learning platform is told it.
    struct Answers : CourseObserver {
        std::ofstream out;
        void waiting(const std::string&, const CourseProgress&) override {}
        void ended() override {}
        void answered(const RecordedAnswer& a) override {
            out << a.question << '\t' << (a.right ? "correct" : "incorrect") << '\t'
                << (a.helped ? "helped" : "unhelped") << '\t' << (a.scored ? "scored" : "unscored") << '\n';
        }
    } answers;
    if (!answersPath.empty()) {
        answers.out.open(answersPath);
        if (!answers.out) {
            std::cerr << "metar-walk: cannot write " << answersPath << "\n";
            return 1;
        }
        observeCourse(&answers);
    }
    std::vector<LayoutFinding> findings;
    int code = 1;
    try {
        if (check) {
            std::string stopped;
            findings = checkWalkLayout(width, height, &log, &stopped);
            if (!stopped.empty()) std::cerr << "metar-walk: " << stopped << "\n";
            code = !stopped.empty() ? 1 : findings.empty() ? 0 : 2;
        } else {
            CourseOptions options;
            options.width = width;
            options.height = height;
            Course c(options);
            walkToCompletedMainMenu(c, &log);
            if (script) script << "# The main menu with every section done\n";
            walkMetarToday(c, &log);
            if (script) script << "# Back from METAR today\n";
            quitFromMainMenu(c, &log);
            code = c.exitCode().value_or(1);
        }
    } catch (const std::exception& e) {
        std::cerr << "metar-walk: " << e.what() << "\n";
        code = 1;
    }
    observeCourse(nullptr);
    for (const std::string& p : log.offScreen) std::cout << "off screen: " << p << "\n";
    if (notes)
        for (const std::string& n : log.notes) std::cout << "note: " << n << "\n";
    for (const LayoutFinding& f : findings) std::cout << describe(f, width, height) << "\n";
    if (check) std::cout << "metar-walk: " << findings.size() << " layout findings\n";
    std::cout << "metar-walk: " << width << "x" << height << ", " << log.waits << " waits, exit " << code << "\n";
    return code;
}
