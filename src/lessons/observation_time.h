// The observation-time lesson: the GGggZ group, on a single page.
#pragma once

void observationTimeLesson();
