/*
 * Tours the phenomena lesson from the main menu and back, taking named shots of its lists, codes
 * and remarks. tourWeather() opens each list and hands its codes to spellOut(), which looks a code
 * up in the present weather table and clicks it. Loop bounds and code captions come from that
 * table's header, so the tour follows the table. Pause names are set before the click that uses
 * them.
 */
#include "support/tour.h"

#include <string>
#include <vector>

#include "lessons/present_weather_table.h"

namespace {

// Clicks a code and names the screens held while its name lines show.
void spellOut(Tour& tour, int group, int entry) {
    const PresentWeatherEntry& e = presentWeatherEntry(group, entry);
    std::vector<std::string> names;
    for (int k = 0; k < 3; ++k)
        if (!e.lines[k].empty()) names.push_back("phenomena-" + e.code + "-line-" + std::to_string(k + 1));
    tour.namePauses(names);
    tour.course().clickCaption(e.code);
}

}  // namespace

void tourWeather(Tour& tour) {
    Course& c = tour.course();
    c.clickCaption("DETAILED STUDY");
    tour.clickAndShot("phenomena", "phenomena-remarks");
    c.clickCaption("CAVOK");
    // An unchanged title means the click did not leave the remarks screen, so there is no BACK to
    // click.
    if (c.title() != "Detailed study : Phenomena") {
        // The CAVOK lesson has its own chapter; here only the way back.
        c.clickCaption("BACK");
        tour.shot("phenomena-remarks-after-cavok");
    }

    tour.clickAndShot("NEXT", "phenomena-categories");
    tour.clickAndShot("Precipitation", "phenomena-precipitation-list");
    for (int j = 1; j <= presentWeatherEntries; ++j) spellOut(tour, 1, j);
    tour.shot("phenomena-precipitation-codes-seen");
    tour.clickAndShot("remark", "phenomena-mixed-precipitation");
    tour.clickAndShot("Back", "phenomena-precipitation-done");
    tour.clickAndShot("Visibility reduction", "phenomena-visibility-reduction-list");
    for (int j = 1; j <= presentWeatherEntries; ++j)
        if (entryUsed(2, j)) spellOut(tour, 2, j);
    tour.clickAndShot("Other phenomena", "phenomena-other-list");
    for (int j = 1; j <= presentWeatherEntries; ++j)
        if (entryUsed(3, j)) spellOut(tour, 3, j);
    tour.shot("phenomena-categories-done");

    tour.clickAndShot("NEXT", "phenomena-descriptors");
    tour.clickAndShot("Descriptors", "phenomena-descriptor-list");
    for (int i = 1; i <= descriptorCount; ++i) {
        spellOut(tour, descriptorGroup, i);
        const std::string code = presentWeatherEntry(descriptorGroup, i).code;
        // Just the first three descriptors have a remark to open, and the second one's caption is
        // singular.
        if (i <= 3) {
            tour.shot("phenomena-" + code + "-associations");
            tour.clickAndShot(i == 2 ? "remark" : "remarks", "phenomena-" + code + "-remark");
            c.clickCaption("Back");
        }
    }
    tour.shot("phenomena-descriptors-done");

    tour.clickAndShot("NEXT", "phenomena-intensity-proximity");
    tour.clickAndShot("example", "phenomena-intensity-example");
    tour.clickAndShot("Back", "phenomena-intensity-done");
    tour.clickAndShot("PREVIOUS MENU", "detailed-study-after-phenomena");
    c.clickCaption("PREVIOUS MENU");
}
