// Placeholder until the report examples land: the entry returns at once.
#include "course/report_examples.h"
void reportExamples() {}
