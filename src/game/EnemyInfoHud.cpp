/*
 * Builds the battle HUD about the enemy: a life panel on a world-space canvas, a progress ring
 * with the boss button on a HUD canvas, and the manager that makes damage numbers. Each builder
 * lays out its widgets first, collects them through Bind, and then hands them to the UI component
 * that drives them. The damage number itself is a template registered separately under the name
 * the manager is given. The two canvas roots go back to the caller, while the manager is left out
 * of the result.
 */
#include "game/EnemyInfoHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuProgressBar.h"
#include "game/HudSprites.h"
#include "ui/hud/UIDamage.h"
#include "ui/hud/UIDamageManager.h"
#include "ui/hud/UIEnemyInfo.h"
#include "ui/hud/UIEnemyProgress.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using zuSystem::zuGlyphTextPanel;

// Below the main tab panel's canvas (10), so an open page covers the ring, as the other HUD panels.
constexpr int kRingCanvasOrder = 5;
// World canvases sort among world items: in front of the enemy, the bullets and the pick-ups (120).
constexpr int kLifePanelOrder = 130;
// Higher than the life panel's 130, so a number that overlaps the panel is drawn over it.
constexpr int kDamageNumberOrder = 140;

// The ring stands at the right under the mission button, beside the enemy.
constexpr float kRingTop = 228;
constexpr float kEdge = 16;
constexpr float kRingSize = 120;
constexpr float kButtonSize = 96;
// 120 + 8 + 96 = 224: the ring is anchored at the panel's left and the button column at its right,
// which leaves the gap of 8 between them.
constexpr float kRingPanelWidth = kRingSize + 8 + kButtonSize;
constexpr float kTimerHeight = 40;
// 96 + 4 + 40 = 140: the button sits at the top of its column and the timer at the bottom, 4
// apart. The ring's 120 fits within this height, so a larger ring would need a taller panel.
constexpr float kRingPanelHeight = kButtonSize + 4 + kTimerHeight;
constexpr int kRingThickness = 12;

// The life panel, in canvas pixels of its world canvas, hanging from the enemy's feet.
constexpr float kLifeWidth = 240;
constexpr float kLifeGauge = 36;
constexpr float kTimerGauge = 12;
// 36 + 6 + 12 = 54. The life gauge is anchored to the top and the timer gauge to the bottom, so
// the 6 is the gap between them.
constexpr float kLifeHeight = kLifeGauge + 6 + kTimerGauge;

const engine::Color kEnemyTint{0.85f, 0.25f, 0.25f, 1};
const engine::Color kBossTint{0.75f, 0.3f, 0.95f, 1};
const engine::Color kTimerTint{1, 0.8f, 0.2f, 1};
const engine::Color kDoneTint{0.35f, 0.8f, 0.45f, 1};
const engine::Color kNowTint{1, 0.85f, 0.3f, 1};
const engine::Color kTrackTint{1, 1, 1, 0.2f};

const engine::Color kCriticalColor{1, 0.85f, 0.2f, 1};
const engine::Color kCommandColor{1, 0.5f, 0.2f, 1};
constexpr int kDamageFontSize = 40;
constexpr int kCommandFontSize = 52;

// Returns the same image so that a caller can go on to set the fill origin, as the ring's two arcs
// do.
engine::Image& Filled(engine::Image& _image, engine::FillMethod _method) {
    _image.type = engine::Image::Type::Filled;
    _image.fillMethod = _method;
    return _image;
}

// A short state an animator enters on a trigger, back to rest after it.
void AddPulse(engine::Animator& _animator, const std::string& _trigger, const std::string& _state,
              const std::string& _next = "") {
    // The state lasts 0.25 s: its value rises to 6 at 0.1 s and is back at rest by the end, so
    // going on to the next state causes no jump.
    _animator.AddState({_state, 0.25f, {{0, {}}, {0.1f, {0, 6, 0}}, {0.25f, {}}}, _next});
    _animator.AddTrigger(_trigger, _state);
}

// The pivot decides how the canvas lies around its position: the life panel passes {0.5, 1}, the
// middle of its top edge, and so extends downwards from the point where it is placed.
engine::GameObject* WorldCanvas(const std::string& _name, int _order, engine::Vector2 _size,
                                engine::Vector2 _pivot) {
    engine::GameObject* go = engine::GameObject::Create(_name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(_size);
    rect->SetPivot(_pivot);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->sortingOrder = _order;
    return go;
}

engine::GameObject& BuildLifePanel(const kit::Theme& _theme) {
    engine::GameObject* root =
        WorldCanvas("EnemyInfo", kLifePanelOrder, {kLifeWidth, kLifeHeight}, {0.5f, 1});
    // These are empty until the layout chain below has run its Bind calls, so they may be used
    // only after it. Each gauge is inset in its back: the life gauge is 234 by 30 in 240 by 36,
    // moved down 3, which leaves a border of 3 on every side; the timer gauge gets a border of 2
    // in the same way.
    engine::Ref<engine::Image> gauge, timerBack, timerGauge;
    engine::Ref<zuGlyphTextPanel> life;
    // clang-format off
    kit::Layout(*root, _theme)
        .Image("LifeGaugeBack", _theme.panel.fill).Anchor(Top).Size(kLifeWidth, kLifeGauge)
        .Image("LifeGauge", engine::Color::white()).Anchor(Top).Size(kLifeWidth - 6, kLifeGauge - 6).At(0, -3)
            .Bind(gauge)
        .Label("LifeText").Style(_theme.detail).Align(engine::HorizontalAlign::Center).Anchor(Top)
            .Size(kLifeWidth - 12, kLifeGauge).Bind(life)
        .Image("BossTimerBack", _theme.panel.fill).Anchor(Bottom).Size(kLifeWidth, kTimerGauge).Bind(timerBack)
        .Image("BossTimerGauge", kTimerTint).Anchor(Bottom).Size(kLifeWidth - 4, kTimerGauge - 4).At(0, 2)
            .Bind(timerGauge);
    // clang-format on
    Filled(*gauge, engine::FillMethod::Horizontal);
    Filled(*timerGauge, engine::FillMethod::Horizontal);
    auto* info = root->AddComponent<UIEnemyInfo>();
    info->m_enemyColor = kEnemyTint;
    info->m_bossColor = kBossTint;
    info->m_mainCanvas = root->GetComponent<engine::Canvas>();
    info->m_bossTimerImages = {timerBack, timerGauge};
    info->m_textEnemyLife = life;
    info->m_gaugeLife = gauge;
    // The progress bars are added to the objects that carry the filled images, so each bar sits
    // with the gauge it belongs to.
    info->m_enemyLifeProgress = gauge->gameObject()->AddComponent<zuSystem::zuProgressBar>();
    info->m_timerProgress = timerGauge->gameObject()->AddComponent<zuSystem::zuProgressBar>();
    // Shown from the first enemy's spawn.
    info->m_mainCanvas->SetEnabled(false);
    return *root;
}

// The ring's track, done and now images fill the same square, and the arrow and count are placed
// over it. The boss button and its timer stand in a group of their own, because that group gets a
// separate canvas below.
engine::GameObject& BuildProgressRing(const kit::Theme& _theme) {
    engine::GameObject* canvas = kit::Canvases::Hud("CanvasEnemyProgress", kRingCanvasOrder);
    engine::Ref<engine::GameObject> panel, parts, iconCanvas;
    engine::Ref<engine::Image> track, done, now, arrow, icon;
    engine::Ref<zuGlyphTextPanel> count, timer;
    engine::Ref<zuSystem::zuButton2> button;
    // Made at the same 120 as the square that shows it, so a change of kRingSize carries through
    // to both the sprite and the layout.
    const auto ring = RingSprite("img_progress_ring", static_cast<int>(kRingSize), kRingThickness);
    // clang-format off
    kit::Layout(*canvas, _theme)
        .Group("EnemyProgress").Anchor(TopRight).At(-kEdge, -kRingTop).Size(kRingPanelWidth, kRingPanelHeight)
                .Bind(panel)
            .Group("ProgressRing").Anchor(TopLeft).Size(kRingSize, kRingSize).Bind(parts)
                .Image("ProgressTrack", kTrackTint).Fill().Bind(track)
                .Image("ProgressDone", kDoneTint).Fill().Bind(done)
                .Image("ProgressNow", kNowTint).Fill().Bind(now)
                .Image("ProgressArrow", engine::Color::white()).Anchor(Top).At(0, 8).Size(24, 24).Bind(arrow)
            .End()
            .Label("ProgressCount").Style(_theme.price).Anchor(TopLeft).At(20, -36).Size(kRingSize - 40, 48)
                .Bind(count)
            .Group("BossIcon").Anchor(TopRight).Size(kButtonSize, kRingPanelHeight).Bind(iconCanvas)
                .Button("BossButton").Style(_theme.secondary).Anchor(Top).Size(kButtonSize, kButtonSize)
                    .Bind(button)
                .Image("BossIconImage", engine::Color::white()).Anchor(Top).At(0, -12).Size(72, 72).Bind(icon)
                .Label("BossTimer").Style(_theme.caption).Anchor(Bottom).Size(kButtonSize + 16, kTimerHeight)
                    .Bind(timer)
            .End()
        .End();
    // clang-format on
    // Only the boss button takes taps: the ring and its texts leave them to the UFO and the enemy behind.
    count->GetComponent<engine::RichTextLabel>()->raycastTarget = false;
    timer->GetComponent<engine::RichTextLabel>()->raycastTarget = false;
    // All three share one sprite so that the coloured arcs lie exactly on the track. The track is
    // not made a filled image and so stays a whole circle.
    for (engine::Image* image : {track.get(), done.get(), now.get()}) image->sprite = ring;
    // Both arcs need the same method and origin: they are measured from one starting point, and
    // differing origins would pull them apart.
    Filled(*done, engine::FillMethod::Radial360).fillOrigin = 2;
    Filled(*now, engine::FillMethod::Radial360).fillOrigin = 2;
    // Both arcs start empty, so only the track shows until an amount is set.
    done->SetFillAmount(0);
    now->SetFillAmount(0);
    arrow->sprite = kit::Icons::Get("img_progress_arrow");
    auto* arrowAnimator = arrow->gameObject()->AddComponent<engine::Animator>();
    arrowAnimator->AddState({"idle", 0, {}, ""});
    AddPulse(*arrowAnimator, "OnMove", "move", "idle");
    // Besides the return at the end of "move", this trigger leads straight to rest.
    arrowAnimator->AddTrigger("OnIdle", "idle");

    // The button's ON look offers the challenge, its OFF look (with the time left) the way out.
    icon->sprite = kit::Icons::Get("img_icon_boss");
    auto* iconAnimator = icon->gameObject()->AddComponent<engine::Animator>();
    iconAnimator->AddState({"idle", 0, {}, ""});
    AddPulse(*iconAnimator, "OnBoss", "boss", "idle");
    iconAnimator->AddState({"leave_idle", 0, {}, ""});
    // Written out instead of using AddPulse because the movement goes the other way, to -6, and it
    // ends in "leave_idle", which keeps the resting state after leaving apart from the one after
    // "boss".
    iconAnimator->AddState({"leave", 0.25f, {{0, {}}, {0.1f, {0, -6, 0}}, {0.25f, {}}}, "leave_idle"});
    iconAnimator->AddTrigger("OnLeave", "leave");

    // A nested canvas lets the button and its timer be switched without touching the ring. It
    // needs its own raycaster for the button to take taps, and it keeps the ring's sorting order
    // so that an open page covers both.
    auto* iconCanvasComponent = iconCanvas->AddComponent<engine::Canvas>();
    iconCanvasComponent->sortingOrder = kRingCanvasOrder;
    iconCanvas->AddComponent<engine::CanvasRaycaster>();

    auto* progress = panel->AddComponent<UIEnemyProgress>();
    progress->m_bossIconCanvas = iconCanvasComponent;
    progress->m_textBossTimer = timer;
    progress->m_partsRoot = parts;
    progress->m_bttonBossIcon = button;
    progress->m_imageProgressNow = now;
    progress->m_imageProgressDone = done;
    progress->m_textProgress = count;
    progress->m_animatorArrow = arrowAnimator;
    progress->m_iconBoss = icon->gameObject();
    // The listener holds a reference that it tests at each tap, so a tap that comes after the
    // component is gone does nothing.
    button->m_OnClick.AddListener([self = engine::Ref<UIEnemyProgress>(progress)] {
        if (UIEnemyProgress* ring = self.get()) ring->OnBaseIcon();
    });
    return *canvas;
}

void BuildDamageNumbers() {
    engine::GameObject* go = engine::GameObject::Create("UIDamageManager");
    auto* manager = go->AddComponent<UIDamageManager>();
    // The manager is given the template's name, not an object, so RegisterDamageNumberTemplate has
    // to have run before the first number is made.
    manager->prefabDamegeUI = kDamageNumberTemplate;
    manager->defaultHitFontSize = kDamageFontSize;
    manager->commandHitFontSize = kCommandFontSize;
    manager->defaultHitColor = engine::Color::white();
    manager->criticalHitColor = kCriticalColor;
    manager->commandHitColor = kCommandColor;
}

}  // namespace

void RegisterDamageNumberTemplate() {
    engine::Resources::RegisterTemplate(kDamageNumberTemplate, [](engine::GameObject& root) {
        // The canvas and its text child share this size. Its height of 80 leaves room for the
        // larger command font of 52 on one line.
        constexpr engine::Vector2 kSize{320, 80};
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(kSize);
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
        canvas->sortingOrder = kDamageNumberOrder;
        // A fresh copy stays invisible until its canvas is enabled; the canvas is handed to
        // UIDamage below.
        canvas->SetEnabled(false);
        engine::GameObject* text = engine::GameObject::Create("DamageText");
        text->transform()->SetParent(root.transform(), false);
        text->AddComponent<engine::RectTransform>()->SetSizeDelta(kSize);
        auto* label = text->AddComponent<engine::RichTextLabel>();
        // Numbers only: the Latin face serves every language.
        label->SetFont(engine::Resources::Load<engine::Font>("DejaVuSans"));
        // Numbers appear over the enemy, so the text must not take the taps meant for what lies
        // behind it.
        label->raycastTarget = false;
        auto* number = root.AddComponent<UIDamage>();
        number->m_canvas = canvas;
        number->m_textDamage = label;
    });
}

std::array<engine::GameObject*, 2> BuildEnemyInfoHud() {
    const kit::Theme& theme = kit::Theme::Default();
    engine::GameObject& life = BuildLifePanel(theme);
    engine::GameObject& ring = BuildProgressRing(theme);
    BuildDamageNumbers();
    // The order is fixed: the life panel first, then the ring's canvas. Callers tell them apart by
    // index alone.
    return {&life, &ring};
}

}  // namespace zuGame
