#pragma once
// Base of every pop-up menu. A process-wide stack of the menus being shown drives the menu camera,
// the ducking of the music and secondary effects while any menu is open, the back key (which
// closes the most recent menu) and the close-all of the stage ending. Each shown menu pops in on
// unscaled time, so it also does while the game is paused.
//
// A menu is on the stack at most once: showing a shown menu does not push it again, and the last
// menu's steps (camera off, volumes back) run only when a hide or the menu's destruction takes the
// last entry off.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"

namespace zuSystem {

class zuMenuControllerBase : public engine::Behaviour {
public:
    // The shared palette, as stored (two greens and blues differ from their names' hex on purpose).
    static constexpr engine::Color s_yellow_FFDF2DFF{1.0f, 0.8745f, 0.1764f, 1};
    static constexpr engine::Color s_yellow_614A22FF{0.3803f, 0.3686f, 0.1333f, 1};
    static constexpr engine::Color s_blue_B3BADEFF{0.7019f, 0.7294f, 0.8705f, 1};
    static constexpr engine::Color s_blue_50598CFF{0.3137f, 0.349f, 0.549f, 1};
    static constexpr engine::Color s_blue_35384BFF{0.2078f, 0.2196f, 0.2941f, 1};
    static constexpr engine::Color s_blue_272C43FF{0.1529f, 0.1725f, 0.2627f, 1};
    static constexpr engine::Color s_gray_60616BFF{0.3764f, 0.3803f, 0.4196f, 1};
    static constexpr engine::Color s_gray_61636CFF{0.3803f, 0.3882f, 0.4123f, 1};
    static constexpr engine::Color s_gray_555555FF{0.3333f, 0.3333f, 0.3333f, 1};
    static constexpr engine::Color s_gray_444444FF{0.2666f, 0.2666f, 0.2666f, 1};
    static constexpr engine::Color s_red_DF213CFF{0.8745f, 0.1294f, 0.2352f, 1};

    // Seconds of the pop-in.
    static constexpr float kPopInTime = 0.35f;
    // Menu canvases sort at or above this order, the HUD below it: the stage camera draws the menus
    // after its pause blur, so they stay sharp over the blurred battle.
    static constexpr int kMenuCanvasOrder = 100;

    // The menu's own object is active.
    bool isShow() const;
    static int drawMenuCount() { return static_cast<int>(m_drawMenuList.size()); }
    // The menus being shown, oldest first.
    static const std::vector<engine::Ref<zuMenuControllerBase>>& drawMenuList() { return m_drawMenuList; }

    // Subclasses call these base forms from their own.
    virtual void _Show();
    virtual void _Hide();
    void Update() override;

    // Hides the most recently shown menu and returns true; false when none is shown.
    static bool OnBackMenu();
    // Hides the shown menus, most recent first, until none is left or a hide leaves its menu shown.
    static void AllCloseMenu();
    // True while AllCloseMenu runs: a menu whose close takes time (an animation) closes at once.
    static bool isAllClosing() { return s_allClosing; }
    // Handler of the share buttons on menus.
    void OnShareButton();

    engine::Vector3 workScale() const { return m_workScale; }
    float aniScaleTime() const { return m_aniScaleTime; }

    // Editor-set: the part of the menu that pops in; none shows it at full scale at once.
    engine::Ref<engine::Transform> m_tfShowScaleAnimation;

protected:
    void OnDestroy() override;

    // The menus being shown, oldest first.
    static inline std::vector<engine::Ref<zuMenuControllerBase>> m_drawMenuList;

private:
    // Off the stack, if on it; the last menu to leave runs the last menu's steps.
    void LeaveStack();

    engine::Vector3 m_workScale = engine::Vector3::one();
    float m_aniScaleTime = -1;
    float m_beginScale = 0.93f;

    static inline bool s_allClosing = false;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        m_drawMenuList.clear();
        s_allClosing = false;
    });
};

}  // namespace zuSystem
