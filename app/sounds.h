// SPDX-License-Identifier: MIT
// The rule that decides whether one of the five moments of play (SoundEvent, shared with the
// library's options dialogs) sounds its WAV file.
#pragma once

#include "records/quenzolar.h"

// Starts the event's sound unless the game is muted or the event is switched off. Reads the
// settings afresh every time, so a change in the options is heard at the next event.
void PlayGameSound(SoundEvent event);
