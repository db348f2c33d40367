// A depth-first search over boards for a clearing or a dead-end sequence of pairs.
#include "support/solver.h"

#include <cstdlib>
#include <functional>
#include <random>
#include <set>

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

std::vector<Move> PaperBoard::ValidMoves() const {
    std::vector<Move> moves;
    for (int a = 0; a < cols * rows; ++a) {
        for (int b = a + 1; b < cols * rows; ++b) {
            if (faces[a] < 0 || faces[a] != faces[b]) {
                continue;
            }
            int c1 = a / rows + 1, r1 = a % rows + 1, c2 = b / rows + 1, r2 = b % rows + 1;
            if (InLine(c1, r1, c2, r2)) {
                moves.push_back({c1, r1, c2, r2});
            }
        }
    }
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

static std::optional<std::vector<Move>> Search(const PaperBoard& start,
                                               const std::function<bool(const PaperBoard&)>& goal,
                                               int budget) {
    std::set<std::vector<int>> seen;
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
