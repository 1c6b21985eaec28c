// The ship's three combo launchers in the booted game: at every combo level (clamped to the five
// records) each sends its volley from the fixed muzzle points of the ship's pose, with the waits of
// its record between shots and the beam sound once per tenth waited, and every funnel drone comes
// back to its pool; a drone dashes to another of the move ranges than its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "ShipFixture.h"
#include "characters/projectiles/BulletBeam.h"
#include "characters/projectiles/BulletFunnel.h"
#include "characters/projectiles/BulletMissile.h"
#include "characters/projectiles/Steering.h"
#include "characters/weapons/FunnelLaunch.h"
#include "characters/weapons/WeaponBeam.h"
#include "characters/weapons/WeaponFunnel.h"
#include "characters/weapons/WeaponMissile.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "stage/SoundManager.h"

namespace {

using engine::Vector3;

enum class Launcher { Beam, Missile, Funnel };

// A muzzle as the ship's tables give it: local x, y and the added angle about z.
struct Muzzle {
    float x, y, angle;
};

// The fixed tables, front pose then side pose.
const std::vector<Muzzle> kBeamFront = {
    {-0.35f, 0.15f, 60}, {0.25f, 0.15f, -60}, {-0.35f, 0, 60}, {0.25f, 0, -60}};
const std::vector<Muzzle> kBeamSide = {
    {0.3f, 0.1f, -25}, {0.3f, -0.05f, -165}, {0.32f, 0.13f, -20}, {0.32f, -0.08f, -170}};
const std::vector<Muzzle> kMissileFront = {{-0.5f, 0.1f, 60}, {0.4f, 0.1f, -60}};
const std::vector<Muzzle> kMissileSide = {{-0.35f, 0.5f, 15}, {-0.35f, -0.35f, 160}};
const std::vector<Muzzle> kFunnelFront = {{0.01f, 0.625f, 0}, {-0.475f, 0.15f, 40}, {0.375f, 0.15f, -40}};
const std::vector<Muzzle> kFunnelSide = {{0.4f, 0.05f, -90}, {-0.35f, 0.5f, 20}, {-0.35f, -0.35f, 150}};

struct VolleyCase {
    const char* name;
    Launcher launcher;
    // The level asked for and the record it plays.
    int level;
    int record;
    bool side;
};

class ComboFixture : public shiptest::ShipFixture {
protected:
    // A launch point of the ship: where the muzzle lies in the world, and the world angle about z.
    struct Point {
        Vector3 position;
        float angle;
    };
    Point Expected(const Muzzle& m) const {
        return {ship->transform()->TransformPoint({m.x, m.y, 0}),
                m.angle + ship->transform()->eulerAngles().z};
    }
    template <class T>
    static std::vector<T*> Active() {
        std::vector<T*> out;
        for (T* c : engine::FindObjectsOfType<T>())
            if (c->gameObject()->activeInHierarchy()) out.push_back(c);
        return out;
    }
    // Every projectile (or drone) the launch sends, where it stood in the frame it appeared, and
    // where the ship's muzzle lay then (the side pose's aim turns the ship between shots).
    template <class T>
    std::vector<Point> Volley(engine::Behaviour& _weapon, engine::Sequence _launch,
                              const std::vector<Muzzle>& _table, const std::vector<int>& _muzzles,
                              std::vector<Point>& _expected, bool& _ended) {
        std::set<T*> seen;
        for (T* t : Active<T>()) seen.insert(t);
        std::vector<Point> points;
        auto collect = [&] {
            for (T* t : Active<T>()) {
                if (!seen.insert(t).second) continue;
                const std::size_t i = points.size();
                points.push_back({t->transform()->position(), t->transform()->eulerAngles().z});
                if (i < _muzzles.size())
                    _expected.push_back(Expected(_table.at(static_cast<std::size_t>(_muzzles[i]))));
            }
        };
        launchEnded = false;
        _weapon.StartSequence(Tracked(std::move(_launch)));
        collect();
        for (int frames = 0; !launchEnded && frames < 60 * 30; ++frames) {
            Step(1, shiptest::kFrame);
            collect();
        }
        _ended = launchEnded;
        return points;
    }
    engine::Sequence Tracked(engine::Sequence _launch) {
        co_await _launch;
        launchEnded = true;
    }
    static float Wrap(float deg) {
        while (deg > 180) deg -= 360;
        while (deg <= -180) deg += 360;
        return deg;
    }

    bool launchEnded = false;
};

class ComboWeaponTest : public ComboFixture, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(ComboWeaponTest, TheVolleyLeavesTheMuzzlesOfItsRecordInTheShipsPose) {
    const VolleyCase& c = GetParam();
    // Hold the ship still: no aim step turns it while the volley leaves.
    ship->SetPauseAttack(true);
    if (c.side) {
        ship->transform()->SetPosition({3.2f, -1, 0});
        ship->UpdateSidePose();
    }
    ASSERT_EQ(ship->isSidePose(), c.side);
    engine::GameObject* go = ship->gameObject();
    bool ended = false;
    std::vector<Point> points, expected;
    std::vector<int> muzzles;
    const std::vector<Muzzle>* table = c.side ? &kBeamSide : &kBeamFront;
    switch (c.launcher) {
        case Launcher::Beam: {
            auto* beam = go->GetComponent<zuGame::WeaponBeam>();
            ASSERT_NE(beam, nullptr);
            const auto& record = beam->m_levelDatas.at(static_cast<std::size_t>(c.record - 1));
            muzzles = record.muzzleIndexs;
            muzzles.resize(static_cast<std::size_t>(record.bulletNum));
            table = c.side ? &kBeamSide : &kBeamFront;
            points =
                Volley<zuGame::BulletBeam>(*beam, beam->OnShoot(c.level), *table, muzzles, expected, ended);
            // Each beam is turned by its own entry at launch: take it off again.
            for (std::size_t i = 0; i < points.size() && i < record.coefData.size(); ++i)
                points[i].angle -= record.coefData[i].rotOffset.z;
            break;
        }
        case Launcher::Missile: {
            auto* missile = go->GetComponent<zuGame::WeaponMissile>();
            ASSERT_NE(missile, nullptr);
            const auto& record = missile->m_levelDatas.at(static_cast<std::size_t>(c.record - 1));
            muzzles = record.muzzleIndexs;
            muzzles.resize(static_cast<std::size_t>(record.bulletNum));
            table = c.side ? &kMissileSide : &kMissileFront;
            points = Volley<zuGame::BulletMissile>(*missile, missile->OnShoot(c.level), *table, muzzles,
                                                   expected, ended);
            break;
        }
        case Launcher::Funnel: {
            auto* funnel = go->GetComponent<zuGame::FunnelLaunch>();
            ASSERT_NE(funnel, nullptr);
            const auto& record = funnel->m_levelDatas.at(static_cast<std::size_t>(c.record - 1));
            muzzles = record.muzzleIndexs;
            muzzles.resize(static_cast<std::size_t>(record.funnelNum));
            table = c.side ? &kFunnelSide : &kFunnelFront;
            points = Volley<zuGame::WeaponFunnel>(*funnel, funnel->OnShoot(c.level), *table, muzzles,
                                                  expected, ended);
            // The launch waits on its last drone only; the others come back on their own.
            EXPECT_TRUE(StepUntil([] { return Active<zuGame::WeaponFunnel>().empty(); }, 60 * 10))
                << "every drone is back in its pool";
            break;
        }
    }
    EXPECT_TRUE(ended) << "the launch ends";
    ASSERT_EQ(points.size(), muzzles.size()) << "one projectile per entry of the record";
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const Point& want = expected.at(i);
        EXPECT_NEAR(points[i].position.x, want.position.x, 1e-4);
        EXPECT_NEAR(points[i].position.y, want.position.y, 1e-4);
        EXPECT_NEAR(Wrap(points[i].angle - want.angle), 0, 1e-3);
        if (c.launcher == Launcher::Funnel) {
            EXPECT_EQ(points[i].position.z, zuGame::FunnelLaunch::kLaunchDepth);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Volleys, ComboWeaponTest,
    ::testing::Values(VolleyCase{"Beam1", Launcher::Beam, 1, 1, false},
                      VolleyCase{"Beam3", Launcher::Beam, 3, 3, false},
                      VolleyCase{"Beam5Side", Launcher::Beam, 5, 5, true},
                      VolleyCase{"BeamAboveRecordsPlaysTheLast", Launcher::Beam, 9, 5, false},
                      VolleyCase{"Missile1", Launcher::Missile, 1, 1, false},
                      VolleyCase{"Missile4Side", Launcher::Missile, 4, 4, true},
                      VolleyCase{"MissileBelowRecordsPlaysTheFirst", Launcher::Missile, 0, 1, false},
                      VolleyCase{"Funnel1", Launcher::Funnel, 1, 1, false},
                      VolleyCase{"Funnel3Side", Launcher::Funnel, 3, 3, true}),
    [](const ::testing::TestParamInfo<VolleyCase>& info) { return std::string(info.param.name); });

// The sample records: a beam pair leaves in one frame and the next pair 0.1 s later; the beam
// launch winds up 0.3 s first.
TEST_F(ComboWeaponTest, BeamPairsLeaveTogetherAfterTheWindUpAndOneTenthApart) {
    ship->SetPauseAttack(true);
    auto* beam = ship->gameObject()->GetComponent<zuGame::WeaponBeam>();
    ASSERT_NE(beam, nullptr);
    std::vector<int> appeared;
    std::set<zuGame::BulletBeam*> seen(Active<zuGame::BulletBeam>().begin(),
                                       Active<zuGame::BulletBeam>().end());
    launchEnded = false;
    beam->StartSequence(Tracked(beam->OnShoot(2)));
    for (int frame = 1; frame <= 60 && !launchEnded; ++frame) {
        Step(1, shiptest::kFrame);
        for (zuGame::BulletBeam* b : Active<zuGame::BulletBeam>())
            if (seen.insert(b).second) appeared.push_back(frame);
    }
    ASSERT_EQ(appeared.size(), 4u);
    EXPECT_EQ(appeared[0], appeared[1]);
    EXPECT_EQ(appeared[2], appeared[3]);
    EXPECT_NEAR((appeared[0]) * shiptest::kFrame, 0.3f, 2.5f * shiptest::kFrame);
    EXPECT_NEAR((appeared[2] - appeared[0]) * shiptest::kFrame, 0.1f, 1.5f * shiptest::kFrame);
}

struct BeamSoundCase {
    const char* name;
    std::vector<int> needIntervals;
    // Sounds heard after the start sound: tenths after the first beam, and how many in that frame.
    int laterTenths;
    int laterSounds;
};

class ComboBeamSoundTest : public ComboFixture, public ::testing::WithParamInterface<BeamSoundCase> {};

// Each frame starts with the beam sound stopped, so its play count after the frame is the number of
// plays the frame made.
TEST_P(ComboBeamSoundTest, EachTenthWaitedAfterABeamPlaysTheBeamSoundOnceInOneFrame) {
    const BeamSoundCase& c = GetParam();
    ship->SetPauseAttack(true);
    auto* beam = ship->gameObject()->GetComponent<zuGame::WeaponBeam>();
    ASSERT_NE(beam, nullptr);
    const auto* sounds = engine::FindObjectOfType<zuGame::SoundManager>();
    ASSERT_NE(sounds, nullptr);
    const zuGame::SoundPlayer* beamSE = sounds->_GetSoundPlayer(zuGame::SoundDataID::CrewComboBeamSE);
    ASSERT_NE(beamSE, nullptr);
    auto& record = beam->m_levelDatas[0];
    record.bulletNum = static_cast<int>(c.needIntervals.size());
    record.needIntervals = c.needIntervals;
    record.muzzleIndexs.assign(c.needIntervals.size(), 0);

    std::set<zuGame::BulletBeam*> seen(Active<zuGame::BulletBeam>().begin(),
                                       Active<zuGame::BulletBeam>().end());
    std::map<int, int> playsByFrame;
    std::vector<int> beamFrames;
    launchEnded = false;
    beam->StartSequence(Tracked(beam->OnShoot(1)));
    for (int frame = 1; frame <= 120 && !launchEnded; ++frame) {
        zuGame::SoundManager::ForceStop(zuGame::SoundDataID::CrewComboBeamSE);
        Step(1, shiptest::kFrame);
        if (beamSE->refPlaying() > 0) playsByFrame[frame] = beamSE->refPlaying();
        for (zuGame::BulletBeam* b : Active<zuGame::BulletBeam>())
            if (seen.insert(b).second) beamFrames.push_back(frame);
    }
    ASSERT_TRUE(launchEnded);
    ASSERT_EQ(beamFrames.size(), c.needIntervals.size());
    const int start = beamFrames.front();
    std::map<int, int> expected{{start, 1}};
    if (c.laterSounds > 0) {
        // The later sounds are heard in one frame, some 0.1 s per tenth after the first beam.
        ASSERT_EQ(playsByFrame.size(), 2u);
        const int later = std::prev(playsByFrame.end())->first;
        EXPECT_NEAR((later - start) * shiptest::kFrame, 0.1f * static_cast<float>(c.laterTenths),
                    2.5f * shiptest::kFrame);
        expected[later] = c.laterSounds;
    }
    EXPECT_EQ(playsByFrame, expected);
    if (c.laterSounds == 0) {
        EXPECT_EQ(std::count(beamFrames.begin(), beamFrames.end(), start),
                  static_cast<long>(beamFrames.size()))
            << "every beam leaves in the start frame";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, ComboBeamSoundTest,
    ::testing::Values(BeamSoundCase{"NoIntervalsFireTogetherWithTheStartSoundAlone", {0, 0, 0}, 0, 0},
                      BeamSoundCase{"ThreeTenthsAfterTheFirstBeamPlayThreeSounds", {3, 0}, 3, 3},
                      BeamSoundCase{"TheLastBeamsWaitSoundsToo", {0, 2}, 2, 2}),
    [](const ::testing::TestParamInfo<BeamSoundCase>& info) { return std::string(info.param.name); });

using ComboDroneTest = ComboFixture;

// The move range index holding `p`, or -1.
int RangeOf(engine::Vector3 p) {
    const auto& ranges = zuGame::FunnelLaunch::moveRangeList();
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].min.x <= p.x && p.x <= ranges[i].max.x && ranges[i].min.y <= p.y &&
            p.y <= ranges[i].max.y)
            return static_cast<int>(i);
    return -1;
}

// The game's four ranges: a drone in range i dashes to range i + 1 or i + 2 (round the list), each
// about half the time; one outside every range may dash to any.
TEST_F(ComboDroneTest, ADroneDashesToOneOfTheNextTwoRangesOrFromOutsideToAny) {
    const auto& ranges = zuGame::FunnelLaunch::moveRangeList();
    ASSERT_EQ(ranges.size(), 4u);
    engine::Random::InitState(7);
    constexpr int kDraws = 400;
    auto draws = [&](engine::Vector3 from) {
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            engine::Vector3 target;
            zuGame::FunnelLaunch::ComputeMovePos(from, target);
            EXPECT_EQ(target.z, from.z);
            ++counts[RangeOf(target)];
        }
        return counts;
    };
    auto centre = [&](int i) {
        const auto& r = ranges[static_cast<std::size_t>(i)];
        return engine::Vector3{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2, 90};
    };
    for (const auto& [from, next, after] : std::vector<std::tuple<int, int, int>>{{1, 2, 3}, {3, 0, 1}}) {
        SCOPED_TRACE(from);
        const std::map<int, int> counts = draws(centre(from));
        ASSERT_EQ(counts.size(), 2u);
        // 200 expected of each; 50 is five standard deviations.
        EXPECT_NEAR(counts.at(next), kDraws / 2, 50);
        EXPECT_NEAR(counts.at(after), kDraws / 2, 50);
    }
    const std::map<int, int> outside = draws({ranges[0].min.x - 1, ranges[0].min.y - 1, 5});
    ASSERT_EQ(outside.size(), 4u);
    EXPECT_EQ(outside.count(-1), 0u);
    for (const auto& [range, n] : outside) EXPECT_GT(n, 50) << range;
}

// A drone that stands on its target when a dash frame starts ends the dash in that frame, where it
// stands, turned to the enemy, and fires the next frame.
TEST_F(ComboDroneTest, ADroneOnItsTargetEndsTheDashAtOnceAndFires) {
    ship->SetPauseAttack(true);
    auto* funnel = ship->gameObject()->GetComponent<zuGame::FunnelLaunch>();
    ASSERT_NE(funnel, nullptr);
    funnel->StartSequence(funnel->OnShoot(1));
    Step(1, shiptest::kFrame);
    ASSERT_EQ(Active<zuGame::WeaponFunnel>().size(), 1u);
    zuGame::WeaponFunnel* drone = Active<zuGame::WeaponFunnel>().front();
    // The first dash has begun once the drone has its target.
    const engine::Vector3 none = drone->targetPos();
    ASSERT_TRUE(StepUntil([&] { return drone->targetPos() != none; }, 60));
    const engine::Vector3 target = drone->targetPos();
    drone->transform()->SetPosition(target);
    std::set<zuGame::BulletFunnel*> seen(Active<zuGame::BulletFunnel>().begin(),
                                         Active<zuGame::BulletFunnel>().end());
    Step(1, shiptest::kFrame);
    EXPECT_EQ(drone->transform()->position(), target) << "no step past a target already reached";
    const float toEnemy = zuGame::steering::AngleOf(zuGame::GRStage::spawnEnemyPos() - target);
    EXPECT_NEAR(Wrap(drone->transform()->eulerAngles().z - toEnemy), 0, 1e-3);
    Step(1, shiptest::kFrame);
    int shots = 0;
    for (zuGame::BulletFunnel* b : Active<zuGame::BulletFunnel>()) shots += seen.insert(b).second ? 1 : 0;
    EXPECT_EQ(shots, 1);
}

}  // namespace
