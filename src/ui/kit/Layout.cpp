/*
 * Builds a UI tree from chained calls. An element call creates an object under the innermost open
 * container and makes it current; the modifiers that follow act on the current object. m_open is
 * the stack of open containers, and End pops it and makes the closed container current again, so a
 * container is modified either before its first child or after its End. m_looks keeps the style a
 * background was painted with, so that a later change of size can repaint it.
 */
#include "ui/kit/Layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/PlaceholderSprite.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "framework/zuGlyphTextPanel.h"
#include "ui/kit/Icons.h"

namespace zuGame::kit {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Starting sizes, used until Size, Fill or a style changes them. kPanelSize is also the size a
// stretched panel's sprite is painted at.
constexpr Vector2 kPanelSize{600, 400};
constexpr Vector2 kImageSize{100, 100};
constexpr Vector2 kIconSize{64, 64};
// A label's height per pixel of its font size: one line with room above and below.
constexpr float kLineHeight = 1.6f;
constexpr float kLabelWidth = 400;

// The anchor as a fraction of the parent's rectangle, with y running upwards: TopRight is {1, 1}
// and BottomLeft {0, 0}. A value outside the enum falls through to the centre.
Vector2 PointOf(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft:
            return {0, 1};
        case Anchor::Top:
            return {0.5f, 1};
        case Anchor::TopRight:
            return {1, 1};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {0.5f, 0};
        case Anchor::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

// The object must have a RectTransform. Make gives one to the elements created here, but modifiers
// called before the first element act on the parent passed to the constructor, which then needs
// its own.
RectTransform& RectOf(GameObject& go) {
    return *go.GetComponent<RectTransform>();
}

// With the anchors on opposite corners the size delta is added to the parent's size, so insets
// make it negative. Left 20 and right 10 give a width delta of -30 and a shift of 5 to the right,
// which leaves exactly 20 and 10 free at the sides. The vertical shift is bottom minus top because
// y runs upwards.
void FillParent(RectTransform& rt, engine::Padding insets) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({-insets.left - insets.right, -insets.top - insets.bottom});
    rt.SetAnchoredPosition({(insets.left - insets.right) / 2, (insets.bottom - insets.top) / 2});
}

// Panel sprites are shared by every element of one style and size.
std::shared_ptr<engine::Sprite> PanelSprite(const PanelStyle& style, Vector2 size) {
    // The rounded size is both the painted size and part of the key, so 599.6 and 600 share one
    // sprite. The key holds just the size and the two colours: anything else that comes to affect
    // the painting must be added to it. The map keeps its sprites alive for later elements, and a
    // change to one sprite would show on each element using it.
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    static std::map<std::tuple<int, int, std::uint32_t, std::uint32_t>, std::shared_ptr<engine::Sprite>> made;
    const auto pack = [](engine::Color c) {
        const auto byte = [](float v) {
            // Clamped before scaling, so that a channel above 1 can't spill into its neighbour's
            // bits. Colour {1, 0.5, 0, 1} packs to 0xFF8000FF.
            return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    };
    // A new key gets a null pointer from operator[], which is how the next line knows that the
    // sprite has yet to be painted.
    auto& sprite = made[{w, h, pack(style.fill), pack(style.edge)}];
    if (!sprite) sprite = engine::PlaceholderSprite::Panel("panel", w, h, style.fill, style.edge);
    return sprite;
}

void ApplyText(engine::RichTextLabel& label, const TextStyle& style) {
    label.SetFontSize(style.size);
    label.SetColor(style.color);
    label.SetAlignment(style.align, style.verticalAlign);
    label.SetWrapping(style.wrap);
    label.SetMinFontSize(style.minSize);
}

}  // namespace

Layout::Layout(GameObject& parent, const Theme& theme) : m_root(parent), m_theme(theme), m_current(&parent) {}

// The root isn't on the stack, so an empty stack means that new elements go directly under it.
GameObject* Layout::Parent() const {
    return m_open.empty() ? &m_root : m_open.back().container;
}

bool Layout::ParentIsGroup() const {
    return Parent()->GetComponent<engine::LayoutGroup>() != nullptr;
}

GameObject& Layout::Make(const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(Parent()->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    m_current = go;
    return *go;
}

GameObject& Layout::MakeContainer(const std::string& name, Vector2 size) {
    GameObject& go = Make(name, size);
    // An ordinary container holds its own children, so both members are the same object. A scroll
    // list pushes two different ones.
    m_open.push_back({&go, &go});
    return go;
}

// An End too many is logged and leaves the current element as it was; the root can't be closed.
Layout& Layout::End() {
    if (m_open.empty()) {
        engine::Log::Error("layout under '", m_root.name(), "': End() without an open container");
        return *this;
    }
    m_current = m_open.back().closes;
    m_open.pop_back();
    return *this;
}

Layout& Layout::Panel(const std::string& name) {
    GameObject& go = MakeContainer(name, kPanelSize);
    // The image has to exist before the style is applied, since ApplyPanelStyle paints just what
    // it finds.
    go.AddComponent<engine::Image>();
    ApplyPanelStyle(go, m_theme.panel);
    return *this;
}

Layout& Layout::Group(const std::string& name) {
    MakeContainer(name, kPanelSize);
    return *this;
}

Layout& Layout::Column(const std::string& name) {
    // Asked before MakeContainer, which pushes the new container and so changes what Parent()
    // returns. The same order holds in Row and Grid.
    const bool nested = ParentIsGroup();
    GameObject& go = MakeContainer(name, {});
    auto* group = go.AddComponent<engine::LinearLayoutGroup>();
    group->SetAxis(engine::LinearLayoutGroup::Axis::Vertical);
    group->SetSpacing(m_theme.spacing);
    // Inside a group the column's height follows its children and its width is left to the parent
    // group; the LayoutElement is what Size uses to end that stretching. Outside a group nothing
    // would size the column, so it fills its parent.
    if (nested) {
        group->SetFitContent(false, true);
        go.AddComponent<engine::LayoutElement>();
    } else {
        FillParent(RectOf(go), {});
    }
    return *this;
}

Layout& Layout::Row(const std::string& name) {
    const bool nested = ParentIsGroup();
    GameObject& go = MakeContainer(name, {});
    auto* group = go.AddComponent<engine::LinearLayoutGroup>();
    group->SetAxis(engine::LinearLayoutGroup::Axis::Horizontal);
    group->SetSpacing(m_theme.smallSpacing);
    group->SetChildAlignment({0.5f, 0.5f});
    // Unlike a nested column, a nested row fits its content on both axes, so the parent group
    // places it at its own width.
    if (nested)
        group->SetFitContent(true, true);
    else
        FillParent(RectOf(go), {});
    return *this;
}

Layout& Layout::Grid(const std::string& name, int columns, float cellWidth, float cellHeight) {
    const bool nested = ParentIsGroup();
    GameObject& go = MakeContainer(name, {});
    auto* group = go.AddComponent<engine::GridLayoutGroup>();
    group->SetColumns(columns);
    group->SetCellSize({cellWidth, cellHeight});
    group->SetSpacing({m_theme.smallSpacing, m_theme.smallSpacing});
    if (nested)
        group->SetFitContent(true, true);
    else
        FillParent(RectOf(go), {});
    return *this;
}

// Makes a masked view with a content object inside it that grows with its rows. `add` puts the
// scroll component on the view and returns it, so callers can choose its type while sharing this
// set-up.
void Layout::MakeScrollList(const std::string& name, engine::ScrollRect* (*add)(GameObject&)) {
    GameObject& view = Make(name, kPanelSize);
    // Clear but hit, so a drag anywhere on the list scrolls it.
    view.AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    view.AddComponent<engine::RectMask>();
    engine::ScrollRect* scroll = add(view);
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(view.transform(), false);
    auto* rt = content->AddComponent<RectTransform>();
    // Anchored along the view's whole top edge with the pivot at the top: the width follows the
    // view, and added rows extend the content downwards.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    auto* group = content->AddComponent<engine::LinearLayoutGroup>();
    group->SetSpacing(m_theme.smallSpacing);
    group->SetFitContent(false, true);
    scroll->content = rt;
    // New children go into the content, while End closes the list as the view. The view is also
    // current at once, so Size, Anchor or Fill after this call move the visible window and not its
    // content.
    m_open.push_back({content, &view});
    m_current = &view;
}

Layout& Layout::ListRow(const std::string& name) {
    // The row stays open for its children and needs its own End before the next row, which would
    // otherwise be nested inside it.
    GameObject& go = MakeContainer(name, {kPanelSize.x, m_theme.rowHeight});
    go.AddComponent<engine::Image>();
    ApplyPanelStyle(go, m_theme.row);
    go.AddComponent<engine::LayoutElement>();
    return *this;
}

Layout& Layout::Image(const std::string& name, engine::Color color) {
    GameObject& go = Make(name, kImageSize);
    auto* image = go.AddComponent<engine::Image>();
    image->color = color;
    // Takes no hits, so a picture lying over a button or a list doesn't swallow its taps and
    // drags.
    image->raycastTarget = false;
    return *this;
}

Layout& Layout::Icon(const std::string& name, const std::string& iconName) {
    GameObject& go = Make(name, kIconSize);
    auto* image = go.AddComponent<engine::Image>();
    image->sprite = Icons::Get(iconName);
    image->raycastTarget = false;
    // The caption is made by hand and not through Make, so the icon stays the current element and
    // the modifiers that follow still reach it.
    if (image->sprite && image->sprite->placeholder()) {
        GameObject* caption = GameObject::Create(kIconCaption);
        caption->transform()->SetParent(go.transform(), false);
        FillParent(*caption->AddComponent<RectTransform>(), {});
        auto* label = caption->AddComponent<engine::RichTextLabel>();
        ApplyText(*label, m_theme.iconCaption);
        label->raycastTarget = false;
        caption->AddComponent<zuSystem::zuGlyphTextPanel>()->SetLabel(Icons::Caption(iconName));
    }
    return *this;
}

Layout& Layout::Label(const std::string& name, const std::string& key, const std::vector<std::string>& args) {
    const TextStyle& style = m_theme.body;
    // The height is rounded up to a whole pixel: a font size of 21 gives 33.6 and so 34.
    GameObject& go = Make(name, {kLabelWidth, std::ceil(style.size * kLineHeight)});
    if (ParentIsGroup()) go.AddComponent<engine::LayoutElement>();
    auto* label = go.AddComponent<engine::RichTextLabel>();
    ApplyText(*label, style);
    auto* panel = go.AddComponent<zuSystem::zuGlyphTextPanel>();
    // An empty key leaves the text unset but still creates the panel, so that a text can be given
    // to it later.
    if (!key.empty()) panel->SetLabel(key, args);
    return *this;
}

// `add` must put a zuButton2 on the object, as ApplyButtonStyle uses it without a check. The
// caption is created before the style is applied because the style looks for a child with the name
// "Caption" to set its text; a button with an empty key has no such child.
void Layout::MakeButton(const std::string& name, const std::string& captionKey,
                        zuSystem::zuButton2* (*add)(GameObject&)) {
    GameObject& go = Make(name, m_theme.primary.size);
    go.AddComponent<engine::Image>();
    add(go);
    if (!captionKey.empty()) {
        GameObject* caption = GameObject::Create("Caption");
        caption->transform()->SetParent(go.transform(), false);
        FillParent(*caption->AddComponent<RectTransform>(), {12, 12, 0, 0});
        auto* label = caption->AddComponent<engine::RichTextLabel>();
        label->raycastTarget = false;
        caption->AddComponent<zuSystem::zuGlyphTextPanel>()->SetLabel(captionKey);
    }
    m_current = &go;
    ApplyButtonStyle(go, m_theme.primary);
}

void Layout::ApplyPanelStyle(GameObject& go, const PanelStyle& style) {
    // `style` may refer to this very entry, as it does when Fill calls. The new value is built as
    // a copy first and then assigned, so the style stays readable below.
    m_looks[&go] = {false, {}, style};
    // A stretched panel's size is known only once laid out: it is painted at the default size and
    // stretched.
    const Vector2 size = RectOf(go).sizeDelta();
    if (auto* image = go.GetComponent<engine::Image>())
        image->sprite = PanelSprite(style, size.x > 0 && size.y > 0 ? size : kPanelSize);
}

// Records and applies the whole look, the size included, so a size set earlier is lost unless it
// is part of `style`. Size relies on this by passing a style that carries the new size.
void Layout::ApplyButtonStyle(GameObject& go, const ButtonStyle& style) {
    m_looks[&go] = {true, style, {}};
    RectOf(go).SetSizeDelta(style.size);
    auto* button = go.GetComponent<zuSystem::zuButton2>();
    button->SetSpriteON(PanelSprite(style.on, style.size));
    button->SetSpriteOFF(PanelSprite(style.off, style.size));
    button->SetSpriteDISABLE(PanelSprite(style.disabled, style.size));
    // The state's sprite at once, whatever the state.
    const std::shared_ptr<engine::Sprite>& now =
        button->state() == zuSystem::zuButton2::State::ON    ? button->m_onSprite
        : button->state() == zuSystem::zuButton2::State::OFF ? button->m_offSprite
                                                             : button->m_disableSprite;
    if (auto* image = go.GetComponent<engine::Image>()) image->sprite = now;
    for (engine::Transform* child : go.transform()->children())
        if (child->gameObject()->name() == "Caption")
            if (auto* label = child->gameObject()->GetComponent<engine::RichTextLabel>())
                ApplyText(*label, style.caption);
}

// Finds the label that text modifiers act on: the current element's own, or else the one on its
// "Caption" child, which lets them reach a button's text. On null those modifiers do nothing.
GameObject* Layout::LabelObject() const {
    if (m_current->GetComponent<engine::RichTextLabel>()) return m_current;
    for (engine::Transform* child : m_current->transform()->children())
        if (child->gameObject()->name() == "Caption" &&
            child->gameObject()->GetComponent<engine::RichTextLabel>())
            return child->gameObject();
    return nullptr;
}

// The pivot takes the same point as the anchor, so At measures from a corner of the parent to the
// same corner of the element. TopRight with At(-10, -10) leaves 10 free above and to the right.
Layout& Layout::Anchor(kit::Anchor anchor) {
    const Vector2 point = PointOf(anchor);
    RectTransform& rt = RectOf(*m_current);
    rt.SetAnchors(point);
    rt.SetPivot(point);
    return *this;
}

// Must follow Anchor when both are used, since Anchor sets the pivot too.
Layout& Layout::Pivot(float x, float y) {
    RectOf(*m_current).SetPivot({x, y});
    return *this;
}

Layout& Layout::At(float x, float y) {
    RectOf(*m_current).SetAnchoredPosition({x, y});
    return *this;
}

Layout& Layout::Size(float width, float height) {
    RectTransform& rt = RectOf(*m_current);
    // Set before the repaint below, because ApplyPanelStyle reads the panel's size from the
    // rectangle.
    rt.SetSizeDelta({width, height});
    // A given size is the element's own: no group stretches or fits it.
    if (auto* element = m_current->GetComponent<engine::LayoutElement>()) element->SetStretchAcross(false);
    if (auto* group = m_current->GetComponent<engine::LayoutGroup>()) group->SetFitContent(false, false);
    // Backgrounds are painted at their size.
    if (auto it = m_looks.find(m_current); it != m_looks.end()) {
        // A copy, so that the new size can be put into the button's style before it is applied;
        // applying the old style would set the old size again. For a panel the button style is
        // unused.
        Look look = it->second;
        look.buttonStyle.size = {width, height};
        if (look.button)
            ApplyButtonStyle(*m_current, look.buttonStyle);
        else
            ApplyPanelStyle(*m_current, look.panelStyle);
    }
    return *this;
}

Layout& Layout::Fill(engine::Padding insets) {
    FillParent(RectOf(*m_current), insets);
    // A panel is repainted for its new size delta, where zero or less selects the default size.
    // Buttons are left out because ApplyButtonStyle would set their fixed size and undo the
    // stretching.
    if (auto it = m_looks.find(m_current); it != m_looks.end() && !it->second.button)
        ApplyPanelStyle(*m_current, it->second.panelStyle);
    return *this;
}

Layout& Layout::Style(const TextStyle& style) {
    if (GameObject* go = LabelObject()) {
        ApplyText(*go->GetComponent<engine::RichTextLabel>(), style);
        // A label standing on its own gets a height to suit the new font size and keeps its width,
        // so a height of the caller's choice must be set after Style. A button's caption fills the
        // button and keeps its rectangle.
        if (go == m_current && !m_current->GetComponent<zuSystem::zuButton2>()) {
            RectTransform& rt = RectOf(*go);
            rt.SetSizeDelta({rt.sizeDelta().x, std::ceil(style.size * kLineHeight)});
        }
    }
    return *this;
}

Layout& Layout::Style(const ButtonStyle& style) {
    // Brings the style's own size with it, so a Size meant to differ has to come after Style. On
    // anything but a button the call does nothing.
    if (m_current->GetComponent<zuSystem::zuButton2>()) ApplyButtonStyle(*m_current, style);
    return *this;
}

Layout& Layout::Style(const PanelStyle& style) {
    // Buttons have an image as well; without the second test they would be recorded and painted as
    // panels.
    if (m_current->GetComponent<engine::Image>() && !m_current->GetComponent<zuSystem::zuButton2>())
        ApplyPanelStyle(*m_current, style);
    return *this;
}

Layout& Layout::Color(engine::Color color) {
    // Just the element's own label counts here. On a button the label found is the caption child,
    // so the colour goes to the button's image, and the caption's colour has to come from a text
    // or button style.
    if (GameObject* go = LabelObject(); go && go == m_current)
        go->GetComponent<engine::RichTextLabel>()->SetColor(color);
    else if (auto* image = m_current->GetComponent<engine::Image>())
        image->color = color;
    return *this;
}

Layout& Layout::Wrap(bool wrap) {
    if (GameObject* go = LabelObject()) go->GetComponent<engine::RichTextLabel>()->SetWrapping(wrap);
    return *this;
}

Layout& Layout::Align(engine::HorizontalAlign align) {
    if (GameObject* go = LabelObject()) {
        auto* label = go->GetComponent<engine::RichTextLabel>();
        // The setter takes both directions, so the vertical one is read back and passed on
        // unchanged.
        label->SetAlignment(align, label->verticalAlign());
    }
    return *this;
}

Layout& Layout::Padding(float padding) {
    return Padding(engine::Padding::All(padding));
}

Layout& Layout::Padding(engine::Padding padding) {
    if (auto* group = m_current->GetComponent<engine::LayoutGroup>()) group->SetPadding(padding);
    return *this;
}

// A grid takes the one value for both its column and row gaps. An element without either group is
// left alone.
Layout& Layout::Spacing(float spacing) {
    if (auto* linear = m_current->GetComponent<engine::LinearLayoutGroup>())
        linear->SetSpacing(spacing);
    else if (auto* grid = m_current->GetComponent<engine::GridLayoutGroup>())
        grid->SetSpacing({spacing, spacing});
    return *this;
}

Layout& Layout::ChildAlignment(float x, float y) {
    if (auto* group = m_current->GetComponent<engine::LayoutGroup>()) group->SetChildAlignment({x, y});
    return *this;
}

Layout& Layout::StretchChildren(bool stretch) {
    if (auto* linear = m_current->GetComponent<engine::LinearLayoutGroup>())
        linear->SetStretchChildren(stretch);
    return *this;
}

Layout& Layout::Active(bool active) {
    m_current->SetActive(active);
    return *this;
}

// Adds to the current element's Bound component, creating it on first use, so several bindings on
// one object share one list. A null target is logged and still recorded, which is what lets the
// screen check report it.
void Layout::Record(const char* type, engine::Object* target) {
    if (!target) engine::Log::Error("layout: '", m_current->name(), "' has no ", type, " to bind");
    auto* bound = m_current->GetComponent<Bound>();
    if (!bound) bound = m_current->AddComponent<Bound>();
    bound->entries.push_back({type, target});
}

}  // namespace zuGame::kit
