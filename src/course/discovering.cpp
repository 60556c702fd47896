// Placeholder until this section lands.
#include "course/discovering.h"
void discoveringExercise() {}
void initDiscovering() {}
