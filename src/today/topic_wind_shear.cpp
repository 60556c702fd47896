// METAR today: wind shear, by runway only, the take-off and landing words gone.
#include "today/then.h"
#include "today/topics.h"

namespace today {

namespace {

constexpr PageWords words = {
    "METAR today : Wind shear",
    "Shear between the runway and 500 m, along the take-off path ({TKOF}) or the landing path ({LDG}), with "
    "the runway's number.",
    "{WS R} and the runway's number, with {L}, {C} or {R} for a parallel runway; one group per runway, or "
    "{WS ALL RWY} for them all.\n"
    "The take-off and landing words are gone: a group covers either path or both.\n"
    "The layer up to 500 m (1600 ft) is as before.",
};

std::vector<TopicPage> pages() {
    // Both start from the plain example; the copy is made before either gets its shear, so the
    // second names no single runway.
    Observation one = exampleObservation(), all = one;
    // No side, so the runway is written without a letter.
    one.windShearRunways = {{24, RunwaySide::None}};
    all.windShearAllRunways = true;
    // The same runway 24 as in the observation above; change both together, or the two sides of
    // the pair will disagree.
    const std::string takeOff1993 = filledIn(TakeOffWindShearFormula, {{"DRDR", "24"}});
    // In 1993 the two paths had a form each and could both be given; today's two forms are one per
    // runway or one for all.
    return {page(words,
                 {symbolicForm[TakeOffWindShearFormula].formula, "and/or", symbolicForm[LandingWindShearFormula].formula},
                 {" !W!S! !RD%RD%R=", "or", " !W!S! !A!L!L! !R!W!Y="},
                 {pair("On the take-off path", one, {"Wind shear"}, {takeOff1993}, {GroupKind::WindShear}),
                  todayOnly("On every runway", all, {GroupKind::WindShear})})};
}

}  // namespace

constexpr TodayTopic windShearTopic{"today-wind-shear", " Wind shear ", pages};

}  // namespace today
