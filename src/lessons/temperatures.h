// The temperatures lesson: T'T'/T'dT'd centred and labelled, with the
// rounding rule, the M prefix and a worked example.
#pragma once

void temperaturesLesson();
