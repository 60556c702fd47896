// The recent-phenomena lesson: the recent phenomena that may be reported,
// with their codes, and three remarks.
#pragma once

void recentPhenomenaLesson();
void recentPhenomenaRemarks();
