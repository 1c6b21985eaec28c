/*
 * Recolours a group of graphics of four kinds through one shared walk. Awake collects them,
 * TakeInitialColors records their starting colours once, and the colour operations pass
 * ForEachGraphic a function that picks each graphic's new colour. A timed ResetColor only stores
 * begin and end colours and wakes Update, which then does the blending frame by frame. A negative
 * `m_elaspeadTime` means that no fade is running.
 */
#include "framework/zuUIColorChanger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"

namespace zuSystem {
namespace {

// These overloads hide whether a type has a colour field or a getter and setter, so the templates
// below treat the four kinds alike.
engine::Color ColorOf(const engine::Image& g) {
    return g.color;
}
void SetColorOf(engine::Image& g, engine::Color c) {
    g.color = c;
}
engine::Color ColorOf(const engine::RichTextLabel& g) {
    return g.color();
}
void SetColorOf(engine::RichTextLabel& g, engine::Color c) {
    g.SetColor(c);
}
engine::Color ColorOf(const engine::SpriteRenderer& g) {
    return g.color;
}
void SetColorOf(engine::SpriteRenderer& g, engine::Color c) {
    g.color = c;
}
engine::Color ColorOf(const engine::SkeletonAnimation& g) {
    return g.color();
}
void SetColorOf(engine::SkeletonAnimation& g, engine::Color c) {
    g.SetColor(c);
}

template <class G>
std::vector<engine::Ref<G>> Refs(const std::vector<G*>& found) {
    return {found.begin(), found.end()};
}

}  // namespace

void zuUIColorChanger::Awake() {
    engine::GameObject* self = gameObject();
    if (m_enableImage) m_images.graphics = Refs(self->GetComponentsInChildren<engine::Image>());
    if (m_enableText)
        m_texts.graphics =
            Refs(zuGameObjectHelper::GetComponentsInChildrenWithoutSelf<engine::RichTextLabel>(self, false));
    if (m_enableSprite) m_sprites.graphics = Refs(self->GetComponentsInChildren<engine::SpriteRenderer>());
    if (m_enableRig) m_rigAnims.graphics = Refs(self->GetComponentsInChildren<engine::SkeletonAnimation>());
}

void zuUIColorChanger::Start() {
    TakeInitialColors();
}

void zuUIColorChanger::OnDestroy() {
    // Graphics and colours are dropped together, which keeps their indexes matched; a later walk
    // finds nothing to visit.
    m_images = {};
    m_texts = {};
    m_sprites = {};
    m_rigAnims = {};
}

std::size_t zuUIColorChanger::graphicCount() const {
    return m_images.graphics.size() + m_texts.graphics.size() + m_sprites.graphics.size() +
           m_rigAnims.graphics.size();
}

void zuUIColorChanger::TakeInitialColors() {
    // Only the first call may record: a later one would take already tinted colours as the initial
    // ones.
    if (m_hasInitialColors) return;
    m_hasInitialColors = true;
    auto take = [](auto& kind) {
        const std::size_t n = kind.graphics.size();
        // White fills the place of a graphic that is already gone, so index i means the same
        // graphic in all four lists.
        kind.initial.assign(n, engine::Color::white());
        kind.begin.assign(n, engine::Color::white());
        kind.end.assign(n, engine::Color::white());
        for (std::size_t i = 0; i < n; ++i)
            if (auto* g = kind.graphics[i].get()) kind.initial[i] = ColorOf(*g);
    };
    take(m_images);
    take(m_texts);
    take(m_sprites);
    take(m_rigAnims);
}

template <class F>
void zuUIColorChanger::ForEachGraphic(F&& f) {
    // Must come before the walk, which indexes the colour lists that this call sizes.
    TakeInitialColors();
    auto visit = [&](auto& kind) {
        for (std::size_t i = 0; i < kind.graphics.size(); ++i)
            if (auto* g = kind.graphics[i].get())
                SetColorOf(*g, f(ColorOf(*g), kind.initial[i], kind.begin[i], kind.end[i]));
    };
    visit(m_images);
    visit(m_texts);
    visit(m_sprites);
    visit(m_rigAnims);
}

void zuUIColorChanger::SetTargetColor(engine::Color _color) {
    m_targetColor = _color;
    UpdateColor();
}

void zuUIColorChanger::SetTargetColorRGB(float _r, float _g, float _b) {
    m_targetColor = {_r, _g, _b, m_targetColor.a};
    UpdateColor();
}

void zuUIColorChanger::UpdateColor() {
    ForEachGraphic(
        [&](engine::Color, engine::Color, engine::Color&, engine::Color&) { return m_targetColor; });
}

void zuUIColorChanger::SetTargetColorA(float _a) {
    UpdateColorAlpha(_a);
}

void zuUIColorChanger::UpdateColorAlpha(float _a) {
    m_targetColor.a = _a;
    ForEachGraphic([&](engine::Color c, engine::Color, engine::Color&, engine::Color&) {
        // Each visit overwrites the target, so afterwards `targetColor()` is the colour of the
        // last live graphic visited, or the old colour with the new alpha when there was none.
        m_targetColor = {c.r, c.g, c.b, _a};
        return m_targetColor;
    });
}

void zuUIColorChanger::SetFadeOutColorA(float _a) {
    m_targetColor.a = _a;
    ForEachGraphic([&](engine::Color c, engine::Color, engine::Color&, engine::Color&) {
        // With `_a` at 0.4, an alpha of 0.9 drops to 0.4 and one of 0.2 stays, so this never makes
        // a graphic more opaque.
        if (c.a >= _a) c.a = _a;
        m_targetColor = c;
        return c;
    });
}

void zuUIColorChanger::SetFadeInColorA(float _a) {
    m_targetColor.a = _a;
    ForEachGraphic([&](engine::Color c, engine::Color, engine::Color&, engine::Color&) {
        // The mirror case: with `_a` at 0.4, an alpha of 0.2 rises to 0.4 and one of 0.9 stays.
        if (c.a <= _a) c.a = _a;
        m_targetColor = c;
        return c;
    });
}

void zuUIColorChanger::ResetColor(float _time) {
    if (_time > 0) {
        ForEachGraphic([](engine::Color c, engine::Color initial, engine::Color& begin, engine::Color& end) {
            // The fade starts from whatever colour the graphic has now, and returning that colour
            // unchanged avoids a jump in this frame.
            begin = c;
            end = initial;
            return c;
        });
        m_elaspeadTime = 0;
        m_targetTime = _time;
        // Update idles itself while at rest, so without this call the fade would not advance.
        SetUpdateIdle(false);
        return;
    }
    ForEachGraphic(
        [](engine::Color, engine::Color initial, engine::Color&, engine::Color&) { return initial; });
}

void zuUIColorChanger::Update() {
    // At rest (most of the time) it leaves the update walk until a fade wakes it.
    if (m_elaspeadTime < 0) {
        SetUpdateIdle(true);
        return;
    }
    m_elaspeadTime += engine::Time::deltaTime();
    // For a fade of 0.5 seconds, 0.25 elapsed gives 0.5, and 0.52 is capped to 1 so that the fade
    // ends on the end colours.
    const float p = std::min(1.0f, m_elaspeadTime / m_targetTime);
    ForEachGraphic([&](engine::Color, engine::Color, engine::Color& begin, engine::Color& end) {
        m_colorWork = zuEaseUtility::Ease(begin, end, p, EaseType::easeInSine);
        return m_colorWork;
    });
    // Marks the rest state after the final colours are written; the next Update then goes idle.
    if (p >= 1) m_elaspeadTime = -1;
}

}  // namespace zuSystem
