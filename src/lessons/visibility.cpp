// Placeholder until this section lands.
#include "lessons/visibility.h"
void visibilityLesson() {}
void initVisibilityLesson() {}
