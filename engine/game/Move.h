#pragma once

#include <cstdint>
#include <string_view>

namespace SolitaireEngine {

class SolStack;

// One step to take on the piles as they are when it is played: it refers to piles, never to
// copies of cards.
class Move {
public:
    enum class MoveType : int32_t { Move = 0, Deal = 1, OpenTop = 2 };

    SolStack* fromStack = nullptr;
    int32_t cardIndex = 0;
    SolStack* toStack = nullptr;
    MoveType moveType = MoveType::Move;

    void Print() const;
    static std::string_view TypeName(MoveType type);
};

} // namespace SolitaireEngine
