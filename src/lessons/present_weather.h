// The present-weather lesson.
#pragma once

void presentWeatherLesson();
void initPresentWeatherLesson();
