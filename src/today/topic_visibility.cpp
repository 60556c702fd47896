// METAR today: the visibility, which is now the prevailing one, with the
// minimum after it and no maximum.
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

// The order matters: pages() picks these texts by index, 0 for the rules on which visibility to
// give and 1 for the figures.
constexpr PageWords words[] = {
    {"METAR today : Visibility",
     "The minimum visibility, with its direction when it is under 5 km and the maximum is 1.5 times it or "
     "more; then the maximum and its direction when the minimum is under 1500 m and the maximum 5 km or more.",
     "The prevailing visibility: the greatest reached over half the horizon or more; no direction.\n"
     "Then the minimum and its direction when it is under 1500 m, or under half the prevailing and 5000 m.\n"
     "No maximum any more."},
    {"METAR today : Visibility (2)",
     "Metres in four figures, rounded down; {9999} for 10 km or more.",
     "Metres in four figures, rounded down: 50 m steps under 800 m, 100 m under 5000 m, 1000 m under 10 km; "
     "{9999} for 10 km or more.\n"
     "Changing too fast for a prevailing value: the lowest, with no direction.\n"
     "Not measured (automatic): {////}."},
};

std::vector<TopicPage> pages() {
    // Both pages show the same two forms, so they are kept here once.
    const std::string form1993 = symbolicForm[VisibilityFormula].formula, formToday = " VVVV    V%NV%NV%NV%ND%v=";
    // Course set 13, whose 7 km is taken as the prevailing visibility.
    Observation set13 = exampleObservation(), fog = set13, automatic = set13;
    // A minimum of 1400 m is under 1500 m and the maximum of 7000 m is over 5 km, so 1993 gives
    // both with directions, while today gives 7000 and then the minimum to the south-east. The
    // other two observations were copied before this and keep the plain example's values.
    set13.visibility = {false, 7000, 1400, Compass::SE, 7000, Compass::N};
    // 750 m is a whole number of 50 m steps, so rounding down leaves it as it is.
    fog.visibility = {false, 750, 750, Compass::N, 750, Compass::N};
    // Visibility under 1500 m calls for a runway range. Its extremes are 50 m from the mean, not
    // beyond it, and its halves are equal.
    fog.runways = {{.runway = 27, .mean = 900, .oneMinuteLow = 850, .oneMinuteHigh = 950, .firstHalf = 900, .lastHalf = 900}};
    fog.weather = {makeWeather(Descriptor::None, {Phenomenon::FG})};
    automatic.automatic = true;
    // The figures copied from the example stay in place; this flag marks them as not measured, the
    // case the text shows as {////}.
    automatic.visibility.notObserved = true;
    return {page(words[0], {form1993}, {formToday},
                 {pair("Course set 13, with 7 km over most of the horizon", set13, {"Visibility"}, setGroups(13, 2, 2),
                       {GroupKind::Visibility, GroupKind::MinimumVisibility})}),
            page(words[1], {form1993}, {formToday},
                 {todayOnly("Fog", fog, {GroupKind::Visibility}, {"Visibility"}),
                  todayOnly("An automatic station", automatic, {GroupKind::Automatic, GroupKind::Visibility},
                            {"Visibility"})})};
}

}  // namespace

constexpr TodayTopic visibilityTopic{"today-visibility", " Visibility ", pages};

}  // namespace today
