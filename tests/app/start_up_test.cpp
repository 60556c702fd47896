// The start-up sets every run-long record, so a course started after another
// in the same process starts as the first one did: nothing the first leaves
// behind (areas visited, questions solved, screens seen for the first time,
// a pop-up still open, a click just made) reaches the next.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "support/scenario.h"
#include "support/walk.h"
#include "ui/panel.h"

namespace {

// What the student sees at a wait, and what the course holds for them then.
std::string stateAt(const Course& c) {
    const auto& pixels = platform::screen.pixels;
    const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    std::ostringstream s;
    s << '"' << c.title() << "\" \"" << c.status() << "\" at " << std::fixed << std::setprecision(1) << c.now()
      << " ms, " << c.tones().size() << " tones, " << openPanelCount() << " panels open, screen "
      << std::hash<std::string_view>{}(bytes) << ",";
    for (const VisibleArea& a : c.areas())
        s << " [" << a.caption << " " << static_cast<int>(a.state) << " " << a.x1 << "," << a.y1 << "]";
    return s.str();
}

// The state at every wait of the whole-course walk, up to the completed main menu.
std::vector<std::string> walkedStates(Course& c) {
    std::vector<std::string> states;
    WalkLog log;
    log.onWait = [&](const std::string&) { states.push_back(stateAt(c)); };
    walkToCompletedMainMenu(c, &log);
    return states;
}

TEST(StartUp, ACourseAfterAnotherInTheSameProcessStartsAsTheFirstDid) {
    std::vector<std::string> first;
    {
        Course c;
        first = walkedStates(c);
        c.clickCaption("QUIT");  // and left with the dialog open
        ASSERT_EQ(openPanelCount(), 1);
    }
    Course c;
    const std::vector<std::string> second = walkedStates(c);
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        ASSERT_EQ(second[i], first[i]) << "at wait " << i + 1;
    EXPECT_EQ(second.size(), first.size());
}

}  // namespace
