#include <string>

#include "course/discovering.h"
#include "support/tour.h"
#include "symbolic/symbolic_form.h"

void tourDiscovering(Tour& tour) {
    Course& c = tour.course();
    tour.clickAndShot("GENERALITIES", "generalities");
    tour.clickAndShot("NEXT", "first-approach");
    tour.clickAndShot("NEXT", "first-approach-2");
    tour.clickAndShot("NEXT", "discovering");

    // Wind selected, then a wrong group, help, and the right group.
    c.click(parameterButtons[2]);
    tour.shot("discovering-wind-selected");
    tour.namePauses({"discovering-wrong-answer"});
    c.click(exampleGroups[5][1]);
    tour.shot("discovering-help-offered");
    tour.namePauses({"discovering-help-message"});
    c.clickCaption("HELP");
    tour.namePauses({"discovering-correct-answer", "discovering-wind-framed"});
    c.click(exampleGroups[2][1]);
    tour.shot("discovering-wind-matched");
    tour.namePauses({"discovering-matched-wind-shown-again"});
    c.click(parameterButtons[2]);

    for (int p = 1; p <= parameterCount; ++p) {
        if (p == 2) continue;
        const std::string name = "discovering-" + slug(parameterButtons[p].caption);
        c.click(parameterButtons[p]);
        tour.namePauses({name + "-correct", name + "-framed"});
        c.click(exampleGroups[p][p % exampleCount + 1]);
    }
    tour.shot("discovering-complete");

    // The full symbolic form; its areas appear one by one if this is the
    // first time the screen is drawn in the run.
    std::vector<std::string> reveal;
    for (int i = 1; i <= 12; ++i) reveal.push_back("full-form-reveal-" + std::to_string(i));
    tour.namePauses(reveal);
    tour.clickAndShot("NEXT", "full-form-from-discovering");
    tour.namePauses({});
    tour.clickAndShot("BACK", "discovering-fresh");
    tour.clickAndShot("PREVIOUS MENU", "main-menu-after-first-approach");
}
