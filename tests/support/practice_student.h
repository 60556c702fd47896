// A student at the practice screens who knows today's rules: reads the kind
// and the number of the question on the screen from its title, makes the
// question again from them, and answers it by caption, as the screen shows
// its areas: right, or wrong first. For the practice tests and for
// metar-practice's pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "today/practice.h"

// The kind and number a question's title names; nothing on another screen.
struct TitledQuestion {
    today::QuestionKind kind;
    std::uint64_t number;
};
std::optional<TitledQuestion> titledQuestion(const std::string& title);

// The first clouds question from the number from on with that many layers
// or more.
std::uint64_t cloudsQuestionWithLayers(std::size_t layers, std::uint64_t from = 1);

// The menu's entry for a kind: " THE RIGHT REPORT ", ...
const char* practiceEntry(today::QuestionKind kind);
constexpr const char* practiceInTurnEntry = " THE THREE IN TURN ";

class PracticeStudent {
public:
    explicit PracticeStudent(Course& c) : c_(c), click_([&c](const std::string& caption) { c.clickCaption(caption); }) {}
    // Clicking through another student's hand (the whole-course walk logs
    // and checks its clicks).
    PracticeStudent(Course& c, std::function<void(const std::string&)> click) : c_(c), click_(std::move(click)) {}

    // The question on the screen, made again from its title; throws when the
    // screen shows none.
    today::Question question() const;

    // A wrong answer: another report, a right group, or layers the cloud
    // groups do not report. The question can still be answered after it.
    // Returns what the screen owes the student for it: the group and the
    // rule, as the explanations give them.
    std::string answerWrong();
    // The right answer.
    void answerRight();
    // On a clouds question of three layers or more: every selection the
    // screen refuses, each with its message: a layer twice, NSC with a
    // layer, a lower layer after a higher one, a layer with NSC, NSC twice.
    // NSC stays selected.
    void tryCloudsSelectionRules();
    // HELP, after a wrong answer.
    void askHelp();
    void next();
    void back();
    // On the practice menu: the number of the next question, clicked figure
    // by figure in the pop-up of " OTHER NUMBER ".
    void chooseNumber(std::uint64_t number);

private:
    void click(const std::string& caption) { click_(caption); }
    // The layers by their index in the scene, lowest first, or NSC; then end.
    void answerClouds(const today::Question& q, const std::vector<int>& layers, bool nsc);
    Course& c_;
    std::function<void(const std::string&)> click_;
};
