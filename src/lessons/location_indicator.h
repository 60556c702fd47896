// The location-indicator lesson.
#pragma once

void locationIndicatorLesson();
void initLocationIndicatorLesson();
