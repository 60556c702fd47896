// The wind-shear lesson: the take-off and landing forms and their parts,
// with the shared runway-number screen.
#pragma once

void windShearLesson();
void windShearFormsScreen();
