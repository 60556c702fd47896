// Placeholder until this section lands.
#include "lessons/wind_shear.h"
void windShearLesson() {}
