#pragma once
// The one look of every screen: colours, margins, font sizes and touch targets, in pixels of the
// 750 x 1334 reference screen. Screens name a style of the theme and never spell a colour or a size
// of their own. Menu colours are the shared palette of the menu base.
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace zuGame::kit {

struct TextStyle {
    float size = 32;
    engine::Color color = engine::Color::white();
    engine::HorizontalAlign align = engine::HorizontalAlign::Center;
    engine::VerticalAlign verticalAlign = engine::VerticalAlign::Middle;
    bool wrap = false;
    // Above 0, a one-line text too wide for its box shrinks down to this size.
    float minSize = 0;
};

struct PanelStyle {
    engine::Color fill;
    engine::Color edge;
};

struct ButtonStyle {
    // The state sprites: ON, OFF and DISABLE.
    PanelStyle on;
    PanelStyle off;
    PanelStyle disabled;
    TextStyle caption;
    engine::Vector2 size;
};

struct Theme {
    // The smallest side a button may have: a thumb's width.
    float touchTarget = 88;
    // Space between a panel's edge and its content, and between neighbours.
    float padding = 32;
    float spacing = 24;
    float smallSpacing = 12;
    // Row height of a scroll list's rows.
    float rowHeight = 140;

    PanelStyle panel;
    PanelStyle row;
    // The full-screen layer behind a dialog.
    engine::Color backdrop;

    TextStyle title;
    TextStyle body;
    TextStyle caption;
    TextStyle price;
    // Small secondary lines of a list row: effects, gains, notes.
    TextStyle detail;
    // The caption of an icon drawn as a placeholder.
    TextStyle iconCaption;

    ButtonStyle primary;
    ButtonStyle secondary;
    ButtonStyle close;

    // Conventions of costly actions offered in a panel: an allowed explanation and caption are
    // white; a refused explanation is red and the disabled button's caption grey.
    engine::Color allowedText;
    engine::Color refusedText;
    engine::Color refusedCaption;

    static const Theme& Default();
};

}  // namespace zuGame::kit
