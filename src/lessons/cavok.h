// The CAVOK lesson.
#pragma once

void cavokLesson();
void initCavokLesson();
