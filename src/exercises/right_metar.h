// The right METAR exercise.
#pragma once

void runRightMetar();
