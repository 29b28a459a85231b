/*
 * Pins the first six cards that seed 1 gives a shuffled deck.
 */
#include "engine/game/SolGame.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;

TEST(Smoke, DealsTheWorkedShuffle) {
    Rand r(1);
    Stack s;
    s.AddDeck();
    s.Shuffle(&r);
    EXPECT_EQ(s.CardsAt(0, 6).Print(), "DA CQ D7 S6 C8 S5");
}
