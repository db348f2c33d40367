// The match rule: two tiles of one face pair when they share a column or a row, at any
// distance and whatever stands between them, or when they are diagonal neighbours.
#include "game/match.h"

sBoardPos Candidates[MAX_CANDIDATES];
int32_t CandidateCount;

void AddCandidate(int32_t candCol, int32_t candRow, int32_t tileCol, int32_t tileRow) {
    if (CandidateCount >= MAX_CANDIDATES) {
        return;
    }
    if (CellAt(candCol, candRow).Face != CellAt(tileCol, tileRow).Face) {
        return;
    }
    for (int32_t i = 0; i < CandidateCount; ++i) {
        if (Candidates[i].Col == candCol && Candidates[i].Row == candRow) {
            return;
        }
    }
    Candidates[CandidateCount] = {candCol, candRow};
    ++CandidateCount;
}

namespace {

void OfferCell(int32_t candCol, int32_t candRow, int32_t tileCol, int32_t tileRow) {
    if (CellAt(candCol, candRow).Occupied) {
        AddCandidate(candCol, candRow, tileCol, tileRow);
    }
}

}  // namespace

// Each scan moves away from the tile and runs into the border, which holds no tile; the
// diagonal neighbours come last. The order decides which partner FirstMatch reports.
void CollectCandidates(int32_t col, int32_t row) {
    for (int32_t r = row - 1; r >= 0; --r) {
        OfferCell(col, r, col, row);
    }
    for (int32_t r = row + 1; r < BoardRows; ++r) {
        OfferCell(col, r, col, row);
    }
    for (int32_t c = col - 1; c >= 0; --c) {
        OfferCell(c, row, col, row);
    }
    for (int32_t c = col + 1; c < BoardCols; ++c) {
        OfferCell(c, row, col, row);
    }
    OfferCell(col - 1, row - 1, col, row);
    OfferCell(col + 1, row - 1, col, row);
    OfferCell(col - 1, row + 1, col, row);
    OfferCell(col + 1, row + 1, col, row);
}

bool IsMatch(int32_t col, int32_t row, int32_t otherCol, int32_t otherRow) {
    CandidateCount = 0;
    CollectCandidates(col, row);
    for (int32_t i = 0; i < CandidateCount; ++i) {
        if (Candidates[i].Col == otherCol && Candidates[i].Row == otherRow) {
            return true;
        }
    }
    return false;
}

bool FirstMatch(int32_t col, int32_t row, int32_t& partnerCol, int32_t& partnerRow) {
    CandidateCount = 0;
    CollectCandidates(col, row);
    if (CandidateCount == 0) {
        return false;
    }
    partnerCol = Candidates[0].Col;
    partnerRow = Candidates[0].Row;
    return true;
}

bool FindAnyMove(int32_t& tileCol, int32_t& tileRow, int32_t& partnerCol, int32_t& partnerRow) {
    CandidateCount = 0;
    for (int32_t col = 1; col <= BoardCols - 2; ++col) {
        for (int32_t row = 1; row <= BoardRows - 2; ++row) {
            if (CellAt(col, row).Occupied && FirstMatch(col, row, partnerCol, partnerRow)) {
                tileCol = col;
                tileRow = row;
                return true;
            }
        }
    }
    return false;
}
