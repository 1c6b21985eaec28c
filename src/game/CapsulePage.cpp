/*
 * Supplies the capsule page with its rows and button looks. BuildPerkBar assembles one row and
 * stores its icon, button and labels in the PerkBarItem's arrays, where position is the contract:
 * labels go by TextSlot, the icon and the button take index 0. RegisterCapsuleBarTemplate
 * publishes that builder under kPerkBarTemplate, and SetUpCapsulePage loads the same name, so
 * registration has to come first. The four button sprites are shared by whichever pages are set up
 * during the process.
 */
#include "game/CapsulePage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PlaceholderSprite.h"
#include "framework/zuButton2.h"
#include "game/BarLayout.h"
#include "ui/hud/PerkBarItem.h"
#include "ui/hud/UITabMainPerk.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using Slot = UITabMainPerk::TextSlot;

using namespace BarLayout;

// The width of a caption inside the button: 16 less than the button, so a centred line keeps 8
// free at either side.
constexpr float kButtonLine = kButtonWidth - 16;
// A held perk's button: green where the plain one is blue.
constexpr engine::Color kHaveFill{0.16f, 0.42f, 0.34f, 1};
constexpr engine::Color kHaveDisabledFill{0.13f, 0.22f, 0.2f, 1};

// Turns a text slot into its index in m_texts, so the label order built here follows the enum and
// changes with it if slots are reordered.
std::size_t At(Slot _slot) {
    return static_cast<std::size_t>(_slot);
}

// Icon, name and effect on the left, the time left of a running effect under them; on the right
// the buy-or-use button with its caption (or the running mark) above and the price or the stock
// below.
void BuildPerkBar(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({0, kBarHeight});
    root.AddComponent<engine::LayoutElement>();
    auto* bar = root.AddComponent<PerkBarItem>();
    kit::Layout layout(root, theme);
    zuSystem::zuButton2* button = nullptr;
    // clang-format off
    layout
        .Panel("Back").Fill().Style(theme.row).End()
        .Icon("Icon", "img_capsule_001").Anchor(Left).At(kInset, 0).Size(kIconSize, kIconSize)
            .Slot(bar->m_images, 0)
        .Label("Name").Anchor(TopLeft).At(kTextLeft, -6).Style(theme.caption).Size(kTextWidth, 36)
            .Slot(bar->m_texts, At(Slot::TEXT_NAME))
        .Label("Effect").Anchor(Left).At(kTextLeft, 0).Style(theme.detail).Size(kTextWidth, 54).Wrap()
            .Slot(bar->m_texts, At(Slot::TEXT_EFFECT))
        .Label("Time").Anchor(BottomLeft).At(kTextLeft, 2).Style(theme.price).Size(120, 40)
            .Slot(bar->m_texts, At(Slot::TEXT_TIME));
    // Action and Running take the same rectangle near the button's top, so one of them has to be
    // hidden while the other shows. In the row under them the widths add up to 200: padding 8 and
    // 8, labels 96 and 82, and a gap of 6.
    layout.Panel("Use").Anchor(Right).At(-kInset, 0).Add(button).Style(theme.primary)
        .Size(kButtonWidth, kButtonHeight).Slot(bar->m_buttons, 0)
        .Label("Action").Anchor(Top).At(0, -10).Style(theme.caption).Size(kButtonLine, 44)
            .Align(HorizontalAlign::Center).Slot(bar->m_texts, At(Slot::TEXT_ACTION))
        .Label("Running", "TL_TAB_PERK_USING").Anchor(Top).At(0, -10).Style(theme.caption)
            .Size(kButtonLine, 44).Align(HorizontalAlign::Center).Color(theme.price.color)
            .Slot(bar->m_texts, At(Slot::TEXT_RUNNING))
        // The stock's caption goes when a price is shown, and the price stands in the middle.
        .Row("Amounts").Padding({8, 8, 0, 10}).Spacing(6).ChildAlignment(0.5f, 0)
            .Label("Remain").Style(theme.detail).Size(96, 40).Align(HorizontalAlign::Right)
                .Slot(bar->m_texts, At(Slot::TEXT_REMAIN))
            .Label("Amount").Style(theme.price).Size(82, 40).Align(HorizontalAlign::Center)
                .Slot(bar->m_texts, At(Slot::TEXT_AMOUNT))
        .End()
        .End();
    // clang-format on
}

// Draws one look at the button's own size, so the sprite needs no stretching; the casts drop a
// fraction in the layout's float sizes.
std::shared_ptr<engine::Sprite> Look(const char* _name, engine::Color _fill, engine::Color _edge) {
    return engine::PlaceholderSprite::Panel(_name, static_cast<int>(kButtonWidth),
                                            static_cast<int>(kButtonHeight), _fill, _edge);
}

}  // namespace

void RegisterCapsuleBarTemplate() {
    engine::Resources::RegisterTemplate(kPerkBarTemplate, BuildPerkBar);
}

void SetUpCapsulePage(UITabMainPerk& _page, engine::RectTransform& _content) {
    const kit::Theme& theme = kit::Theme::Default();
    _page.prefabCapsuleBarItem = engine::Resources::Load<engine::ObjectTemplate>(kPerkBarTemplate);
    _page.m_content = _content.gameObject();
    // Made once per process, like the theme's own panel looks.
    static const std::shared_ptr<engine::Sprite> onDefault =
        Look("perk_on", theme.primary.on.fill, theme.primary.on.edge);
    static const std::shared_ptr<engine::Sprite> disableDefault =
        Look("perk_disable", theme.primary.disabled.fill, theme.primary.disabled.edge);
    // The held looks change the fill alone and keep the plain looks' edges, so a theme change to
    // the edges reaches both kinds.
    static const std::shared_ptr<engine::Sprite> onHave =
        Look("perk_on_have", kHaveFill, theme.primary.on.edge);
    static const std::shared_ptr<engine::Sprite> disableHave =
        Look("perk_disable_have", kHaveDisabledFill, theme.primary.disabled.edge);
    _page.m_spriteOnDefault = onDefault;
    _page.m_spriteDisableDefault = disableDefault;
    _page.m_spriteOnHave = onHave;
    _page.m_spriteDisableHave = disableHave;
}

}  // namespace zuGame
