// The runway-visual-range lesson.
#pragma once

void rvrLesson();
void initRvrLesson();
