// Placeholder until this section lands.
#include "lessons/rvr.h"
void rvrLesson() {}
void initRvrLesson() {}
