#include "ui/screen_words.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/state_saver.h"
#include "ui/display.h"
#include "ui/focus.h"
#include "ui/frame.h"

using namespace platform;

namespace {

// How far into the log of drawn texts the last call read, and the text it
// began with: a log that is shorter, or begins otherwise, was cleared.
std::size_t told = 0;
DrawnText firstTold;

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool sameText(const DrawnText& a, const DrawnText& b) { return a.text == b.text && a.x == b.x && a.y == b.y; }

// How far a text reaches to the right of where it was drawn from, in its own font.
int widthOf(const DrawnText& t) {
    const DrawingStateSaver saved;
    if (t.charSize > 0) settextstyle(t.font, HorizDir, t.charSize);
    return textwidth(t.text);
}

// Pieces of one line, left to right; a piece that does not start where the
// one before it ends is a word apart.
std::string joined(std::vector<DrawnText>& pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    std::string line;
    int end = 0;
    for (const DrawnText& p : pieces) {
        const bool apart = p.x > end + metrics.unit || p.x < end - metrics.unit;
        if (!line.empty() && apart && line.back() != ' ' && !p.text.empty() && p.text.front() != ' ') line += ' ';
        line += p.text;
        end = p.x + widthOf(p);
    }
    std::string single;
    for (char c : trim(line))
        if (c != ' ' || single.empty() || single.back() != ' ') single += c;
    return single;
}

}  // namespace

std::string areaName(const std::string& caption, int state) {
    const std::string name = trim(caption);
    if (!name.empty()) return name;
    return state == Pink ? "pink area" : "grey area";
}

ScreenWords screenWords(bool reading) {
    const FocusRingLifted lifted;  // what the course drew, not the ring
    const ScreenMetrics& m = metrics;
    ScreenWords words;
    words.title = trim(currentTitle());
    words.status = trim(currentStatus());
    words.reading = reading;

    const std::vector<DrawnText>& log = drawnTexts();
    if (told > log.size() || (told > 0 && !sameText(log.front(), firstTold))) told = 0;
    words.newScreen = told == 0;
    // The frame's own texts are the title, the prompt and the buttons, which
    // are told apart.
    const bool titleBar = std::any_of(log.begin(), log.end(), [&](const DrawnText& t) {
        return t.text == currentTitle() && t.x == m.centreX && t.y == m.titleHeight / 2;
    });
    const std::vector<VisibleArea> areas = visibleAreas();
    std::vector<DrawnText> fresh;
    for (std::size_t i = told; i < log.size(); ++i) {
        const DrawnText& t = log[i];
        if (trim(t.text).empty()) continue;
        if (titleBar && t.y <= m.titleHeight) continue;
        if (t.text.rfind("* *  ", 0) == 0 && t.y > m.statusTop && t.y < m.navTop) continue;
        const bool caption = std::any_of(areas.begin(), areas.end(), [&](const VisibleArea& a) {
            return a.caption == t.text && a.rect().contains(t.x, t.y);
        });
        if (!caption) fresh.push_back(t);
    }
    if (!log.empty()) firstTold = log.front();
    told = log.size();

    // Reading order: rows from the top, pieces within half a line of a row's
    // first one on that row.
    std::stable_sort(fresh.begin(), fresh.end(), [](const DrawnText& a, const DrawnText& b) { return a.y < b.y; });
    for (std::size_t first = 0; first < fresh.size();) {
        std::size_t end = first + 1;
        while (end < fresh.size() && fresh[end].y - fresh[first].y <= m.lineHeight / 2) ++end;
        std::vector<DrawnText> row(fresh.begin() + static_cast<std::ptrdiff_t>(first),
                                   fresh.begin() + static_cast<std::ptrdiff_t>(end));
        const std::string line = joined(row);
        if (!line.empty()) words.lines.push_back(line);
        first = end;
    }

    if (!reading)
        for (const FocusItem& item : focusOrder()) {
            words.buttons.push_back(areaName(item.caption, item.state));
            words.pink.push_back(item.state == Pink);
        }
    words.focus = reading ? -1 : focusIndex();
    return words;
}
