/*
 * Turns the run's state into one line of text and back, and remembers the section last entered,
 * which is not part of that text. Writing and reading walk the same lists in the same order, so
 * position alone ties a character to its area, question or formula. The fingerprint is there to
 * refuse a text made from other lists.
 */
#include "course/run_state.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "course/detailed_study.h"
#include "exercises/answers.h"
#include "symbolic/symbolic_form.h"
#include "ui/click_area.h"

namespace {

std::string lastSectionCaption;

constexpr char stateMark[] = "M1";  // the form of the text, should it change
constexpr char fieldEnd = '|';

// The course's questions and the METAR today section's.
std::vector<CourseQuestion> keptQuestions() {
    std::vector<CourseQuestion> all = courseQuestions();
    const std::vector<CourseQuestion> today = todayQuestions();
    all.insert(all.end(), today.begin(), today.end());
    return all;
}

// The areas and questions this build keeps, by caption and id: a state of
// another build or version, where they differ, is not put back.
std::string fingerprint() {
    std::uint32_t h = 2166136261u;
    const auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        // Closes each string, so that "ab", "c" and "a", "bc" do not feed the hash the same bytes.
        h = (h ^ 0xffu) * 16777619u;
    };
    for (const ClickArea* a : runLongAreas()) mix(a->caption);
    for (const CourseQuestion& q : keptQuestions()) mix(q.id());
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

// A state neither Pink nor Grey is written as H, and so comes back as Hidden.
char stateLetter(AreaState s) { return s == Pink ? 'P' : s == Grey ? 'G' : 'H'; }

bool stateOf(char c, AreaState& s) {
    switch (c) {
    case 'P': s = Pink; return true;
    case 'G': s = Grey; return true;
    case 'H': s = Hidden; return true;
    default: return false;
    }
}

// Empty fields are kept, so the count can be checked: "a||b" gives three. The pieces are views
// into text and must not outlive it.
std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(fieldEnd, start);
        out.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

bool onlyOf(std::string_view s, std::string_view letters) { return s.find_first_not_of(letters) == s.npos; }

}  // namespace

// With two areas, two questions and two formulas the text could be M1|5a|PG|10|01|03|0: second
// area Grey, first question solved, help shown for the second, formula counters 0 and 3, slow
// reveal off.
std::string courseState() {
    std::string s = std::string(stateMark) + fieldEnd + fingerprint() + fieldEnd;
    for (const ClickArea* a : runLongAreas()) s += stateLetter(a->state);
    s += fieldEnd;
    const std::vector<CourseQuestion> questions = keptQuestions();
    for (const CourseQuestion& q : questions) s += q.solved() ? '1' : '0';
    s += fieldEnd;
    for (const CourseQuestion& q : questions) s += helpWasShown(q.id()) ? '1' : '0';
    s += fieldEnd;
    // Clamped so that a counter stays one character: 12 is stored as 9 and comes back as 9.
    for (const FormulaArea& f : symbolicForm) s += static_cast<char>('0' + std::min(std::max(f.counter, 0), 9));
    s += fieldEnd;
    s += revealAreasSlowly ? '1' : '0';
    return s;
}

bool restoreCourseState(std::string_view state) {
    const std::vector<std::string_view> f = fields(state);
    const std::vector<ClickArea*>& areas = runLongAreas();
    const std::vector<CourseQuestion> questions = keptQuestions();
    // The field count is tested first, since the other tests index f up to 6. Nothing is written
    // until these tests and the decoding of the area letters have passed, so a false return leaves
    // the run as it was.
    if (f.size() != 7 || f[0] != stateMark || f[1] != fingerprint() || f[2].size() != areas.size() ||
        f[3].size() != questions.size() || f[4].size() != questions.size() || f[5].size() != std::size(symbolicForm) ||
        f[6].size() != 1 || !onlyOf(f[3], "01") || !onlyOf(f[4], "01") || !onlyOf(f[5], "0123456789") ||
        !onlyOf(f[6], "01"))
        return false;
    std::vector<AreaState> states(areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (!stateOf(f[2][i], states[i])) return false;
    for (std::size_t i = 0; i < areas.size(); ++i) areas[i]->state = states[i];
    std::vector<std::string> helped;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        questions[i].exercise->solved[questions[i].n - 1] = f[3][i] == '1';
        if (f[4][i] == '1') helped.push_back(questions[i].id());
    }
    // Replaces the whole set: a help mark from before that the text has as 0 is dropped.
    restoreHelpedQuestions(helped);
    for (std::size_t k = 0; k < std::size(symbolicForm); ++k) symbolicForm[k].counter = f[5][k] - '0';
    revealAreasSlowly = f[6][0] == '1';
    return true;
}

void sectionEntered(const Section& section) { lastSectionCaption = section.caption; }

void forgetLastSection() { lastSectionCaption.clear(); }

const std::string& lastSection() { return lastSectionCaption; }
