// The visibility lesson.
#pragma once

void visibilityLesson();
void initVisibilityLesson();
