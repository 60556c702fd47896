// Placeholder until this section lands.
#include "lessons/cavok.h"
void cavokLesson() {}
void initCavokLesson() {}
