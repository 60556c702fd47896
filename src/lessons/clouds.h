// The clouds lesson and its rule 1-3-5 screen.
#pragma once

void cloudsLesson();
void cloudsRuleScreen();
void initCloudsLesson();
