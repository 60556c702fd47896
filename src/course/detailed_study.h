// The detailed-study menu, which also shows the full symbolic form.
#pragma once

void detailedStudyMenu();
