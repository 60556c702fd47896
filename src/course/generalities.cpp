// Placeholder until the generalities land: the entry returns at once.
#include "course/generalities.h"
void generalitiesScreen() {}
void firstApproachScreen() {}
void firstApproachScreen2() {}
