#include "ui/kit/Theme.h"

#include "framework/zuMenuControllerBase.h"

namespace zuGame::kit {
namespace {

using Palette = zuSystem::zuMenuControllerBase;
using engine::Color;
using engine::HorizontalAlign;
using engine::VerticalAlign;

Theme Make() {
    Theme t;
    t.panel = {Palette::s_blue_272C43FF, Palette::s_blue_B3BADEFF};
    t.row = {Palette::s_blue_35384BFF, Palette::s_blue_50598CFF};
    t.backdrop = {0, 0, 0, 0.55f};

    t.title = {44, Color::white(), HorizontalAlign::Center, VerticalAlign::Middle, false};
    t.body = {30, Color::white(), HorizontalAlign::Center, VerticalAlign::Middle, true};
    t.caption = {28, Color::white(), HorizontalAlign::Left, VerticalAlign::Middle, false};
    // Amounts grow with the game: one-line prices and details shrink rather than leave their box.
    t.price = {32, Palette::s_yellow_FFDF2DFF, HorizontalAlign::Left, VerticalAlign::Middle, false, 20};
    t.detail = {22, Color::white(), HorizontalAlign::Left, VerticalAlign::Middle, false, 14};
    t.iconCaption = {16, Color::white(), HorizontalAlign::Center, VerticalAlign::Bottom, false, 8};

    const TextStyle buttonCaption{32, Color::white(), HorizontalAlign::Center, VerticalAlign::Middle, false};
    // Dark, so the grey caption of a refused offer still reads on it.
    const PanelStyle disabled{{0.16f, 0.16f, 0.18f, 1}, Palette::s_gray_555555FF};
    t.primary = {{Palette::s_blue_50598CFF, Palette::s_yellow_FFDF2DFF},
                 {Palette::s_blue_35384BFF, Palette::s_blue_B3BADEFF},
                 disabled,
                 buttonCaption,
                 {280, 96}};
    t.secondary = {{Palette::s_blue_35384BFF, Palette::s_blue_B3BADEFF},
                   {Palette::s_blue_35384BFF, Palette::s_blue_B3BADEFF},
                   disabled,
                   buttonCaption,
                   {240, 96}};
    // The close mark is a small glyph: drawn large to read at a glance.
    TextStyle closeMark = buttonCaption;
    closeMark.size = 56;
    t.close = {{Palette::s_gray_60616BFF, Palette::s_blue_B3BADEFF},
               {Palette::s_gray_60616BFF, Palette::s_blue_B3BADEFF},
               disabled,
               closeMark,
               {88, 88}};

    t.allowedText = Color::white();
    t.refusedText = Palette::s_red_DF213CFF;
    t.refusedCaption = Palette::s_gray_555555FF;
    return t;
}

}  // namespace

const Theme& Theme::Default() {
    static const Theme theme = Make();
    return theme;
}

}  // namespace zuGame::kit
