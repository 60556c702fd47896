// The topics of the METAR today section, in the order of its menu. Each
// topic's row stands beside its pages, in a file of its own:
// today/topic_<name>.cpp.
#pragma once

#include "today/today_menu.h"

namespace today {

extern const TodayTopic observationTimeTopic, windTopic, visibilityTopic, rvrTopic, presentWeatherTopic,
    cloudsTopic, cavokTopic, recentWeatherTopic, windShearTopic, newGroupsTopic, unchangedTopic, trendTopic;

}  // namespace today
