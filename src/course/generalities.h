// The text screens that open the course: generalities and first approach.
#pragma once

void generalitiesScreen();
void firstApproachScreen();
void firstApproachScreen2();
