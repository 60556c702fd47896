// metar-tour [--size WxH] [--out DIR]
// Walks every screen and pop-up of the course headless and writes one PNG per
// screen, in course order, with an index.html contact sheet.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "support/tour.h"

int main(int argc, char** argv) {
    int width = 640, height = 480;
    std::string out = "tour";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 64;
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: metar-tour [--size WxH] [--out DIR]\n";
            return 64;
        }
    }
    try {
        Tour tour(out, width, height);
        tourOpening(tour);
        tourQuit(tour);
        tourDiscovering(tour);
        tourSymbolicForm(tour);
        tourLessonsA(tour);
        tourLessonsB(tour);
        tourVisibility(tour);
        tourWeather(tour);
        tourClouds(tour);
        tourDetailedStudyDone(tour);
        tourIntro(tour);
        tourVisibilityExercise(tour);
        tourCloudsExercise(tour);
        tourMistake(tour);
        int n = tour.finish();
        std::cout << n << " screens written to " << out << "/index.html\n";
    } catch (const std::exception& e) {
        std::cerr << "metar-tour: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
