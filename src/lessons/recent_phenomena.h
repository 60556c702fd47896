// The recent-phenomena lesson.
#pragma once

void recentPhenomenaLesson();
