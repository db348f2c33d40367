// SPDX-License-Identifier: MIT
// The match rule: two tiles of one face pair when they share a column or a row, at any
// distance and whatever stands between them, or when they are diagonal neighbours.
#include "game/match.h"

void AddCandidate(const sBoard& board, int32_t candCol, int32_t candRow, int32_t tileCol,
                  int32_t tileRow, sCandidates& found) {
    if (found.Count >= MAX_CANDIDATES) {
        return;
    }
    if (board.At(candCol, candRow).Face != board.At(tileCol, tileRow).Face) {
        return;
    }
    for (int32_t i = 0; i < found.Count; ++i) {
        if (found.Cells[i].Col == candCol && found.Cells[i].Row == candRow) {
            return;
        }
    }
    found.Cells[found.Count] = {candCol, candRow};
    ++found.Count;
}

namespace {

void OfferCell(const sBoard& board, int32_t candCol, int32_t candRow, int32_t tileCol,
               int32_t tileRow, sCandidates& found) {
    if (board.At(candCol, candRow).Occupied) {
        AddCandidate(board, candCol, candRow, tileCol, tileRow, found);
    }
}

}  // namespace

// Each scan moves away from the tile and runs into the border, which holds no tile; the
// diagonal neighbours come last. The order decides which partner FirstMatch reports.
void CollectCandidates(const sBoard& board, int32_t col, int32_t row, sCandidates& found) {
    for (int32_t r = row - 1; r >= 0; --r) {
        OfferCell(board, col, r, col, row, found);
    }
    for (int32_t r = row + 1; r < board.Rows; ++r) {
        OfferCell(board, col, r, col, row, found);
    }
    for (int32_t c = col - 1; c >= 0; --c) {
        OfferCell(board, c, row, col, row, found);
    }
    for (int32_t c = col + 1; c < board.Cols; ++c) {
        OfferCell(board, c, row, col, row, found);
    }
    OfferCell(board, col - 1, row - 1, col, row, found);
    OfferCell(board, col + 1, row - 1, col, row, found);
    OfferCell(board, col - 1, row + 1, col, row, found);
    OfferCell(board, col + 1, row + 1, col, row, found);
}

bool IsMatch(const sBoard& board, int32_t col, int32_t row, int32_t otherCol, int32_t otherRow) {
    sCandidates found;
    CollectCandidates(board, col, row, found);
    for (int32_t i = 0; i < found.Count; ++i) {
        if (found.Cells[i].Col == otherCol && found.Cells[i].Row == otherRow) {
            return true;
        }
    }
    return false;
}

bool FirstMatch(const sBoard& board, int32_t col, int32_t row, int32_t& partnerCol,
                int32_t& partnerRow) {
    sCandidates found;
    CollectCandidates(board, col, row, found);
    if (found.Count == 0) {
        return false;
    }
    partnerCol = found.Cells[0].Col;
    partnerRow = found.Cells[0].Row;
    return true;
}

bool FindAnyMove(const sBoard& board, int32_t& tileCol, int32_t& tileRow, int32_t& partnerCol,
                 int32_t& partnerRow) {
    for (int32_t col = 1; col <= board.Cols - 2; ++col) {
        for (int32_t row = 1; row <= board.Rows - 2; ++row) {
            if (board.At(col, row).Occupied &&
                FirstMatch(board, col, row, partnerCol, partnerRow)) {
                tileCol = col;
                tileRow = row;
                return true;
            }
        }
    }
    return false;
}

bool HasAnyMove(const sBoard& board) {
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    return FindAnyMove(board, tileCol, tileRow, partnerCol, partnerRow);
}
