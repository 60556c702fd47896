/*
 * Walks the course by clicking what its screens show, and throws WalkError at the first title or
 * result that is not the expected one. Clicks end in tapIn, which picks a free point of an area,
 * checks its reach, calls the log's hooks and clicks, or in here, which clicks where the pointer
 * already is. The scripts check titles between clicks, so each has to leave the screen its caller
 * expects. Registry rows go to a script by id, or else are explored or answered from their own
 * data. The functions at the end each make a Walker and share only the course and the log.
 */
#include "support/walk.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "course/detailed_study.h"
#include "course/discovering.h"
#include "course/registry.h"
#include "exercises/cloud_scenes.h"
#include "exercises/clouds_exercise.h"
#include "exercises/find_the_mistake.h"
#include "exercises/right_metar.h"
#include "exercises/visibility_exercise.h"
#include "lessons/cavok.h"
#include "lessons/clouds.h"
#include "lessons/minimum_sector_altitude.h"
#include "lessons/present_weather.h"
#include "lessons/present_weather_table.h"
#include "lessons/pressure.h"
#include "lessons/rvr.h"
#include "lessons/visibility.h"
#include "lessons/wind.h"
#include "platform/graphics.h"
#include "symbolic/symbolic_form.h"
#include "ui/display.h"
#include "ui/frame.h"
#include "ui/panel.h"
#include "support/explore.h"
#include "support/practice_student.h"
#include "today/check_screen.h"
#include "today/practice_screen.h"

namespace {

constexpr const char* mainMenuTitle = "METAR : Main Menu";
constexpr const char* fullFormTitle = "METAR : Symbolic Form";
constexpr const char* exercisesTitle = "METAR : Exercises";
constexpr const char* todayMenuTitle = "METAR today : Menu";

using platform::Rect;

// Strictly inside, the outline excluded: where a click hits the area.
bool inside(int x, int y, const Rect& r) { return r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2; }

// Keeps no copy of the course or the log, so both have to outlive it. The log may be null: clicks
// and failures work the same, and nothing is recorded.
class Walker {
public:
    Walker(Course& c, WalkLog* log) : c_(c), log_(log) {}

    // Counts the screen already waiting when the walk begins; later waits are counted after each
    // click.
    void start() { arrived(); }

    // ---- The course in order ----------------------------------------------

    void opening() {
        expectTitle("NUBILEX : Instructions");
        tap("");  // the demonstration area, Pink
        tap("");  // and Grey
        tap("NEXT");
        expectTitle("NUBILEX : Foreword");
        tap("NEXT");
        expectTitle("METAR : Advisory");
        tap("NEXT");
        expectTitle(mainMenuTitle);
    }

    // The last call goes on through the detailed study, the report examples and the exercises, so
    // this returns on the main menu and not on the discovering screen.
    void introduction() {
        tap("GENERALITIES");
        expectTitle("METAR : Generalities");
        tap("NEXT");
        expectTitle(" METAR : First approach ");
        tap("NEXT");
        expectTitle("METAR : First approach");
        tap("NEXT");
        discovering();
    }

    void discovering() {
        expectTitle("METAR : Discovering the symbolic form");
        // A wrong group first, then HELP, which puts the pointer on the right one.
        tap(parameterButtons[1]);
        // Groups are indexed by parameter, then by example, both from 1, so a group of parameter 2
        // is wrong for parameter 1.
        tap(exampleGroups[2][1]);
        tap("HELP");
        // Clicks without moving the pointer, so the Grey test below proves that HELP put it on a
        // matching group.
        here();
        require(parameterButtons[1].state == Grey, "the group HELP pointed at did not match \"Loc. indic.\"");
        // Starts at 2 because parameter 1 was matched through HELP.
        for (int p = 2; p <= parameterCount; ++p) {
            tap(parameterButtons[p]);
            // Varies the example with the parameter, within 1 to exampleCount: with 4 examples,
            // parameter 3 starts at 4 and parameter 4 at 1. The next line steps past blank
            // captions and wraps round, so each parameter needs at least one group with a caption
            // or the loop would not end.
            int e = p % exampleCount + 1;
            while (trimmed(exampleGroups[p][e].caption).empty()) e = e % exampleCount + 1;
            tap(exampleGroups[p][e]);
            require(parameterButtons[p].state == Grey, "no match for" + parameterButtons[p].caption);
        }
        tap("NEXT");
        detailedStudy(fullFormTitle);
    }

    // The full symbolic form, reached by NEXT: every lesson, then NEXT to the
    // report examples, the exercises and back to the main menu.
    void detailedStudy(const std::string& title) {
        expectTitle(title);
        const std::span<const Lesson> lessons = courseLessons();
        for (std::size_t i = 0; i < lessons.size(); ++i) {
            // Area i opens lesson i: parameterAreas and courseLessons have to keep the same order.
            tap(parameterAreas[i]);
            lesson(lessons[i], title);
            expectTitle(title);
        }
        tap("NEXT");
        reportExamples();
    }

    void reportExamples() {
        // NEXT on the fourth example opens the exercises menu, whose title exercisesMenu checks
        // first.
        for (int k = 1; k <= 4; ++k) {
            expectTitle("METAR report example number" + std::to_string(k));
            tap("NEXT");
        }
        exercisesMenu();
        tap("PREVIOUS MENU");  // unwinds the whole chain
        expectTitle(mainMenuTitle);
    }

    // ---- METAR today ------------------------------------------------------

    // From the main menu: METAR TODAY, every entry of its menu by caption,
    // back to the main menu.
    void metarToday() {
        expectTitle(mainMenuTitle);
        tap("METAR TODAY");
        for (const TodayTopic* row : todayTopics()) {
            const TodayTopic& t = *row;
            expectTitle(todayMenuTitle);
            tap(t.caption);
            // The string_view on one side makes this a comparison of text, not of pointers.
            if (t.id == std::string_view(todayCheckExercise.id))
                todayCheck();
            else if (t.id == std::string_view(practiceTopic.id))
                practice();
            else
                explore(c_, explorer(), todayMenuTitle);
            expectTitle(todayMenuTitle);
            // done is optional; a topic without it passes.
            require(t.done ? t.done() : true, std::string(t.id) + " is not done");
        }
        tap("PREVIOUS MENU");
        expectTitle(mainMenuTitle);
    }

    // PRACTICE, which never ends: three questions of each kind, the first of
    // each answered wrong, then back to the section's menu.
    void practice() {
        const std::string menu = "METAR today : Practice";
        expectTitle(menu);
        // The student clicks through tap, so its clicks get the same checks and log calls as the
        // walker's own.
        PracticeStudent student(c_, [this](const std::string& caption) { tap(caption); });
        for (today::QuestionKind kind :
             {today::QuestionKind::Right, today::QuestionKind::Mistake, today::QuestionKind::Clouds}) {
            tap(practiceEntry(kind));
            for (int n = 1; n <= 3; ++n) {
                // Question 1 is answered wrong and then right, questions 2 and 3 right at once;
                // next is called twice, between the three.
                if (n == 1) student.answerWrong();
                student.answerRight();
                if (n < 3) student.next();
            }
            tap("PREVIOUS MENU");
            expectTitle(menu);
        }
        tap("PREVIOUS MENU");
    }

    // Each question: a wrong report first, which is explained, then the right one.
    void todayCheck() {
        const Exercise& e = todayCheckExercise;
        expectTitle("METAR today : Check");
        tap("NEXT");
        for (int n = 1; n <= e.questions(); ++n) {
            expectQuestion(n);
            const std::string right = trimmed(e.answer(n).front());
            // Another of the three reports: 1 gives 2, 2 gives 3 and 3 gives 1. rightMetar picks
            // its wrong report the same way.
            tap(" " + std::to_string(std::stoi(right) % 3 + 1) + " ");
            // Exercise::solved counts from 0, so question n is at n - 1. The arrays of the single
            // exercises, such as rightMetarSolved and cloudsSolved, are read at n itself.
            require(!e.solved[n - 1], "a wrong report solved check question " + std::to_string(n));
            if (n == 1) {
                // Question 1 is solved by the click at the place where HELP leaves the pointer,
                // the others by the answer's caption.
                tap("HELP");
                here();
            } else {
                tap(e.answer(n).front());
            }
            require(e.solved[n - 1], "check question " + std::to_string(n) + " not solved");
            if (n < e.questions()) tap("NEXT");
        }
        tap("PREVIOUS MENU");
    }

    // Ends the course, so it has to be the last walk. After " yes " arrived returns at once, and
    // no wait is counted for a course that has finished.
    void quit() {
        expectTitle(mainMenuTitle);
        tap("QUIT");
        tap(" yes ");
        require(c_.finished(), "the course did not end after \" yes \"");
    }

    // ---- Lessons -----------------------------------------------------------

    // A lesson of the registry by its own script, or explored as a student
    // new to it would, back to the menu titled home.
    void lesson(const Lesson& l, const std::string& home) {
        // Calls the member function held in the row and returns, so the row that matches ends the
        // search. Scripts get no home title: each finds its own way back, and the caller checks
        // the title afterwards.
        for (const Script& s : lessonScripts)
            if (l.id == std::string_view(s.id)) return (this->*s.walk)();
        explore(c_, explorer(), home);
    }

    // The returned Explorer holds this, so it may be used only while the Walker lives. It clicks
    // by rectangle and not by caption, so the very area that exploring chose is hit even when
    // another has the same caption.
    Explorer explorer() {
        Explorer how;
        how.click = [this](const VisibleArea& a) { tapIn(rectOf(a), a.caption); };
        return how;
    }

    void locationIndicator() {
        expectTitle("Detailed study : Location indicator");
        tap(icaoArea);
        back(popupPanel);
        tap(examplesArea);
        back(popupPanel);
        tap("PREVIOUS MENU");
    }

    void observationTime() {
        expectTitle("Detailed study : Observation time");
        tap("PREVIOUS MENU");
    }

    void wind() {
        const std::string title = "Detailed study: Wind";
        expectTitle(title);
        tap(windGustSpeedArea);
        tap(windGustsArea);
        // The gusts pop-up was opened from the speed pop-up, so the nested panel is closed first
        // and the outer one after it. The unit and knot pop-ups follow the same order.
        back(nestedPopupPanel);
        back(popupPanel);
        tap(windUnitArea);
        tap(windKnotArea);
        back(nestedPopupPanel);
        back(popupPanel);
        tap(windExtremeDirectionsArea);
        back(popupPanel);
        tap(windDirectionArea);
        expectTitle("The 36 wind directions");
        tap("BACK");
        expectTitle(title);
        tap("PREVIOUS MENU");
    }

    void visibility() {
        const std::string title = "Detailed study : Visibility";
        expectTitle(title);
        // presentWeather and clouds test the same record. CAVOK is visited from a lesson only
        // while the area is Pink, so the walk does not depend on which lesson meets it first.
        if (codeWordCavokArea.state == Pink) {
            tap(codeWordCavokArea);
            cavok(true);
            expectTitle(title);
        }
        tap("NEXT");
        expectTitle(title);
        tap(minimumVisibilityArea);
        back(popupPanel);
        tap(minimumDirectionArea);
        // The compass pop-up is opened over the direction pop-up and has to be closed before it.
        // When the area is not Pink, only the outer one is there to close.
        if (eightPointsArea.state == Pink) {
            tap(eightPointsArea);
            back(nestedPopupPanel);
        }
        back(popupPanel);
        tap(maximumVisibilityArea);
        back(popupPanel);
        tap(maximumDirectionArea);
        back(popupPanel);
        tap("NEXT");
        const std::string examples = "Visibility : examples";
        expectTitle(examples);
        // The :: is needed: without it the name would mean this class's member function, which
        // hides the exercise object.
        if (::visibilityExercise.entry->state != Grey) {
            tap("EXERCISE");
            // An unchanged title means that EXERCISE opened nothing. That is noted and the walk
            // goes on, with no BACK TO COURSE to click.
            if (c_.title() == examples) {
                note("the visibility exercise is not built yet");
            } else {
                visibilityExercise();
                tap("BACK TO COURSE");
                expectTitle(examples);
            }
        }
        tap("PREVIOUS MENU");
    }

    // The CAVOK screen, its remark and the minimum-sector-altitude screen;
    // left with BACK when a lesson opened it, PREVIOUS MENU from the menu.
    void cavok(bool fromLesson) {
        const std::string title = "METAR: Detailed study: CAVOK";
        expectTitle(title);
        // This screen can be walked more than once, from a lesson and from the menu; the Pink
        // tests let a later visit pass over what is no longer offered as new.
        if (minimumSectorAltitudeArea.state == Pink) {
            tap(minimumSectorAltitudeArea);
            expectTitle("Minimum sector altitude");
            tap(sectorArea);
            // Both pop-ups of this screen are closed through the nested panel, although no other
            // pop-up was opened before them.
            back(nestedPopupPanel);
            tap(exampleArea);
            back(nestedPopupPanel);
            tap("BACK");
            expectTitle(title);
        }
        if (cavokRemarkArea.state == Pink) {
            tap(cavokRemarkArea);
            back(popupPanel);
        }
        tap(fromLesson ? "BACK" : "PREVIOUS MENU");
    }

    // Gives cavok the form without arguments that Script::walk needs.
    void cavokFromMenu() { cavok(false); }

    void runwayVisualRange() {
        const std::string title = "Detailed study : Runway Visual Range";
        expectTitle(title);
        tap("NEXT");
        expectTitle(title);
        // windShear tests the same record, so the runway number screen is walked from either
        // lesson, as long as its area is Pink.
        if (runwayNumberArea.state == Pink) runwayNumber(title);
        tap(rvrArea);
        expectTitle("RVR different types");
        tap(constantRvrArea);
        tap(variableRvrArea);
        back(popupPanel);
        tap("BACK");
        expectTitle(title);
        tap(rvrTendencyArea);
        expectTitle("RVR tendancy");
        tap("BACK");
        expectTitle(title);
        tap("PREVIOUS MENU");
    }

    // Opened from two lessons, so the caller names the title that BACK has to lead to.
    void runwayNumber(const std::string& returnTitle) {
        tap(runwayNumberArea);
        expectTitle("Runway number");
        tap("BACK");
        expectTitle(returnTitle);
    }

    void presentWeather() {
        const std::string title = "Detailed study : Phenomena";
        expectTitle(title);
        if (codeWordCavokArea.state == Pink) {
            tap(codeWordCavokArea);
            cavok(true);
            expectTitle(title);
        }
        tap("NEXT");
        expectTitle(title);
        for (int c = 1; c <= 3; ++c) {
            // The cells are looked at only after their category is opened. Those that are Hidden
            // are passed over, because locate fails for a Hidden record that is not on the screen.
            tap(categoryAreas[c]);
            for (int j = 1; j <= presentWeatherEntries; ++j)
                if (codeCells[c][j].state != Hidden) tap(codeCells[c][j]);
            // Of the three categories, only the first has a remark to open here.
            if (c == 1) {
                tap(precipitationRemarkArea);
                back(popupPanel);
            }
        }
        tap("NEXT");
        expectTitle("Phenomena : Descriptors");
        tap(descriptorsArea);
        for (int i = 1; i <= descriptorCount; ++i) {
            tap(descriptorAreas[i]);
            if (i <= 3) {
                tap(descriptorRemarkAreas[i]);
                back(popupPanel);
            }
        }
        tap("NEXT");
        expectTitle("Phenomena : Intensity and proximity");
        tap(intensityExampleArea);
        back(popupPanel);
        tap("PREVIOUS MENU");
    }

    void clouds() {
        const std::string title = "Detailed study : Clouds";
        expectTitle(title);
        if (cloudsRuleArea.state == Pink) ruleScreen(title);
        if (codeWordCavokArea.state == Pink) {
            tap(codeWordCavokArea);
            cavok(true);
            expectTitle(title);
        }
        tap("NEXT");
        // The pages of this lesson share one title, so this check shows that the lesson is still
        // open, not which page is shown.
        expectTitle(title);
        tap(cloudsHorizontalExtensionArea);
        back(popupPanel);
        tap(cloudsHeightArea);
        if (cloudsFeetArea.state == Pink) {
            tap(cloudsFeetArea);
            back(nestedPopupPanel);
        }
        back(popupPanel);
        tap(cloudsTypeArea);
        back(popupPanel);
        tap(cloudsVerticalVisibilityArea);
        back(popupPanel);
        tap("NEXT");  // the special case
        expectTitle(title);
        // The same test as on the lesson's first page: the rule is walked here only if its area is
        // still Pink, for instance because it was not offered there.
        if (cloudsRuleArea.state == Pink) ruleScreen(title);
        tap("NEXT");  // the examples
        expectTitle(title);
        if (::cloudsExercise.entry->state != Grey) {
            tap("EXERCISE");
            if (c_.title() == title) {
                note("the clouds exercise is not built yet");
            } else {
                // Stops on the last question, solved, and leaves the way out to the caller: BACK
                // TO COURSE here, previousButton in exercisesMenu.
                cloudsExercise();
                tap("BACK TO COURSE");
                expectTitle(title);
            }
        }
        tap("PREVIOUS MENU");
    }

    void ruleScreen(const std::string& returnTitle) {
        tap(cloudsRuleArea);
        expectTitle("The rule 1-3-5");
        tap("BACK");
        expectTitle(returnTitle);
    }

    void temperatures() {
        expectTitle("Temperatures");
        tap("PREVIOUS MENU");
    }

    void pressure() {
        expectTitle("Detailed study : Pressure");
        tap(qnhArea);
        tap("PREVIOUS MENU");
    }

    void windShear() {
        expectTitle("Detailed study : Wind shear");
        tap("NEXT");
        // Differs from the first page's title only by a capital S. expectTitle compares exactly,
        // so the two strings cannot be merged.
        const std::string forms = "Detailed study : Wind Shear";
        expectTitle(forms);
        if (runwayNumberArea.state == Pink) runwayNumber(forms);
        tap("PREVIOUS MENU");
    }

    void recentPhenomena() {
        const std::string title = "The recent phenomena";
        expectTitle(title);
        tap("NEXT");
        expectTitle(title);
        tap("PREVIOUS MENU");
    }

    // ---- Exercises ---------------------------------------------------------

    // Every exercise of the registry still Pink, by its own script or by the
    // answers it gives for its questions.
    void exercisesMenu() {
        expectTitle(exercisesTitle);
        for (const Exercise* e : courseExercises()) {
            const ClickArea& area = *e->entry;
            // An exercise already worked from its lesson need not be Pink any more; it is passed
            // over, not failed.
            if (area.state != Pink) continue;
            tap(area);
            if (c_.title() == exercisesTitle) {
                note("the exercise" + area.caption + " is not built yet");
                continue;
            }
            exercise(*e);
            tap(previousButton);
            expectTitle(exercisesTitle);
        }
    }

    void exercise(const Exercise& e) {
        // The ids "visibility" and "clouds" are in both script tables, so an exercise has to be
        // looked up in this one and not in lessonScripts.
        for (const Script& s : exerciseScripts)
            if (e.id == std::string_view(s.id)) return (this->*s.walk)();
        answerEachQuestion(e);
    }

    // From the introduction, each question answered right at once.
    void answerEachQuestion(const Exercise& e) {
        tap("NEXT");
        for (int n = 1; n <= e.questions(); ++n) {
            expectQuestion(n);
            // One answer can take several clicks, made in the order given. solved is tested only
            // after the last of them.
            for (const std::string& caption : e.answer(n)) tap(caption);
            require(e.solved[n - 1], std::string(e.id) + " question " + std::to_string(n) + " not solved");
            if (n < e.questions()) tap("NEXT");
        }
    }

    // Question n is shown: its title ends with the number.
    void expectQuestion(int n) {
        const std::string t = c_.title(), number = std::to_string(n);
        // Searching from the second letter accepts both "Question" and "question". The size test
        // has to come before the compare: the sizes are unsigned, and the subtraction would wrap
        // round for a title shorter than the number.
        if (t.find("uestion n") == std::string::npos || t.size() < number.size() ||
            t.compare(t.size() - number.size(), number.size(), number) != 0)
            fail("question " + number + " is not shown");
    }

    void rightMetar() {
        expectTitle("THE RIGHT METAR");
        tap("NEXT");
        for (int n = 1; n <= rightMetarQuestions; ++n) {
            expectQuestion(n);
            const int right = rightMetarAnswer(n);
            if (n == 1) {
                // A wrong report first; HELP then points at the right one.
                tap(" " + std::to_string(right % 3 + 1) + " ");
                tap("HELP");
                here();
            } else {
                tap(" " + std::to_string(right) + " ");
            }
            require(rightMetarSolved[n], "right METAR question " + std::to_string(n) + " not solved");
            if (n < rightMetarQuestions) tap("NEXT");
        }
    }

    // The questions of an exercise from its introduction: the first choice
    // shown is tried on each; when it is not the right one, HELP points at
    // the right one.
    template <class FirstShown>
    void solveTryingFirstThenHelp(const char* title, std::span<const bool> solved, const std::string& what,
                                  FirstShown firstShown) {
        expectTitle(title);
        tap("NEXT");
        // Entry 0 belongs to no question: 11 entries mean questions 1 to 10.
        const int count = static_cast<int>(solved.size()) - 1;
        for (int n = 1; n <= count; ++n) {
            expectQuestion(n);
            // Asked afresh for each question, since the captions change with the screen.
            tap(firstShown());
            // solved is a view of the exercise's own array, so it already shows the effect of the
            // tap above. A first choice that was right needs no HELP.
            if (!solved[n]) {
                tap("HELP");
                here();
            }
            require(solved[n], what + " " + std::to_string(n) + " not solved");
            if (n < count) tap("NEXT");
        }
    }

    // The first group shown is the location indicator, never the mistake,
    // unless a group of the second line covers it.
    void findTheMistake() {
        solveTryingFirstThenHelp("FIND THE MISTAKE !", mistakeSolved, "find the mistake report",
                                 [this] { return firstGroupShown(); });
    }

    // The first group of the report, in reading order.
    std::string firstGroupShown() {
        // Only areas wholly between these two heights count as groups. The first one in the order
        // of c_.areas() is returned, so reading order rests on that order.
        const int top = zoneY(7, 25), bottom = zoneY(14, 25);
        for (const VisibleArea& a : c_.areas())
            if (!trimmed(a.caption).empty() && a.y1 > top && a.y2 < bottom) return a.caption;
        fail("no group of the report is shown");
    }

    void visibilityExercise() {
        solveTryingFirstThenHelp("VISIBILITY", visibilitySolved, "visibility question",
                                 [this] { return firstAnswerShown(); });
    }

    // The first of the three answers, on their row above the status line.
    std::string firstAnswerShown() {
        // An answer's box has to cross this row and end above the navigation line, which leaves
        // out the buttons below.
        const int row = zoneY(20, 25);
        for (const VisibleArea& a : c_.areas())
            if (a.y1 < row && row < a.y2 && a.y2 < metrics.navTop) return a.caption;
        fail("no answer is shown");
    }

    // The clouds exercise, from its introduction. Question 1 is first
    // evaluated empty and retried, with HELP's rule 1-3-5; question 2 is
    // evaluated empty without retry, with HELP's expected groups, and shown
    // afresh. Every question is then answered with the layers whose groups
    // make its expected answer, lowest first.
    void cloudsExercise() {
        expectTitle(" CLOUDS ");
        tap("NEXT");
        for (int n = 1; n <= cloudsQuestions; ++n) {
            expectQuestion(n);
            if (n == 1) {
                // Ending with no layer chosen brings up a question: " yes " leads to the retry
                // here, " no " to the expected groups on question 2.
                tap(cloudsEndArea);
                tap(" yes ");
                tap("HELP");
                expectTitle("The rule 1-3-5");
                tap("BACK");
                expectQuestion(n);
            } else if (n == 2) {
                tap(cloudsEndArea);
                tap(" no ");
                tap("HELP");
                require(c_.hasArea(cloudsExpectedAreas[n].caption), "HELP did not show the expected groups");
                // Going on and straight back shows question 2 afresh, so it can still be solved
                // after the expected groups were shown.
                tap("NEXT");
                tap("BACK");
                expectQuestion(n);
            }
            // With labelsByCaption a label has to be on the screen as an area, or tapShown fails.
            // Otherwise tap may fall back on the place of a label's text that has been drawn over.
            for (const std::string& label : layersFor(cloudsExpectedAreas[n].caption))
                if (log_ && log_->labelsByCaption)
                    tapShown(label);
                else
                    tap(label);
            tap(cloudsEndArea);
            require(cloudsSolved[n], "clouds question " + std::to_string(n) + " not solved");
            if (n < cloudsQuestions) tap("NEXT");
        }
    }

    // The layer labels shown ("2 Sc 900 m"), lowest first, that encode into
    // the expected groups in their order.
    std::vector<std::string> layersFor(const std::string& expected) {
        struct Layer {
            int height;
            std::string label;
        };
        // Gathers the labels, sorts them by height, then matches them with the expected groups in
        // a single pass.
        std::vector<Layer> layers;
        // Labels as drawn, some of them drawn over since by a neighbour.
        for (const platform::DrawnText& t : c_.texts()) {
            std::istringstream words(trimmed(t.text));
            std::string amount, genus, height, unit, more;
            // Accepts exactly four words: one digit, a genus, a whole number and "m". "2 Sc 900 m"
            // passes; a fifth word, an amount of two characters or another unit does not. The
            // reads come first so that the later tests see filled strings, and the cast is there
            // because isdigit is undefined for negative char values.
            if (!(words >> amount >> genus >> height >> unit) || (words >> more) || unit != "m" ||
                amount.size() != 1 || !std::isdigit(static_cast<unsigned char>(amount[0])) ||
                height.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // A label drawn several times counts once. Its text is kept as drawn, since it is used
            // for the click and for the encoding.
            if (std::none_of(layers.begin(), layers.end(), [&](const Layer& l) { return l.label == t.text; }))
                layers.push_back({std::stoi(height), t.text});
        }
        // Stable, so layers of equal height stay in the order they were drawn.
        std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.height < b.height; });
        std::vector<std::string> chosen;
        std::istringstream groups(expected);
        // Never goes back: each group is searched for from the layer after the last one chosen, so
        // no layer is used twice. If three layers encode to A, B and C and "A C" is expected, the
        // first and third are chosen. A group that matches only a lower layer already passed fails
        // below.
        std::size_t next = 0;
        for (std::string g; groups >> g;) {
            while (next < layers.size() && encodeCloudGroup(layers[next].label) != g) ++next;
            if (next == layers.size()) fail("no layer shown gives " + g);
            chosen.push_back(layers[next++].label);
        }
        return chosen;
    }

    // ---- Clicking ----------------------------------------------------------

    // The visible area with this caption: the one drawn for the record when
    // one is given, otherwise the one drawn last. An area the screen shows
    // but whose pixels were drawn over since is clicked through its record.
    Rect locate(const std::string& caption, const ClickArea* record) {
        const std::string wanted = trimmed(caption);
        std::optional<VisibleArea> found;
        for (const VisibleArea& a : c_.areas()) {
            // Captions are compared without their outer blanks, on both sides. With a record, the
            // caption and the record both have to match.
            if (trimmed(a.caption) != wanted) continue;
            if (record && a.area == record) {
                found = a;
                break;
            }
            if (!record && (!found || a.sequence > found->sequence)) found = a;
        }
        if (found) return rectOf(*found);
        // A click has to fall strictly inside the outline, which takes a difference of at least 2:
        // between x1 = 10 and x2 = 12 there is 11, between 10 and 11 there is nothing.
        if (record && record->state != Hidden && record->x2 - record->x1 >= 2 && record->y2 - record->y1 >= 2) {
            note("\"" + wanted + "\" drawn over on \"" + c_.title() + "\"");
            return rectOf(*record);
        }
        // No record to hand: the caption's text, which an area's box draws
        // centred in it, tells where the box is.
        if (!record) {
            const auto& texts = c_.texts();
            // Runs backwards, so the latest drawing of the caption is found first.
            for (auto t = texts.rbegin(); t != texts.rend(); ++t) {
                if (trimmed(t->text) != wanted || t->charSize <= 0) continue;
                // Text is measured in the current style, so the style of the drawn text is set for
                // the measuring. The state is put back at once, or the course would go on drawing
                // in that style.
                const platform::DrawState saved = platform::screen.state;
                platform::settextstyle(t->font, platform::HorizDir, t->charSize);
                const int w = platform::textwidth(t->text), h = platform::textheight(t->text);
                platform::screen.state = saved;
                note("\"" + wanted + "\" drawn over on \"" + c_.title() + "\"");
                // Takes the text's position as the middle of its box, w wide and twice h high: at
                // (100, 50) with w = 40 and h = 8 it is (80, 42)-(120, 58).
                return Rect{t->x - w / 2, t->y - h, t->x + w / 2, t->y + h};
            }
        }
        fail("no visible area \"" + wanted + "\"");
    }

    // A point of the area that lies in no other visible area, if it has one.
    void pickPoint(const Rect& r, const std::string& caption, int& x, int& y) {
        std::vector<VisibleArea> others;
        for (const VisibleArea& a : c_.areas()) {
            // The area itself is known by its rectangle, so another area with exactly the same
            // rectangle does not count as an overlap.
            const bool same = rectOf(a) == r;
            // Strict comparisons: boxes that share only an edge, one ending at x = 100 where the
            // other begins, do not meet.
            const bool meets = a.x1 < r.x2 && r.x1 < a.x2 && a.y1 < r.y2 && r.y1 < a.y2;
            if (!same && meets) {
                others.push_back(a);
                note("\"" + trimmed(caption) + "\" overlaps \"" + trimmed(a.caption) + "\" on \"" + c_.title() + "\"");
            }
        }
        const auto free = [&](int px, int py) {
            return std::none_of(others.begin(), others.end(), [&](const VisibleArea& a) {
                return inside(px, py, rectOf(a));
            });
        };
        // The centre is preferred. It also stays the result when the search below finds no free
        // point, and the click is then made there all the same.
        x = r.centre().x;
        y = r.centre().y;
        if (free(x, y)) return;
        // Nearest free point to the centre, row by row outwards.
        for (int dy = 0; dy < r.y2 - r.y1; ++dy)
            for (int sy : {1, -1})
                for (int px = r.x1 + 1; px < r.x2; ++px) {
                    // From a centre at y = 50 the rows tried are 50, 51, 49, 52, 48 and so on.
                    // Each is scanned from the left, so the result is the leftmost free point of
                    // the nearest free row. Rows beyond the area are turned down by inside.
                    const int py = r.centre().y + sy * dy;
                    if (inside(px, py, r) && free(px, py)) {
                        x = px;
                        y = py;
                        return;
                    }
                }
    }

    // Records problems and never throws, so one walk can gather them all. The box and the point
    // are tested apart, since a box partly off the screen can still have a point within reach.
    void checkReach(const Rect& r, int x, int y, const std::string& caption) {
        const int w = platform::screen.width, h = platform::screen.height;
        // Corners are pixel positions, so the last column is w - 1: 639 on a screen 640 wide.
        const Rect screenRect{0, 0, w - 1, h - 1};
        const std::string what = "\"" + trimmed(caption) + "\" on \"" + c_.title() + "\"";
        if (!screenRect.contains(r)) {
            std::ostringstream s;
            s << what << " at (" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ") is not on the " << w
              << " x " << h << " screen";
            problem(s.str());
        }
        if (!rectOf(c_.range()).contains(x, y) || !screenRect.contains(x, y)) {
            std::ostringstream s;
            s << what << ": its point (" << x << ", " << y << ") is out of the pointer's reach";
            problem(s.str());
        }
    }

    void tap(const std::string& caption, const ClickArea* record = nullptr) { tapIn(locate(caption, record), caption); }

    void tapIn(const Rect& r, const std::string& caption) {
        int x = 0, y = 0;
        pickPoint(r, caption, x, y);
        // The point and its reach are worked out before the click, while the screen still shows
        // the area.
        checkReach(r, x, y, caption);
        before();
        // The last argument tells the two kinds of click apart: false for a point chosen by
        // pickPoint, true in here, where the course placed the pointer.
        if (log_ && log_->onClick) log_->onClick(x, y, false);
        c_.click(x, y);
        arrived();
    }

    void tap(const ClickArea& record) { tap(record.caption, &record); }

    // The area with this caption as the screen shows it, the last drawn.
    void tapShown(const std::string& caption) {
        // found points into this list, so it is held in a local until the rectangle has been read.
        const auto shown = c_.areas();
        const VisibleArea* found = nullptr;
        for (const VisibleArea& a : shown)
            if (trimmed(a.caption) == trimmed(caption) && (!found || a.sequence > found->sequence)) found = &a;
        if (!found) fail("\"" + trimmed(caption) + "\" is not shown, so it cannot be clicked by its caption");
        tapIn(Rect{found->x1, found->y1, found->x2, found->y2}, caption);
    }

    // Goes by the panel's own record, so that with two pop-ups open the intended one is closed.
    void back(const Panel& panel) { tap(panel.backArea); }

    // Where the course has put the pointer.
    void here() {
        const platform::PointerState p = c_.pointer();
        // Gives the pointer a box of one pixel all round. At x = 0 the box would begin at -1 and
        // be reported as off the screen.
        checkReach(Rect{p.x - 1, p.y - 1, p.x + 1, p.y + 1}, p.x, p.y, "the pointer");
        before();
        if (log_ && log_->onClick) log_->onClick(p.x, p.y, true);
        c_.clickHere();
        arrived();
    }

    // ---- Bookkeeping -------------------------------------------------------

    void before() {
        // Runs after the reach check and before onClick, while the screen is still the one about
        // to be clicked.
        if (log_ && log_->beforeInput) log_->beforeInput();
    }

    void arrived() {
        // A wait is a screen on which the course expects input, so the end of the course is not
        // counted.
        if (c_.finished() || !log_) return;
        ++log_->waits;
        if (log_->onWait) log_->onWait(c_.title());
    }

    void note(const std::string& text) {
        // The same overlap can be met at each click on a screen, so each text is kept once, in the
        // order first seen.
        if (log_ && std::find(log_->notes.begin(), log_->notes.end(), text) == log_->notes.end())
            log_->notes.push_back(text);
    }

    void problem(const std::string& text) {
        // Kept apart from the notes: what lands here is out of the screen or out of reach.
        if (log_ && std::find(log_->offScreen.begin(), log_->offScreen.end(), text) == log_->offScreen.end())
            log_->offScreen.push_back(text);
    }

    // [[noreturn]] lets functions with a result, such as locate and firstGroupShown, end in this
    // call without a return.
    [[noreturn]] void fail(const std::string& what) {
        std::ostringstream s;
        s << "walk: " << what << " on \"" << c_.title() << "\" (status \"" << c_.status() << "\"; areas:";
        // The captions are quoted untrimmed, so blanks in them can be seen.
        for (const VisibleArea& a : c_.areas()) s << " \"" << a.caption << "\"";
        s << ")";
        throw WalkError(s.str());
    }

    void require(bool condition, const std::string& what) {
        if (!condition) fail(what);
    }

    void expectTitle(const std::string& title) {
        // Told apart from a wrong title, so that the message names the real cause.
        if (c_.finished()) fail("the course ended before \"" + title + "\"");
        if (c_.title() != title) fail("expected \"" + title + "\"");
    }

    // Public along with its tables, because scriptedIds reads them from outside the class. walk
    // takes no arguments, so a script that needs one is wrapped, as cavokFromMenu does.
    struct Script {
        const char* id;
        void (Walker::*walk)();
    };
    // Lessons and exercises of the registry with a script of their own, which
    // checks more than what exploring finds.
    static constexpr Script lessonScripts[] = {
        {"location-indicator", &Walker::locationIndicator},
        {"observation-time", &Walker::observationTime},
        {"wind", &Walker::wind},
        {"visibility", &Walker::visibility},
        {"runway-visual-range", &Walker::runwayVisualRange},
        {"present-weather", &Walker::presentWeather},
        {"clouds", &Walker::clouds},
        {"cavok", &Walker::cavokFromMenu},
        {"temperatures", &Walker::temperatures},
        {"pressure", &Walker::pressure},
        {"wind-shear", &Walker::windShear},
        {"recent-weather", &Walker::recentPhenomena},
    };
    static constexpr Script exerciseScripts[] = {
        {"visibility", &Walker::visibilityExercise},
        {"clouds", &Walker::cloudsExercise},
        {"right-metar", &Walker::rightMetar},
        {"find-the-mistake", &Walker::findTheMistake},
    };
private:
    Course& c_;
    // May be null, so each use tests it first.
    WalkLog* log_;
};

}  // namespace

// The course has to be waiting on the instructions screen. This is the only walk that calls start,
// as it is the one that begins a course.
void walkToCompletedMainMenu(Course& c, WalkLog* log) {
    Walker w(c, log);
    w.start();
    w.opening();
    w.introduction();
}

void walkMetarToday(Course& c, WalkLog* log) {
    // No start here: after another walk with the same log, the wait on the main menu was counted
    // by the click that led there.
    Walker w(c, log);
    w.metarToday();
}

void quitFromMainMenu(Course& c, WalkLog* log) {
    Walker w(c, log);
    w.quit();
}

// The first two walks end on the main menu, where the next one begins. Quitting comes last because
// it finishes the course.
void walkWholeCourse(Course& c, WalkLog* log) {
    walkToCompletedMainMenu(c, log);
    walkMetarToday(c, log);
    quitFromMainMenu(c, log);
}

// Ids take the same form as those of touredIds, so the two lists can be compared directly.
std::vector<std::string> scriptedIds() {
    std::vector<std::string> ids;
    for (const auto& s : Walker::lessonScripts) ids.push_back(std::string("lesson ") + s.id);
    for (const auto& s : Walker::exerciseScripts) ids.push_back(std::string("exercise ") + s.id);
    return ids;
}
