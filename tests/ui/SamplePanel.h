/*
 * Build() makes the whole panel under a given canvas in one chained Layout expression, where each
 * Bind stores the element described just before it. The confirm caption is the exception: it is
 * looked up once the chain has made its button. Tests then read the texts, rectangles and states
 * through these references.
 */
#pragma once
// A small purchase panel as a screen would write it: title, explanation, refusal note, price with
// its icon, confirm and close.
#include "engine/core/Ref.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Offer.h"

// The references are empty until Build() has run.
struct SamplePanel {
    engine::Ref<engine::GameObject> m_panel;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlTitle;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlText;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlAttention;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlPrice;
    engine::Ref<zuSystem::zuButton2> m_btnConfirm;
    // Not bound in the chain, because the button makes this label itself. It is taken from the
    // button's first child.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlConfirm;
    engine::Ref<zuSystem::zuButton2> m_btnClose;

    // Confirm must have been bound by the end of the chain, since the last statement goes through
    // it without a test.
    void Build(engine::GameObject& canvas) {
        using enum zuGame::kit::Anchor;
        // Each End() closes the innermost open container: first the row, then the column, then the
        // panel. Close comes after the column's End(), so it is placed by its own anchor and not
        // stacked with the labels.
        const zuGame::kit::Theme& theme = zuGame::kit::Theme::Default();
        // clang-format off
        zuGame::kit::Layout(canvas)
            .Image("Backdrop", theme.backdrop).Fill()
            .Panel("BuyPanel").Anchor(Center).Size(640, 620).Bind(m_panel)
                .Column().Padding(theme.padding).Spacing(theme.spacing)
                    .Label("Title", "TL_SHOP_ITEM_NAME_001").Style(theme.title).Bind(m_tlTitle)
                    .Label("Text", "TL_SHOP_ITEM_INFO_001").Size(560, 150).Bind(m_tlText)
                    .Label("Attention", "TL_SHOP_ITEM_ATTENTION_001").Style(theme.caption)
                        .Align(engine::HorizontalAlign::Center).Bind(m_tlAttention)
                    .Row("PriceRow")
                        .Icon("Battery", "img_icon_battery").Size(56, 56)
                        .Label("Price", zuGame::kit::Offer::PriceText("120")).Style(theme.price).Size(200, 56)
                            .Bind(m_tlPrice)
                    .End()
                    .Button("Confirm", "TL_SHOP_ITEM_EFFECT_001").Size(560, 96).Bind(m_btnConfirm)
                .End()
                .Button("Close", "×").Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(m_btnClose)
            .End();
        // clang-format on
        m_tlConfirm =
            m_btnConfirm->transform()->GetChild(0)->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
    }
};
