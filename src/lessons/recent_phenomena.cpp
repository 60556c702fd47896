// Placeholder until this section lands.
#include "lessons/recent_phenomena.h"
void recentPhenomenaLesson() {}
