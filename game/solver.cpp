// SPDX-License-Identifier: MIT
// The solver. Tiles never leave their column, so a position is the set of tiles removed from
// each column; a tile's row follows from how many tiles below it are left. The search tries
// the pairs of the rarest faces first, remembers the positions it has seen fail (a table
// keyed on the removed tiles), and never plays in one order two pairs of disjoint columns
// that it has already played in the other (sleep sets).
#include "game/solver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/match.h"

namespace {

constexpr int32_t MAX_TILES = BOARD_STRIDE * BOARD_STRIDE;
// The solver takes faces of up to 9 copies (a tile with 8 partners, as many as the match rule
// counts), so at most 16 faces of 9 give the most pairs: 16 * 36.
constexpr int32_t MAX_COPIES = MAX_CANDIDATES + 1;
constexpr int32_t MAX_MOVES = 16 * 36;
// Failed positions kept, at most; the table is smaller for a small budget.
constexpr uint64_t MAX_TABLE_SLOTS = uint64_t{1} << 22;
// Positions of the first, shortest search of a solve.
constexpr uint64_t FIRST_SLICE = 1000;
// How far a later search may move a pair in the order: less than a face count's step.
constexpr uint64_t TIE_BREAK_RANGE = 32;

struct sTile {
    int32_t Col;
    int32_t Face;
    int32_t Height;  // its place in the column's stack as dealt, 0 at the bottom
    int32_t Level;   // its place among the tiles left in its column, 0 at the bottom
    bool Alive;
};

struct sPair {
    int32_t A;
    int32_t B;
    int32_t Score;  // lower is tried first
    bool Sleeping;  // a commuting pair already played in the other order
};

// One level of the search: the pairs at this position, and the pairs handed down that it must
// not play.
struct sPly {
    sPair Moves[MAX_MOVES];
    int32_t MoveCount = 0;
    sPair Sleep[MAX_MOVES];
    int32_t SleepCount = 0;
};

uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

class Search {
public:
    // Start again on `board`. The tables are kept from one solve to the next: each solve keys
    // its positions with a salt of its own, so the failures of an earlier one never match.
    void Reset(const sBoard& board, uint64_t budget) {
        budget_ = budget;
        lastRow_ = board.Rows - 2;
        nodes_ = 0;
        exhausted_ = false;
        solutionLength_ = 0;
        tileCount_ = 0;
        for (std::vector<int32_t>& column : columnTiles_) {
            column.clear();
        }
        for (std::vector<int32_t>& group : faceTiles_) {
            group.clear();
        }
        // Salts come from other inputs of Mix than the tiles' keys (tile numbers below 2^32),
        // so that no salt is also a tile's key.
        hash_ = Mix(++solveCount_ << 32);
        TakeTiles(board);
        size_t slots = failed_.empty() ? 1024 : failed_.size();
        while (slots < budget * 2 && slots < MAX_TABLE_SLOTS) {
            slots *= 2;
        }
        if (slots != failed_.size()) {
            failed_.assign(slots, 0);
        }
    }

    bool TooManyCopies() const {
        for (int32_t face = 0; face <= FACE_COUNT; ++face) {
            if (faceTiles_[face].size() > static_cast<size_t>(MAX_COPIES)) {
                return true;
            }
        }
        return false;
    }

    // Short searches first, each twice as long as the one before and with the ties of the
    // order broken another way, so that one bad early choice does not spend the whole budget;
    // the last takes what is left. The failed positions stay known from one to the next: a
    // position is only recorded once its search is complete.
    void Run(sSolveResult& result) {
        uint64_t slice = FIRST_SLICE;
        for (restart_ = 0;; ++restart_) {
            const uint64_t left = budget_ - nodes_;
            limit_ = left <= 2 * slice ? budget_ : nodes_ + slice;
            exhausted_ = false;
            plies_[0].SleepCount = 0;
            if (Solve(0)) {
                result.Outcome = SolveOutcome::Cleared;
                result.MoveCount = solutionLength_;
                std::copy(solution_, solution_ + solutionLength_, result.Moves);
                break;
            }
            if (!exhausted_ || limit_ == budget_) {
                result.Outcome = exhausted_ ? SolveOutcome::Unknown : SolveOutcome::Impossible;
                break;
            }
            slice *= 2;
        }
        result.Nodes = nodes_;
    }

private:
    void TakeTiles(const sBoard& board) {
        for (int32_t col = 1; col <= board.Cols - 2; ++col) {
            for (int32_t row = board.Rows - 2; row >= 1 && board.At(col, row).Occupied; --row) {
                const int32_t height = lastRow_ - row;
                const int32_t face = std::clamp(board.At(col, row).Face, 0, FACE_COUNT);
                tiles_[tileCount_] = {col, face, height, height, true};
                columnTiles_[col].push_back(tileCount_);
                faceTiles_[face].push_back(tileCount_);
                hash_ ^= Mix(static_cast<uint64_t>(tileCount_));
                ++tileCount_;
            }
        }
        alive_ = tileCount_;
    }

    bool Pairs(const sTile& a, const sTile& b) const {
        if (a.Col == b.Col || a.Level == b.Level) {
            return true;
        }
        return (a.Col - b.Col == 1 || b.Col - a.Col == 1) &&
               (a.Level - b.Level == 1 || b.Level - a.Level == 1);
    }

    // Pairs whose tiles share no column with each other's commute: each leaves the other's
    // tiles where they are.
    bool Independent(const sPair& x, const sPair& y) const {
        const int32_t xa = tiles_[x.A].Col;
        const int32_t xb = tiles_[x.B].Col;
        const int32_t ya = tiles_[y.A].Col;
        const int32_t yb = tiles_[y.B].Col;
        return xa != ya && xa != yb && xb != ya && xb != yb;
    }

    // The last copies of a face go first, since nothing else can take their partners; among
    // equals, tiles high in their columns, whose removal moves fewer others.
    void ListMoves(sPly& ply) const {
        ply.MoveCount = 0;
        for (int32_t face = 0; face <= FACE_COUNT; ++face) {
            const std::vector<int32_t>& group = faceTiles_[face];
            int32_t left = 0;
            for (const int32_t tile : group) {
                left += tiles_[tile].Alive ? 1 : 0;
            }
            for (size_t i = 0; i < group.size(); ++i) {
                const sTile& a = tiles_[group[i]];
                if (!a.Alive) {
                    continue;
                }
                for (size_t j = i + 1; j < group.size(); ++j) {
                    const sTile& b = tiles_[group[j]];
                    if (b.Alive && Pairs(a, b)) {
                        const int32_t score =
                            left * 64 - a.Level - b.Level + TieBreak(group[i], group[j]);
                        ply.Moves[ply.MoveCount++] = {group[i], group[j], score, false};
                    }
                }
            }
        }
        std::stable_sort(ply.Moves, ply.Moves + ply.MoveCount,
                         [](const sPair& x, const sPair& y) { return x.Score < y.Score; });
    }

    // Nothing in the first search; later ones shuffle pairs of one face count a little.
    int32_t TieBreak(int32_t a, int32_t b) const {
        if (restart_ == 0) {
            return 0;
        }
        const uint64_t key = (restart_ * MAX_TILES + static_cast<uint64_t>(a)) * MAX_TILES +
                             static_cast<uint64_t>(b);
        return static_cast<int32_t>(Mix(key) % TIE_BREAK_RANGE);
    }

    void RemoveTile(int32_t id) {
        sTile& tile = tiles_[id];
        tile.Alive = false;
        for (const int32_t other : columnTiles_[tile.Col]) {
            if (tiles_[other].Height > tile.Height && tiles_[other].Alive) {
                --tiles_[other].Level;
            }
        }
        hash_ ^= Mix(static_cast<uint64_t>(id));
        --alive_;
    }

    void RestoreTile(int32_t id) {
        sTile& tile = tiles_[id];
        for (const int32_t other : columnTiles_[tile.Col]) {
            if (tiles_[other].Height > tile.Height && tiles_[other].Alive) {
                ++tiles_[other].Level;
            }
        }
        tile.Alive = true;
        hash_ ^= Mix(static_cast<uint64_t>(id));
        ++alive_;
    }

    sBoardPos PositionOf(int32_t id) const { return {tiles_[id].Col, lastRow_ - tiles_[id].Level}; }

    uint64_t& FailedSlot() { return failed_[hash_ & (failed_.size() - 1)]; }
    // Zero marks a free slot, so a stored key always has its lowest bit set.
    uint64_t StoredKey() const { return hash_ | 1; }

    bool Solve(int32_t depth) {
        if (alive_ == 0) {
            solutionLength_ = depth;
            return true;
        }
        if (FailedSlot() == StoredKey()) {
            return false;
        }
        if (Deadlocked()) {
            FailedSlot() = StoredKey();
            return false;
        }
        if (nodes_ == limit_) {
            exhausted_ = true;
            return false;
        }
        ++nodes_;
        sPly& ply = plies_[static_cast<size_t>(depth)];
        ListMoves(ply);
        MarkSleeping(ply);
        for (int32_t i = 0; i < ply.MoveCount; ++i) {
            const sPair move = ply.Moves[i];
            if (move.Sleeping) {
                continue;
            }
            FillChildSleep(ply, i, plies_[static_cast<size_t>(depth + 1)]);
            solution_[depth] = {PositionOf(move.A), PositionOf(move.B)};
            RemoveTile(move.A);
            RemoveTile(move.B);
            const bool cleared = Solve(depth + 1);
            RestoreTile(move.B);
            RestoreTile(move.A);
            if (cleared) {
                return true;
            }
            if (exhausted_) {
                return false;
            }
        }
        FailedSlot() = StoredKey();
        return false;
    }

    size_t SleepIndex(const sPair& pair) const {
        return static_cast<size_t>(pair.A) * MAX_TILES + static_cast<size_t>(pair.B);
    }

    // True when the last pairs of some faces wait on each other in a ring. The last two tiles
    // of a face, two or more columns apart, one on the bottom row, can only meet in that row,
    // so every tile below the other one must go first; a tile that is one of the last two of
    // its own face goes only with its partner, so that face's pair must go first.
    bool Deadlocked() const {
        int32_t lastTwo[FACE_COUNT + 1][2];
        uint64_t lastPairFaces = 0;
        for (int32_t face = 0; face <= FACE_COUNT; ++face) {
            int32_t left = 0;
            for (const int32_t tile : faceTiles_[face]) {
                if (tiles_[tile].Alive && left++ < 2) {
                    lastTwo[face][left - 1] = tile;
                }
            }
            if (left == 2) {
                lastPairFaces |= uint64_t{1} << face;
            }
        }
        uint64_t waitsFor[FACE_COUNT + 1] = {};
        for (int32_t face = 0; face <= FACE_COUNT; ++face) {
            if ((lastPairFaces >> face & 1) == 0) {
                continue;
            }
            const sTile& a = tiles_[lastTwo[face][0]];
            const sTile& b = tiles_[lastTwo[face][1]];
            const sTile& upper = a.Level > b.Level ? a : b;
            const sTile& lower = a.Level > b.Level ? b : a;
            if (a.Col - b.Col < 2 && b.Col - a.Col < 2) {
                continue;
            }
            if (lower.Level != 0 || upper.Level == 0) {
                continue;
            }
            for (const int32_t below : columnTiles_[upper.Col]) {
                const sTile& tile = tiles_[below];
                if (tile.Alive && tile.Height < upper.Height) {
                    waitsFor[face] |= (lastPairFaces >> tile.Face & 1) << tile.Face;
                }
            }
        }
        return HasRing(waitsFor);
    }

    // A ring in the graph of faces: repeatedly drop the faces that wait for nothing left.
    static bool HasRing(const uint64_t (&waitsFor)[FACE_COUNT + 1]) {
        uint64_t left = 0;
        for (int32_t face = 0; face <= FACE_COUNT; ++face) {
            left |= static_cast<uint64_t>(waitsFor[face] != 0) << face;
        }
        for (bool dropped = true; dropped && left != 0;) {
            dropped = false;
            for (int32_t face = 0; face <= FACE_COUNT; ++face) {
                if ((left >> face & 1) != 0 && (waitsFor[face] & left) == 0) {
                    left &= ~(uint64_t{1} << face);
                    dropped = true;
                }
            }
        }
        return left != 0;
    }

    // A pair handed down still stands at this position, since it shares no column with the
    // pair that led here.
    void MarkSleeping(sPly& ply) {
        const uint64_t stamp = ++stamp_;
        for (int32_t i = 0; i < ply.SleepCount; ++i) {
            sleepStamp_[SleepIndex(ply.Sleep[i])] = stamp;
        }
        for (int32_t i = 0; i < ply.MoveCount; ++i) {
            ply.Moves[i].Sleeping = sleepStamp_[SleepIndex(ply.Moves[i])] == stamp;
        }
    }

    // The child after Moves[index] sleeps on the pairs that commute with it and that this
    // position has played already or sleeps on itself.
    void FillChildSleep(const sPly& ply, int32_t index, sPly& child) const {
        const sPair& move = ply.Moves[index];
        child.SleepCount = 0;
        for (int32_t i = 0; i < ply.MoveCount; ++i) {
            const sPair& other = ply.Moves[i];
            if ((i < index || other.Sleeping) && i != index && Independent(other, move)) {
                child.Sleep[child.SleepCount++] = other;
            }
        }
    }

    uint64_t budget_ = 0;
    uint64_t limit_ = 0;  // where the running search stops
    uint64_t restart_ = 0;
    int32_t lastRow_ = 0;
    sTile tiles_[MAX_TILES] = {};
    int32_t tileCount_ = 0;
    int32_t alive_ = 0;
    std::vector<int32_t> columnTiles_[BOARD_STRIDE];
    std::vector<int32_t> faceTiles_[FACE_COUNT + 1];
    uint64_t hash_ = 0;
    uint64_t solveCount_ = 0;
    std::vector<uint64_t> failed_;
    // Per pair of tiles, the stamp of the last position that slept on it.
    std::vector<uint64_t> sleepStamp_ = std::vector<uint64_t>(MAX_TILES * MAX_TILES, 0);
    std::vector<sPly> plies_ = std::vector<sPly>(MAX_SOLUTION_MOVES + 1);
    uint64_t stamp_ = 0;
    uint64_t nodes_ = 0;
    bool exhausted_ = false;
    sSolverMove solution_[MAX_SOLUTION_MOVES] = {};
    int32_t solutionLength_ = 0;
};

}  // namespace

sSolveResult SolveBoard(const sBoard& board, uint64_t nodeBudget) {
    // One search per thread, so that its tables are made once.
    static thread_local Search search;
    sSolveResult result;
    search.Reset(board, nodeBudget);
    if (search.TooManyCopies()) {
        return result;
    }
    search.Run(result);
    return result;
}
