// What a host around the course may follow of a student's run: the screen
// shown and the progress made. The course itself stores nothing; it tells
// one observer, and the web edition reports to a learning platform with it.
#pragma once

#include <string>

#include "exercises/answers.h"

struct CourseProgress {
    bool everySectionSeen = false;  // all six main-menu entries Grey
    int questionsSolved = 0;        // exercise questions answered right, each counted once
    int questions = 0;              // all the exercises' questions
    bool operator==(const CourseProgress&) const = default;
};

class CourseObserver {
public:
    virtual ~CourseObserver() = default;
    // At a wait for a click whose title or progress differs from the last
    // call's (the first wait always calls).
    virtual void waiting(const std::string& title, const CourseProgress& progress) = 0;
    // The student ends the course through the quit dialog's " yes ".
    virtual void ended() = 0;
    // Each answer to a question of an exercise, right or wrong.
    virtual void answered(const RecordedAnswer&) {}
    // At a wait after the run-long state changed (the first wait always
    // calls): the state a host may keep to resume the run (courseState), and
    // the caption of the section last entered.
    virtual void saved(const std::string& /*state*/, const std::string& /*location*/) {}
};

// One observer at a time; nullptr stops the calls.
void observeCourse(CourseObserver* observer);

// The progress as it stands.
CourseProgress courseProgress();
