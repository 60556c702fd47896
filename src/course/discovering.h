// The matching exercise that discovers the symbolic form.
#pragma once

void discoveringExercise();
void initDiscovering();
