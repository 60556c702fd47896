// Placeholder until this section lands.
#include "lessons/observation_time.h"
void observationTimeLesson() {}
