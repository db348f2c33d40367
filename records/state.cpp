// SPDX-License-Identifier: MIT
// The library's shared objects: those exported by name as data (the record, the paths, the
// clock, the best-time hand-over, the handles, the default sounds and the sayings) and the
// browser caption that stays inside the library.
#include "records/state.h"

// Starts zeroed, which is not the default setup: Layout and Skill become 1 only through
// SetDefaults, so ReadConfig has to run before the settings are used. ReadConfig and WriteConfig
// move it as one raw image of 2128 bytes, so it can hold nothing but plain data. GetTableRecord
// returns pointers into it for skills 0 to 2, and a change made through one reaches the file only
// with the next WriteConfig.
sHSTable FileRecord;
// Must hold the path before ReadConfig or WriteConfig is called. At most 127 characters fit, so
// WriteConfig's longer buffer has room for the ".new" it appends.
WCHAR ConfigFile[128];
// The best time dialog prints this padded to four places: 95 appears as "  95 is the Fastest
// Time!".
int TimerValue;
// The best time and High Scores dialogs set this when they open and clear it when OK closes them.
// It is a plain flag, not a count, so the first dialog to close ends the pause for both.
bool TimerPaused;
// Has to be set before the best time dialog opens, because the message is chosen once, during
// WM_INITDIALOG.
int HSPlace;
// Emptied when the best time dialog opens and filled when OK is pressed. It receives at most 13
// characters, which also fit a 15-unit Name field of the record; an empty edit box leaves it
// empty.
WCHAR LastHSName[16];
HWND hWnd;
HINSTANCE hInst;
HINSTANCE dllInst;
// What the path buffer holds at load time is never read: the sound dialog fills it before the
// browser looks at it.
WCHAR SoundPath[260] = u"\\windows\\alarm5.wav";
// Declared in state.h without the export attribute, unlike the objects above, which take their C
// linkage and visibility from the interface header.
WCHAR BrowseTitle[128];

// Indexed by SoundEvent, so the order must follow the enum: entry 3, SOUND_TILE_TAP, is the tile
// tap file. SetDefaults copies each path into the sound entry of the same index and cuts it at 127
// characters. A const object at namespace scope would be local to this source; the extern
// declaration in the included header is what gives it external linkage.
const WCHAR* const DefaultSoundArray[SOUND_EVENT_COUNT] = {
    u"\\Windows\\zidide_newgame.wav",    u"\\Windows\\zidide_gameover.wav",
    u"\\Windows\\zidide_boardclear.wav", u"\\Windows\\zidide_tiletap.wav",
    u"\\Windows\\zidide_tilematch.wav",
};

// The sayings shown to a winner, picked by a random number modulo 72.
const char* const WisdomTable[72] = {
    "Plan to be spontaneous tomorrow.",
    "Is reincarnation making a comeback?",
    "A tidy board is a sign of a well-rested pen.",
    "Every pair you match makes a tile somewhere very happy.",
    "The clock stopped worrying about you ages ago.",
    "Patience is a virtue, but a hint costs sixty seconds.",
    "Today's lucky number is the one you were about to pick.",
    "Great minds think alike; the tiles just match.",
    "You cleared the board. The board would like a word.",
    "Even the smallest tile dreams of being picked first.",
    "If at first you succeed, try not to look astonished.",
    "Gravity: the only thing that never takes a day off.",
    "Your pen deserves a tiny medal and a long nap.",
    "The early tile gets the match; the late one gets a hint.",
    "Rome was not cleared in one game either.",
    "Nobody knows the trouble you have undone.",
    "A clean board today keeps the hint button away.",
    "Behind every cleared board is a slightly smug player.",
    "Remember to blink. The tiles will wait for you.",
    "Some people knit. You remove tiles in pairs.",
    "The stylus is mightier than the sword, and much lighter.",
    "Life is short. Match the tiles at the bottom first.",
    "You win! The tiles have agreed never to speak of it.",
    "Well done. The empty board has never looked so roomy.",
    "Hard work pays off. Eventually. Sometimes. Today!",
    "Two of a kind is company; seventy-two is a board.",
    "Your reward is a fresh board and the same old clock.",
    "Always match your socks before you match the tiles.",
    "Tomorrow is the first day of the rest of the week.",
    "Never trust a tile that looks too pleased with itself.",
    "The secret of success is knowing which tile comes next.",
    "Keep calm and tap the matching pair.",
    "A penguin never brags about its best time.",
    "Fortune favours the player who reads the diagonals.",
    "Two peas in a pod, two tiles in a row, one happy you.",
    "You are now qualified to tidy the kitchen drawer.",
    "An empty board is just a full board with ambition.",
    "Whoever said it could not be done has not met you.",
    "Procrastinators of the world, unite! Next week.",
    "Some days you are the pen, some days you are the tile.",
    "The shortest distance between two tiles is a match.",
    "Practice makes better. Perfect is on back order.",
    "Never put off till tomorrow what you can match today.",
    "Take a bow. Carefully, the screen is quite small.",
    "A good player knows when to stop. Not yet, though.",
    "Your tiles are gone, but your legend lives on.",
    "The board is clear, and so is your conscience.",
    "It is not about winning. But winning is rather nice.",
    "Help! I am trapped inside a pocket computer!",
    "Be kind to your stylus; it has seen things.",
    "If a tile falls and nobody sees it, it still counts.",
    "Every cloud has a silver lining and a matching cloud.",
    "Success is one part luck and ninety-nine parts tapping.",
    "The tiles whisper your name. They pronounce it wrong.",
    "A wise player hints rarely and undoes even less.",
    "When life hands you tiles, make pairs.",
    "Nothing beats an empty board, except maybe a nap.",
    "Your clock is impressed. It just hides it very well.",
    "Optimism: believing the next deal will be easier.",
    "Do not count your tiles before they are matched.",
    "Remember: snacks are the fuel of champions.",
    "Today is a good day to try the Hard level. Or not.",
    "The early bird gets the worm; the patient one gets the pair.",
    "Your fingers are fast, but your thinking is faster.",
    "A match made in heaven, or at least in the bottom row.",
    "The best time to clear a board is whenever you just did.",
    "Somewhere a tile is telling its friends about you.",
    "Congratulations! You are officially tile-free.",
    "Think outside the box, but tap inside the board.",
    "Quiet please, the tiles are still in shock.",
    "Every ending is just a new deal in disguise.",
    "If you can read this, the board is empty. Hooray!",
};
