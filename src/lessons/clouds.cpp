// Placeholder until this section lands.
#include "lessons/clouds.h"
void cloudsLesson() {}
void cloudsRuleScreen() {}
void initCloudsLesson() {}
