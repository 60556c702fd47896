// Placeholder until this section lands.
#include "exercises/right_metar.h"
void runRightMetar() {}
