// "Take your time": a setting for students who read slowly. With it on,
// every timed pause that leaves something to read on the screen (a message
// box, the answer's feedback, a name spelled out, a title page) lasts until
// the student clicks or presses a key. Off, the pauses keep their lengths.
#pragma once

// Off unless the program is told otherwise before the course starts.
extern bool takeYourTime;

// pause(milliseconds), or with take your time on a wait for a click or a
// key. The click is not a click on the screen: it hits nothing, and a
// button still held from it is let go before the next waitClick counts one.
void readingPause(int milliseconds);
// With take your time on, the same wait after a pause that must keep its
// length (the credits, which calibrate the pauses); nothing otherwise.
void readingWait();
