// SPDX-License-Identifier: MIT
// A depth-first search over boards for a clearing or a dead-end sequence of pairs.
#include "support/solver.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <unordered_set>

namespace ce::test {

int PaperBoard::TilesLeft() const {
    int count = 0;
    for (int face : faces) {
        count += face >= 0 ? 1 : 0;
    }
    return count;
}

static bool InLine(int c1, int r1, int c2, int r2) {
    return c1 == c2 || r1 == r2 || (std::abs(c1 - c2) == 1 && std::abs(r1 - r2) == 1);
}

// The pairs in the order of their first tile, then of their second: each tile is paired only
// with the later tiles of its own face.
std::vector<Move> PaperBoard::ValidMoves() const {
    std::vector<std::vector<int>> laterOfFace;
    for (int at = 0; at < cols * rows; ++at) {
        if (faces[at] >= 0) {
            if (faces[at] >= static_cast<int>(laterOfFace.size())) {
                laterOfFace.resize(faces[at] + 1);
            }
            laterOfFace[faces[at]].push_back(at);
        }
    }
    std::vector<Move> moves;
    for (const std::vector<int>& tiles : laterOfFace) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                const int a = tiles[i], b = tiles[j];
                int c1 = a / rows + 1, r1 = a % rows + 1, c2 = b / rows + 1, r2 = b % rows + 1;
                if (InLine(c1, r1, c2, r2)) {
                    moves.push_back({c1, r1, c2, r2});
                }
            }
        }
    }
    std::sort(moves.begin(), moves.end(), [this](const Move& x, const Move& y) {
        const int xa = (x.firstCol - 1) * rows + x.firstRow - 1;
        const int ya = (y.firstCol - 1) * rows + y.firstRow - 1;
        const int xb = (x.secondCol - 1) * rows + x.secondRow - 1;
        const int yb = (y.secondCol - 1) * rows + y.secondRow - 1;
        return xa != ya ? xa < ya : xb < yb;
    });
    return moves;
}

PaperBoard PaperBoard::After(const Move& move) const {
    PaperBoard next = *this;
    next.faces[(move.firstCol - 1) * rows + move.firstRow - 1] = -2;
    next.faces[(move.secondCol - 1) * rows + move.secondRow - 1] = -2;
    for (int col = 1; col <= cols; ++col) {
        std::vector<int> stack;
        for (int row = 1; row <= rows; ++row) {
            int face = next.At(col, row);
            if (face >= 0) {
                stack.push_back(face);
            }
        }
        int first = rows - static_cast<int>(stack.size());
        for (int row = 1; row <= rows; ++row) {
            next.faces[(col - 1) * rows + row - 1] = row > first ? stack[row - first - 1] : -1;
        }
    }
    return next;
}

// The boards seen, hashed: the search visits up to its budget of them, and an ordered set of
// whole boards made each lookup a chain of long comparisons.
struct FacesHash {
    size_t operator()(const std::vector<int>& faces) const {
        size_t hash = faces.size();
        for (int face : faces) {
            hash = hash * 1000003u ^ static_cast<size_t>(face + 2);
        }
        return hash;
    }
};

static std::optional<std::vector<Move>> Search(const PaperBoard& start,
                                               const std::function<bool(const PaperBoard&)>& goal,
                                               int budget) {
    std::unordered_set<std::vector<int>, FacesHash> seen;
    std::vector<Move> path;
    std::function<bool(const PaperBoard&)> visit = [&](const PaperBoard& board) {
        if (goal(board)) {
            return true;
        }
        if (--budget < 0 || !seen.insert(board.faces).second) {
            return false;
        }
        for (const Move& move : board.ValidMoves()) {
            path.push_back(move);
            if (visit(board.After(move))) {
                return true;
            }
            path.pop_back();
        }
        return false;
    };
    if (visit(start)) {
        return path;
    }
    return std::nullopt;
}

std::optional<std::vector<Move>> FindWinningSequence(const PaperBoard& board) {
    return Search(
        board, [](const PaperBoard& b) { return b.TilesLeft() == 0; }, 200000);
}

// Dead ends are rare under such a permissive rule, so random play-outs (with a fixed seed, the
// same every run) find one far sooner than an exhaustive search.
std::optional<std::vector<Move>> FindLosingSequence(const PaperBoard& board) {
    std::mt19937 random(12345);
    for (int attempt = 0; attempt < 20000; ++attempt) {
        PaperBoard current = board;
        std::vector<Move> path;
        for (std::vector<Move> moves = current.ValidMoves(); !moves.empty();
             moves = current.ValidMoves()) {
            std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
            path.push_back(moves[pick(random)]);
            current = current.After(path.back());
        }
        if (current.TilesLeft() > 0) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace ce::test
