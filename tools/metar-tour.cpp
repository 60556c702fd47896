// metar-tour [--size WxH] [--out DIR] [--walk | --check]
// Walks every screen and pop-up of the course headless and writes one PNG per
// screen, in course order, with an index.html contact sheet. With --walk it
// shoots the whole-course walk instead of the chapters: one PNG at every wait,
// numbered as metar-walk --check counts the waits. With --check the layout
// checker also looks at every screen the tour waits on or a pause holds, and
// one line per finding is printed:
//   WxH "title" kind: what and where (wait after NNN-name.png)
// Exit code 2 when there is any, 1 when the tour could not go on, 64 on bad
// arguments.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/layout_check.h"
#include "support/tour.h"
#include "support/walk.h"

namespace {

// The whole-course walk, one PNG per wait, named by its number and title.
int shootWalk(const std::string& out, int width, int height) {
    std::filesystem::create_directories(out);
    std::vector<std::string> files;
    WalkLog log;
    log.onWait = [&](const std::string& title) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%03d-", log.waits);
        const std::string file = prefix + slug(title) + ".png";
        if (platform::writePng(platform::screen, out + "/" + file)) files.push_back(file);
    };
    CourseOptions options;
    options.width = width;
    options.height = height;
    Course c(options);
    walkWholeCourse(c, &log);
    std::ofstream html(out + "/index.html");
    html << "<!doctype html><meta charset=\"utf-8\"><title>METAR course walk</title>\n"
            "<style>body{background:#222;color:#eee;font-family:sans-serif}"
            "figure{display:inline-block;margin:6px;text-align:center}"
            "img{width:320px;image-rendering:pixelated;border:1px solid #555}"
            "figcaption{font-size:12px}</style>\n<h1>METAR course walk</h1>\n";
    for (const auto& f : files)
        html << "<figure><a href=\"" << f << "\"><img src=\"" << f << "\" loading=\"lazy\"></a><figcaption>" << f
             << "</figcaption></figure>\n";
    for (const std::string& p : log.offScreen) std::cerr << "metar-tour: off screen: " << p << "\n";
    return static_cast<int>(files.size());
}

}  // namespace

int main(int argc, char** argv) {
    int width = 640, height = 480;
    std::string out = "tour";
    bool walk = false, check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 64;
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--walk") {
            walk = true;
        } else if (a == "--check") {
            check = true;
        } else {
            std::cerr << "usage: metar-tour [--size WxH] [--out DIR] [--walk | --check]\n";
            return 64;
        }
    }
    if (walk && check) {
        std::cerr << "metar-tour: --check checks the chapters; metar-walk --check checks the walk\n";
        return 64;
    }
    try {
        if (walk) {
            const int n = shootWalk(out, width, height);
            std::cout << n << " screens of the walk written to " << out << "/index.html\n";
            return 0;
        }
        if (check) {
            std::string stopped;
            const std::vector<LayoutFinding> findings = checkTourLayout(width, height, out, &stopped);
            for (const LayoutFinding& f : findings) std::cout << describe(f, width, height) << "\n";
            std::cout << "metar-tour: " << findings.size() << " layout findings\n";
            if (!stopped.empty()) {
                std::cerr << "metar-tour: " << stopped << "\n";
                return 1;
            }
            return findings.empty() ? 0 : 2;
        }
        Tour tour(out, width, height);
        tourWholeCourse(tour);
        int n = tour.finish();
        std::cout << n << " screens written to " << out << "/index.html\n";
    } catch (const std::exception& e) {
        std::cerr << "metar-tour: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
