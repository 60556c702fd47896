// Placeholder until this section lands.
#include "exercises/find_the_mistake.h"
void initFindTheMistake() {}
void runFindTheMistake() {}
