#include "today/topic_page.h"

#include <algorithm>

#include "platform/graphics.h"
#include "symbolic/formula.h"
#include "today/check_questions.h"
#include "today/encoder.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/pointer.h"
#include "ui/text.h"

using namespace platform;

namespace today {

namespace {

// The page's grid: rows of the text zone.
constexpr int rows = 24;
constexpr int headRow = 1, formulaRow = 2;
// Formula rows lie this many half rows apart: a formula is as tall as
// 4/55 of the zone, a little under two rows.
constexpr int formulaPitch = 5;
int row(int r) { return zoneY(r, rows); }

int leftColumn() { return metrics.margin; }
int rightColumn() { return metrics.centreX + metrics.margin / 2; }
int fullWidth() { return metrics.width - 2 * metrics.margin; }

bool isFormula(const std::string& entry) { return !entry.empty() && entry.back() == '='; }

// The formulas of a side in a row, White on Black as the symbolic form
// draws them, the joining words in the text defaults between them; a row
// that would leave the column goes on below. Returns the rows it took.
int drawFormulas(int left, int right, const Column& column) {
    const ScreenMetrics& m = metrics;
    const int height = 4 * m.zoneHeight / 55;
    int line = 0, x = left;
    for (const std::string& entry : column.formulas) {
        FormulaArea f{entry};
        if (isFormula(entry)) {
            // One blank before the letters, however many the table opens with.
            const std::size_t first = entry.find_first_not_of(' ');
            f.formula = " " + entry.substr(first == std::string::npos ? 0 : first);
        }
        textDefaults();
        const int w = isFormula(entry) ? formulaWidth(f) : textwidth(entry);
        if (x > left && x + w > right) {
            ++line;
            x = left;
        }
        f.x1 = x;
        f.x2 = x + w;
        f.y1 = zoneY(2 * formulaRow + line * formulaPitch, 2 * rows);
        f.y2 = f.y1 + height;
        if (isFormula(entry))
            drawFormula(f, Black, White, Black);
        else  // on the letters' middle line, as drawFormula sets it
            writeAt(x, f.y1 + m.sansHeight / 2 + formulaLetterDrop, White, entry);
        x = f.x2 + m.unit;
    }
    textDefaults();
    return column.formulas.empty() ? 0 : line + 1;
}

// Writes the lines from row r on, codes in LightGreen and the rest in
// colour; returns the row after the last.
int writeLines(int x, int r, int colour, const std::string& text, int width) {
    for (const std::vector<Run>& line : brokenLines(text, width)) {
        moveto(x, row(r++));
        for (const Run& run : line) write(run.code ? LightGreen : colour, run.text);
    }
    return r;
}

// A line of groups after its label; the groups marked are framed, clear of
// their letters.
void drawGroups(int y, const char* label, const std::vector<std::string>& groups, const std::vector<bool>& framed) {
    const ScreenMetrics& m = metrics;
    textDefaults();
    writeAt(m.margin, y, LightCyan, label);
    int x = m.margin + textwidth("today: ");
    const int space = textwidth(" ");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        writeAt(x, y, LightGreen, groups[i]);
        const int w = textwidth(groups[i]);
        if (framed[i]) {
            // The letters' ink ends a column short of their cells.
            setcolor(Yellow);
            rectangle(x - 2, y - m.lineHeight / 2 - 2, x + w, y + m.lineHeight / 2 + 1);
        }
        x += w + space;
    }
}

std::string joined(const std::vector<std::string>& groups) {
    std::string s;
    for (const std::string& g : groups) s += (s.empty() ? "" : " ") + g;
    return s;
}

// Groups of today's alone stand after their words on one line where both
// fit; a pair has the words above its two lines, which lie two rows apart so
// that the frames of one keep clear of the other. Returns the row after it.
int drawExample(int r, const Example& e) {
    const ScreenMetrics& m = metrics;
    const std::vector<std::string> now = e.now();
    const std::string words = e.words() + ":";
    if (e.then.empty() && textwidth(words + "  " + joined(now)) <= fullWidth()) {
        writeAt(m.margin, row(r), White, words + "  ");
        write(LightGreen, joined(now));
        return r + 1;
    }
    r = writeLines(m.margin, r, White, words, fullWidth());
    if (e.then.empty()) {
        drawGroups(row(r), "today:", now, std::vector<bool>(now.size()));
        return r + 1;
    }
    drawGroups(row(r), "1993 :", e.then, changedGroups(e.then, now));
    drawGroups(row(r + 2), "today:", now, changedGroups(now, e.then));
    return r + 3;
}

void drawPage(const TopicPage& page, const Navigation& nav, const char* prompt) {
    const ScreenMetrics& m = metrics;
    drawTitleBar(page.title);
    drawNavigationBar(nav);
    showStatus(prompt);
    textDefaults();
    writeAt(leftColumn(), row(headRow), LightCyan, page.heads[0]);
    if (!page.oneList) writeAt(rightColumn(), row(headRow), LightCyan, page.heads[1]);
    const int leftWidth = rightColumn() - m.margin - leftColumn(), rightWidth = m.width - m.margin - rightColumn();
    const int formulaLines = std::max(drawFormulas(leftColumn(), leftColumn() + leftWidth, page.then),
                                      drawFormulas(rightColumn(), rightColumn() + rightWidth, page.now));
    // The rules start on the first whole row below the formulas, or where
    // they would, when a side has none.
    const int ruleRow = formulaRow + (std::max(formulaLines, 1) * formulaPitch + 1) / 2;
    int r = std::max(writeLines(leftColumn(), ruleRow, White, page.then.rule, leftWidth),
                     writeLines(rightColumn(), ruleRow, page.oneList ? White : Yellow, page.now.rule, rightWidth));
    for (const Example& e : page.examples) r = drawExample(r + 1, e);
    writeLines(m.margin, r + 1, LightCyan, page.note, fullWidth());
    textDefaults();
}

}  // namespace

std::vector<std::vector<Run>> brokenLines(const std::string& text, int width) {
    std::vector<std::vector<Run>> lines;
    bool code = false;  // inside braces, from one word to the next
    std::size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        // The word as runs, and its width without the braces.
        std::vector<Run> word;
        for (std::size_t i = at; i < end; ++i) {
            const char c = text[i];
            if (c == '{' || c == '}') {
                code = c == '{';
                continue;
            }
            if (word.empty() || word.back().code != code) word.push_back({code, ""});
            word.back().text += c;
        }
        int wordWidth = 0;
        for (const Run& run : word) wordWidth += textwidth(run.text);
        int lineWidth = 0;
        if (!lines.empty())
            for (const Run& run : lines.back()) lineWidth += textwidth(run.text);
        const bool newLine = lines.empty() || (at > 0 && text[at - 1] == '\n') ||
                             lineWidth + textwidth(" ") + wordWidth > width;
        if (newLine) {
            lines.emplace_back();
        } else {
            lines.back().push_back({false, " "});
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        at = end + 1;
    }
    return lines;
}

std::string Example::words() const {
    std::string lines;
    for (const ObservationLine& l : describe(observation))
        if (std::find(labels.begin(), labels.end(), l.label) != labels.end())
            lines += (lines.empty() ? "" : "; ") + l.label + ": " + l.value;
    if (lead.empty()) return lines;
    return lines.empty() ? lead : lead + ". " + lines;
}

Report Example::report() const { return encode(observation); }

std::vector<std::string> Example::now() const {
    std::vector<std::string> shown;
    for (const Group& g : report().groups)
        if (kinds.empty() || std::find(kinds.begin(), kinds.end(), g.kind) != kinds.end()) shown.push_back(g.text);
    if (trend) {
        const std::vector<std::string> forecast = trendGroups(*trend);
        shown.insert(shown.end(), forecast.begin(), forecast.end());
    }
    return shown;
}

Example pair(std::string lead, const Observation& o, std::vector<std::string> labels, std::vector<std::string> then,
             std::vector<GroupKind> kinds) {
    return {.lead = std::move(lead), .observation = o, .labels = std::move(labels), .then = std::move(then),
            .kinds = std::move(kinds)};
}

Example todayOnly(std::string lead, const Observation& o, std::vector<GroupKind> kinds, std::vector<std::string> labels) {
    return {.lead = std::move(lead), .observation = o, .labels = std::move(labels), .kinds = std::move(kinds)};
}

TopicPage page(const PageWords& words, std::vector<std::string> thenForms, std::vector<std::string> nowForms,
               std::vector<Example> examples) {
    return {.title = words.title,
            .then = {std::move(thenForms), words.then},
            .now = {std::move(nowForms), words.now},
            .examples = std::move(examples),
            .note = words.note};
}

Observation exampleObservation() {
    return Observation{.day = checkDay,
                       .hour = 14,
                       .wind = {SpeedUnit::Knots, 240, 8},
                       .visibility = {false, 15000, 15000, Compass::N, 15000, Compass::N},
                       .clouds = {{3, 900, Cumulus}},
                       .temperature = 214,
                       .dewPoint = 176,
                       .qnh = 10150};
}

std::vector<bool> changedGroups(const std::vector<std::string>& line, const std::vector<std::string>& other) {
    std::vector<bool> changed;
    for (const std::string& g : line) changed.push_back(std::find(other.begin(), other.end(), g) == other.end());
    return changed;
}

void runTopic(const std::vector<TopicPage>& pages) {
    const int last = static_cast<int>(pages.size()) - 1;
    int i = 0;
    for (;;) {
        const bool onLast = i == last;
        const Navigation nav{.quit = Grey,
                             .previous = onLast ? Pink : Grey,
                             .back = i > 0 ? Grey : Hidden,
                             .next = onLast ? Hidden : Pink};
        drawPage(pages[static_cast<std::size_t>(i)], nav, onLast ? "Click PREVIOUS MENU ." : "Click NEXT.");
        const ClickArea& hit = waitForOneOf({&previousButton, &backButton, &nextButton});
        if (&hit == &previousButton) return;
        i += &hit == &nextButton ? 1 : -1;
    }
}

}  // namespace today
