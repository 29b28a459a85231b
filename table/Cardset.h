#pragma once

#include <string>
#include <vector>

namespace SolitaireEngine {

// The index table of a card sprite sheet: entry k is the sheet position of the sprite for code k
// (0 to 51 a card by its index, then the extra sprites below).
class Cardset {
public:
    enum SpriteIndex { shadow = 0, cardback = 52, placeholder = 53, carddesign = 54 };

    std::vector<int> spriteIndices;

    static std::vector<std::string> Titles();
    static int Count() { return 6; }

    // Fills the table named `path` ("cardset1" to "cardset6"); other names load the first.
    const std::vector<int>& LoadIndices(const std::string& path);
    // Codes outside the table read entry 0. The table must have been loaded.
    int GetIndex(int i) const;
    int operator[](int i) const { return GetIndex(i); }

    void cardset1_indices();
    void cardset2_indices();
    void cardset3_indices();
    void cardset4_indices();
    void cardset5_indices();
    void cardset6_indices();

private:
    void _build(const char* name, const int (&suitOrder)[4], bool extras);
};

} // namespace SolitaireEngine
