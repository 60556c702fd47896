// The web page's mirror of the screen (mirror.js): told of the screen in
// words at every wait, and asked for the take-your-time setting.
#pragma once

// From now on, before the course starts.
void mirrorTheScreen();
