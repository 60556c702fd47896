// Placeholder until the detailed-study menu lands: the entry returns at once.
#include "course/detailed_study.h"
void detailedStudyMenu() {}
