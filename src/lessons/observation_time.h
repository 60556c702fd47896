// The observation-time lesson.
#pragma once

void observationTimeLesson();
