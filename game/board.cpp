// The board's global state. Before the first deal it describes the Large layout at Hard, the
// values that stay in force when the settings name a layout or skill outside the tables.
#include "game/board.h"

sBoardCell Board[BOARD_STRIDE * BOARD_STRIDE];

int32_t BoardCols = 14;
int32_t BoardRows = 14;
int32_t OriginX = 28;
int32_t OriginY = 1;

int32_t FaceKinds = 36;
int32_t FaceCopies = 4;
int32_t FacePool[FACE_COUNT];

int32_t TilesLeft = 144;
int32_t SelCol = NO_CELL;
int32_t SelRow = NO_CELL;

bool HintShown;
sBoardPos HintTile;
sBoardPos HintPartner;
bool UndoAvailable;
sUndoRecord UndoRecord;

HWND hGameWindow;
