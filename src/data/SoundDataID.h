/*
 * Defines the sound ids and lists the name of each playable sound beside its value. Ids start at 0
 * and have no gaps, so an id is also the index of its row in the sound table. The two members that
 * are not sounds, Invalid and MAX_NUM, lie just outside that range and are left out of the name
 * list.
 */
#pragma once
// Every sound of the game is played by its id; the sound table holds one row per id, in id order.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class SoundDataID : std::int32_t {
    // No sound is -1 here, because 0 is a real sound. Code used to enums whose zero means Unknown
    // must test for this member instead.
    Invalid = -1,
    // A zero-initialized SoundDataID is this sound, not Invalid, so a field with no sound has to
    // be set to Invalid explicitly.
    MainBGM = 0,
    GetMineralSE = 1,
    GetBatterySE = 2,
    GetItemJingle = 3,
    GunBulletSE = 4,
    PhantomBulletSE = 5,
    SplashBulletSE = 6,
    EnemyDeadSE = 7,
    BossDeadSE = 8,
    OpenTabMenuSE = 9,
    CloseTabMenuSE = 10,
    ChangeTabMenuSE = 11,
    OpenDialogMenuSE = 12,
    CloseDialogMenuSE = 13,
    OkDialogMenuSE = 14,
    CaptainCommandButtonSE = 15,
    // The five effect sounds are consecutive, with effect n at value 15 + n: 001 is 16 and 005 is
    // 20. Keep them together if an id is worked out from an effect number.
    CaptainCommandEffect001SE = 16,
    CaptainCommandEffect002SE = 17,
    CaptainCommandEffect003SE = 18,
    CaptainCommandEffect004SE = 19,
    CaptainCommandEffect005SE = 20,
    UFOIdleSE = 21,
    UFOMoveSE = 22,
    UFOTapSE = 23,
    CrewComboSelectSE = 24,
    CrewComboMissileSE = 25,
    CrewComboBeamSE = 26,
    CrewComboFunnelSE = 27,
    CrewComboFunnelBulletSE = 28,
    BuildCrewSE = 29,
    BuildHyperCoreSE = 30,
    LevelupSE = 31,
    TapSE = 32,
    TapEnemySE = 33,
    WeaponMissileSE = 34,
    WeaponLeaserSE = 35,
    FriendSE = 36,
    SpotSE = 37,
    TapFeverDropSE = 38,
    ItemBoughtSE = 39,
    ItemDropSE = 40,
    OpeningEnv = 41,
    // One past the last id, and so the number of sounds: ids 0 to 41 make 42. A new sound goes
    // just before it, takes value 42 and moves MAX_NUM to 43; putting it higher up would shift the
    // rows of the sounds below.
    MAX_NUM = 42,
};

template <>
struct EnumMembers<SoundDataID> {
    static constexpr std::string_view typeName = "SoundDataID";
    // The size equals MAX_NUM, and entry i holds id i. A size raised without a new line would
    // leave a last pair with an empty name and value 0, which is MainBGM. "Invalid" and "MAX_NUM"
    // are not found by a search of this list.
    static constexpr std::array<std::pair<std::string_view, SoundDataID>, 42> list{{
        {"MainBGM", SoundDataID::MainBGM},
        {"GetMineralSE", SoundDataID::GetMineralSE},
        {"GetBatterySE", SoundDataID::GetBatterySE},
        {"GetItemJingle", SoundDataID::GetItemJingle},
        {"GunBulletSE", SoundDataID::GunBulletSE},
        {"PhantomBulletSE", SoundDataID::PhantomBulletSE},
        {"SplashBulletSE", SoundDataID::SplashBulletSE},
        {"EnemyDeadSE", SoundDataID::EnemyDeadSE},
        {"BossDeadSE", SoundDataID::BossDeadSE},
        {"OpenTabMenuSE", SoundDataID::OpenTabMenuSE},
        {"CloseTabMenuSE", SoundDataID::CloseTabMenuSE},
        {"ChangeTabMenuSE", SoundDataID::ChangeTabMenuSE},
        {"OpenDialogMenuSE", SoundDataID::OpenDialogMenuSE},
        {"CloseDialogMenuSE", SoundDataID::CloseDialogMenuSE},
        {"OkDialogMenuSE", SoundDataID::OkDialogMenuSE},
        {"CaptainCommandButtonSE", SoundDataID::CaptainCommandButtonSE},
        {"CaptainCommandEffect001SE", SoundDataID::CaptainCommandEffect001SE},
        {"CaptainCommandEffect002SE", SoundDataID::CaptainCommandEffect002SE},
        {"CaptainCommandEffect003SE", SoundDataID::CaptainCommandEffect003SE},
        {"CaptainCommandEffect004SE", SoundDataID::CaptainCommandEffect004SE},
        {"CaptainCommandEffect005SE", SoundDataID::CaptainCommandEffect005SE},
        {"UFOIdleSE", SoundDataID::UFOIdleSE},
        {"UFOMoveSE", SoundDataID::UFOMoveSE},
        {"UFOTapSE", SoundDataID::UFOTapSE},
        {"CrewComboSelectSE", SoundDataID::CrewComboSelectSE},
        {"CrewComboMissileSE", SoundDataID::CrewComboMissileSE},
        {"CrewComboBeamSE", SoundDataID::CrewComboBeamSE},
        {"CrewComboFunnelSE", SoundDataID::CrewComboFunnelSE},
        {"CrewComboFunnelBulletSE", SoundDataID::CrewComboFunnelBulletSE},
        {"BuildCrewSE", SoundDataID::BuildCrewSE},
        {"BuildHyperCoreSE", SoundDataID::BuildHyperCoreSE},
        {"LevelupSE", SoundDataID::LevelupSE},
        {"TapSE", SoundDataID::TapSE},
        {"TapEnemySE", SoundDataID::TapEnemySE},
        {"WeaponMissileSE", SoundDataID::WeaponMissileSE},
        {"WeaponLeaserSE", SoundDataID::WeaponLeaserSE},
        {"FriendSE", SoundDataID::FriendSE},
        {"SpotSE", SoundDataID::SpotSE},
        {"TapFeverDropSE", SoundDataID::TapFeverDropSE},
        {"ItemBoughtSE", SoundDataID::ItemBoughtSE},
        {"ItemDropSE", SoundDataID::ItemDropSE},
        {"OpeningEnv", SoundDataID::OpeningEnv},
    }};
};

}  // namespace zuGame
