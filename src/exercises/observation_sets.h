// The eighteen observation sets.
#pragma once

void initObservationSets();
