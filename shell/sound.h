#pragma once

#include <QString>

// Short sounds accompany the game's events. Events 1 to 8 each play one of the four files
// brelk1.wav to brelk4.wav; event 0 is the switch that turns all sound off and on again.
// Sound is on at every start; the switch is not stored.
//
//   event  file          event  file
//   1      brelk1.wav    5      brelk4.wav
//   2      brelk2.wav    6      brelk4.wav
//   3      brelk3.wav    7      brelk3.wav
//   4      brelk4.wav    8      brelk2.wav
//   9 and any other number: no sound.

// n = 0 switches the sounds over and answers whether they are now on. Any other n answers
// false while the sounds are off. Otherwise it starts the event's file, if the event has
// one, and answers true at once, without waiting for the sound. A new sound stops the one
// still playing. A file that cannot be found, or a machine without sound output, plays
// nothing and is not reported.
bool PlaySoundEvent(unsigned n);

// The absolute path of the file the last PlaySoundEvent started, or an empty string when
// none was started since the previous call; clears it. Lets tests see where an event went.
QString TakeLastSoundStarted();

// Whether a sound file is still being read in the background. Ending the program in the
// middle of a read leaves the reader's buffers behind, so tests wait for this to clear.
bool IsSoundLoading();
