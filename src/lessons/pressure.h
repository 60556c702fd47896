// The pressure lesson.
#pragma once

void pressureLesson();
void initPressureLesson();
