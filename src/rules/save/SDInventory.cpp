/*
 * Mirrors the five wallet amounts of GRInventory: Save pulls them into the record, and Reset
 * zeroes them before Load passes the record back to the rules.
 */
#include "rules/save/SDInventory.h"

#include "rules/GRInventory.h"

namespace zuGame {

void SDInventory::Reset() {
    m_battery = 0;
    m_mineral = 0;
    m_circuit = 0;
    m_skillPoint = 0;
    m_memory = 0;
    Load();
}

void SDInventory::Save() {
    m_battery = GRInventory::battery();
    m_mineral = GRInventory::mineral();
    m_circuit = GRInventory::circuit();
    m_skillPoint = GRInventory::skillPoint();
    m_memory = GRInventory::memory();
}

void SDInventory::Load() {
    GRInventory::LoadData(this);
}

}  // namespace zuGame
