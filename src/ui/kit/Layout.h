#pragma once
// The fluent helper every screen is written with: each call makes one named child of the UI tree,
// so a layout reads like the screen it makes.
//
//     using enum kit::Anchor;
//     kit::Layout(*canvas)
//         .Panel("ResetPanel").Anchor(Center).Size(640, 520).Bind(m_resetPanel)
//             .Column().Padding(32).Spacing(24)
//                 .Label("Title", "TL_CAPTAIN_RESET_TITLE").Style(theme.title).Bind(m_tlResetTitle)
//                 .Row().Spacing(16)
//                     .Icon("Battery", "img_icon_battery").Size(48, 48)
//                     .Label("Price").Style(theme.price).Bind(m_tlResetPrice)
//                 .End()
//                 .Button("Confirm", "TL_COMMON_OK").Bind(m_btnResetConfirm)
//             .End()
//             .Button("Close").Style(theme.close).Anchor(TopRight).Bind(m_btnResetClose)
//         .End();
//
// Layouts are written between "// clang-format off" and "// clang-format on", indented as the
// tree they make. Containers (Panel, Group, Column, Row, Grid, ScrollList, ListRow) take the elements made
// after them until their End(); leaves (Image, Icon, Label, Button) do not. Modifiers act on the element made
// last. Sizes and positions are pixels of the 750 x 1334 reference screen. A Column, Row or Grid made
// directly in a panel fills it; one made in another group fits its content. In a Column (and a ScrollList)
// labels and list rows stretch across, other elements keep their size. Bind sets an editor-set reference to
// the element's component of that type (or the element itself) the moment it is made, and records it for the
// screen check (Bound).
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/zuButton2.h"
#include "ui/kit/Bound.h"
#include "ui/kit/Theme.h"

namespace zuGame::kit {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Layout {
public:
    // The object name of a placeholder icon's caption: part of the placeholder picture, so the
    // screen check does not measure it.
    static constexpr const char* kIconCaption = "IconCaption";

    // Builds under `parent`: a canvas's object or any object of a UI tree.
    explicit Layout(engine::GameObject& parent, const Theme& theme = Theme::Default());

    // Containers.
    Layout& Panel(const std::string& name);
    // A container that draws nothing.
    Layout& Group(const std::string& name);
    Layout& Column(const std::string& name = "Column");
    Layout& Row(const std::string& name = "Row");
    Layout& Grid(const std::string& name, int columns, float cellWidth, float cellHeight);
    // A vertical scroll view (clipped, dragged); what follows goes into its content, a column
    // that grows with its rows.
    // A scroll view of type S (the engine's, or one derived from it).
    template <class S = engine::ScrollRect>
    Layout& ScrollList(const std::string& name) {
        static_assert(std::is_base_of_v<engine::ScrollRect, S>);
        MakeScrollList(name,
                       [](engine::GameObject& go) -> engine::ScrollRect* { return go.AddComponent<S>(); });
        return *this;
    }
    // A row of a list, in the theme's row style and height.
    Layout& ListRow(const std::string& name);
    Layout& End();

    // Leaves.
    Layout& Image(const std::string& name, engine::Color color);
    // The icon database's sprite of that name (a placeholder for an unknown name); a placeholder
    // icon gets a caption from its name.
    Layout& Icon(const std::string& name, const std::string& iconName);
    // A label of a text key (or a plain text, shown as it stands), in the theme's body style.
    Layout& Label(const std::string& name, const std::string& key = "",
                  const std::vector<std::string>& args = {});
    // A button in the theme's primary style, with a caption when a key is given.
    template <class B = zuSystem::zuButton2>
    Layout& Button(const std::string& name, const std::string& captionKey = "") {
        static_assert(std::is_base_of_v<zuSystem::zuButton2, B>);
        MakeButton(name, captionKey,
                   [](engine::GameObject& go) -> zuSystem::zuButton2* { return go.AddComponent<B>(); });
        return *this;
    }

    // Modifiers of the element made last.
    Layout& Anchor(kit::Anchor anchor);
    Layout& Pivot(float x, float y);
    Layout& At(float x, float y);
    Layout& Size(float width, float height);
    // Stretched over its parent, less the insets.
    Layout& Fill(engine::Padding insets = {});
    Layout& Style(const TextStyle& style);
    // The button's state sprites, caption and size (a Size after it overrides the size).
    Layout& Style(const ButtonStyle& style);
    Layout& Style(const PanelStyle& style);
    Layout& Color(engine::Color color);
    Layout& Wrap(bool wrap = true);
    Layout& Align(engine::HorizontalAlign align);
    // Of the group made last.
    Layout& Padding(float padding);
    Layout& Padding(engine::Padding padding);
    Layout& Spacing(float spacing);
    Layout& ChildAlignment(float x, float y);
    Layout& StretchChildren(bool stretch = true);
    Layout& Active(bool active);

    // Adds a component to the element and hands it back (a list row's bar, an int button's id).
    template <class T>
    Layout& Add(T*& added) {
        added = m_current->AddComponent<T>();
        return *this;
    }
    template <class T>
    Layout& Bind(engine::Ref<T>& ref) {
        ref = Find<T>();
        Record(TypeName<T>(), ref.get());
        return *this;
    }
    // Puts the element's component into a list row's slot array (texts, buttons, images).
    template <class T>
    Layout& Slot(std::vector<engine::Ref<T>>& slots, std::size_t index) {
        if (slots.size() <= index) slots.resize(index + 1);
        slots[index] = Find<T>();
        Record(TypeName<T>(), slots[index].get());
        return *this;
    }

    engine::GameObject* current() const { return m_current; }
    const Theme& theme() const { return m_theme; }

private:
    // The painted background of an element, painted again when its size changes.
    struct Look {
        bool button = false;
        ButtonStyle buttonStyle;
        PanelStyle panelStyle;
    };
    struct Open {
        engine::GameObject* container;
        engine::GameObject* closes;  // the element End() closes (a scroll list, for its content)
    };

    engine::GameObject& Make(const std::string& name, engine::Vector2 size);
    engine::GameObject& MakeContainer(const std::string& name, engine::Vector2 size);
    void MakeScrollList(const std::string& name, engine::ScrollRect* (*add)(engine::GameObject&));
    void MakeButton(const std::string& name, const std::string& captionKey,
                    zuSystem::zuButton2* (*add)(engine::GameObject&));
    engine::GameObject* Parent() const;
    bool ParentIsGroup() const;
    // The label an element shows: its own, or its caption's.
    engine::GameObject* LabelObject() const;
    void ApplyButtonStyle(engine::GameObject& button, const ButtonStyle& style);
    void ApplyPanelStyle(engine::GameObject& panel, const PanelStyle& style);
    void Record(const char* type, engine::Object* target);

    template <class T>
    T* Find() const {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return m_current;
        else
            return m_current->GetComponent<T>();
    }
    template <class T>
    static const char* TypeName() {
        return typeid(T).name();
    }

    engine::GameObject& m_root;
    const Theme& m_theme;
    std::vector<Open> m_open;
    engine::GameObject* m_current;
    std::unordered_map<engine::GameObject*, Look> m_looks;
};

}  // namespace zuGame::kit
