/*
 * Builds the table that translates sprite codes into positions on a card sheet. LoadIndices picks
 * a layout by name, and each layout hands _build a suit order and says whether entries for the
 * extra sprites follow the cards. Every load replaces the one shared table, which GetIndex then
 * reads, so loading comes before lookup.
 */
#include "table/Cardset.h"

#include "engine/cards/Stack.h"
#include "platform/Log.h"

namespace SolitaireEngine {

namespace {

void _log(const char* line) {
    Platform::Log(QString::fromLatin1(line));
}

constexpr int spades = int(Suit::Spades), diamonds = int(Suit::Diamonds), clubs = int(Suit::Clubs),
              hearts = int(Suit::Hearts);

} // namespace

std::vector<std::string> Cardset::Titles() {
    return {"cardset 1", "cardset 2", "cardset 3", "cardset 4", "cardset 5", "cardset 6"};
}

// The result refers to the member table itself, so a later load changes what an earlier caller
// sees through it.
const std::vector<int>& Cardset::LoadIndices(const std::string& path) {
    const std::string name = path + "_indices";
    if (name == "cardset1_indices")
        cardset1_indices();
    else if (name == "cardset2_indices")
        cardset2_indices();
    else if (name == "cardset3_indices")
        cardset3_indices();
    else if (name == "cardset4_indices")
        cardset4_indices();
    else if (name == "cardset5_indices")
        cardset5_indices();
    else if (name == "cardset6_indices")
        cardset6_indices();
    else {
        _log("no spritesheet index loaded");
        // An unknown name still leaves a filled table behind.
        cardset1_indices();
    }
    return spriteIndices;
}

int Cardset::GetIndex(int i) const {
    if (spriteIndices.empty()) return 0;
    // Negative codes and codes past the end share entry 0; a table without extras treats code 52
    // this way.
    if (i < 0 || i >= int(spriteIndices.size())) i = 0;
    return spriteIndices[i];
}

void Cardset::_build(const char* name, const int (&suitOrder)[4], bool extras) {
    _log(name);
    spriteIndices.clear();
    Stack deck;
    // Suits follow the given order, each from ace to king, so the suit order alone sets the card
    // layouts apart.
    for (int suit : suitOrder)
        for (int rank = int(Rank::Ace); rank <= int(Rank::King); ++rank)
            deck.AddCard(Suit(suit), Rank(rank));
    for (const CardRef& card : deck.cards)
        spriteIndices.push_back(card->GetIndex());
    // After 52 cards these become entries 52 to 55: the card back, placeholder and card design
    // codes map to themselves, and the last entry gives 0.
    if (extras) spriteIndices.insert(spriteIndices.end(), {52, 53, 54, 0});
}

void Cardset::cardset1_indices() {
    static const int order[4] = {spades, diamonds, clubs, hearts};
    _build("cardset1_indices", order, false);
}

void Cardset::cardset2_indices() {
    static const int order[4] = {hearts, diamonds, clubs, spades};
    _build("cardset2_indices", order, true);
}

void Cardset::cardset3_indices() {
    _log("cardset3_indices");
    cardset2_indices();
}

void Cardset::cardset4_indices() {
    static const int order[4] = {hearts, diamonds, spades, clubs};
    _build("cardset4_indices", order, true);
}

void Cardset::cardset5_indices() {
    _log("cardset5_indices");
    cardset4_indices();
}

void Cardset::cardset6_indices() {
    _log("cardset6_indices");
    cardset2_indices();
}

} // namespace SolitaireEngine
