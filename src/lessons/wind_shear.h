// The wind-shear lesson.
#pragma once

void windShearLesson();
