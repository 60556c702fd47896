// Placeholder until this section lands.
#include "exercises/observation_sets.h"
void initObservationSets() {}
