#pragma once
// The stock of one perk.
namespace zuGame {

class PerkDataAccessor {
public:
    // Perks in stock.
    int remain = 0;
};

}  // namespace zuGame
