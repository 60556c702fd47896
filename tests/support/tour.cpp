/*
 * Takes numbered pictures of the course's screens and lists them in an HTML contact sheet. Screens
 * at a wait are shot on request; those held by a long pause are shot from the course's onSleep
 * callback, named from pauseNames_ or else by the title. Call finish() after the last shot, since
 * it lists only the files written so far.
 */
#include "support/tour.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ui/frame.h"

// Each run of other characters becomes one dash, with none at either end: "Detailed study :
// Clouds" gives "detailed-study-clouds".
std::string slug(const std::string& text) {
    std::string s;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            s += static_cast<char>(std::tolower(c));
        } else if (!s.empty() && s.back() != '-') {
            s += '-';
        }
    }
    while (!s.empty() && s.back() == '-') s.pop_back();
    return s.empty() ? "screen" : s;
}

Tour::Tour(const std::string& outDir, int width, int height, std::function<void(const std::string&)> onScreen)
    : outDir_(outDir), onScreen_(std::move(onScreen)), pauseNames_{"credits", "title-page"} {
    std::filesystem::create_directories(outDir_);
    CourseOptions options;
    options.width = width;
    options.height = height;
    // Screens that exist only during a pause of a second or more.
    options.onSleep = [this](int ms) {
        if (ms < 1000) return;
        // Shot first, so that lastShot() names this very screen.
        pauseShot(ms);
        if (onScreen_) onScreen_("pause shot " + lastShot());
    };
    if (onScreen_) options.onWait = [this] { onScreen_("wait after " + lastShot()); };
    // The constructor runs the course to its first wait, so pauses are shot before course_ is set;
    // the directory and the callbacks must be ready by now.
    course_ = new Course(options);
    owned_.push_back(course_);
}

Tour::~Tour() {
    for (Course* c : owned_) delete c;
}

void Tour::shot(const std::string& name) {
    char prefix[16];
    // The number goes up even when writing fails, which leaves a gap in the names.
    std::snprintf(prefix, sizeof prefix, "%03d-", ++counter_);
    std::string file = prefix + slug(name) + ".png";
    if (platform::writePng(platform::screen, outDir_ + "/" + file)) files_.push_back(file);
}

// Replaces names not yet used, so leftovers do not slip onto later pauses.
void Tour::namePauses(std::vector<std::string> names) { pauseNames_ = std::move(names); }

void Tour::pauseShot(int) {
    if (!pauseNames_.empty()) {
        shot(pauseNames_.front());
        pauseNames_.erase(pauseNames_.begin());
        return;
    }
    shot(currentTitle() + " held");
}

void Tour::clickAndShot(const std::string& caption, const std::string& name, int n) {
    // Pauses during the click are shot before this one, so their names must be set beforehand.
    course_->clickCaption(caption, n);
    shot(name);
}

int Tour::finish() {
    std::ofstream html(outDir_ + "/index.html");
    html << "<!doctype html><meta charset=\"utf-8\"><title>METAR course tour</title>\n"
            "<style>body{background:#222;color:#eee;font-family:sans-serif}"
            "figure{display:inline-block;margin:6px;text-align:center}"
            "img{width:320px;image-rendering:pixelated;border:1px solid #555}"
            "figcaption{font-size:12px}</style>\n<h1>METAR course tour</h1>\n";
    for (const auto& f : files_)
        html << "<figure><a href=\"" << f << "\"><img src=\"" << f << "\" loading=\"lazy\"></a><figcaption>" << f
             << "</figcaption></figure>\n";
    return static_cast<int>(files_.size());
}

void tourWholeCourse(Tour& tour) {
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
    tourOthers(tour);
    tourToday(tour);
}
