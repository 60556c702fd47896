// The wind lesson and the 36 wind directions.
#pragma once

void windLesson();
void windDirectionsScreen();
void initWindLesson();
