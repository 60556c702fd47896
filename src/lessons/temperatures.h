// The temperatures lesson.
#pragma once

void temperaturesLesson();
