/*
 * Builds the object trees of the stage's opening and ending and registers them as templates, and
 * gives an animator its shake states. Each builder creates the children, then stores pointers to
 * them in the StageIntro or StageEnding component on the root, which is how those components reach
 * the parts. Positions are laid out for the 750 x 1334 reference screen.
 */
#include "game/StagePresentation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/SceneParts.h"
#include "stage/StageEnding.h"
#include "stage/StageIntro.h"

namespace zuGame {
namespace {

constexpr engine::Vector2 kScreen{750, 1334};
// One above the sector light's order of -99, which is itself one above the backdrop's -100.
constexpr int kIntroSortingOrder = -98;

engine::RectTransform* SizedRect(engine::GameObject& go, engine::Vector2 size, engine::Vector2 pos) {
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    return rect;
}

engine::Image* Picture(engine::GameObject& go, engine::Color color) {
    auto* image = go.AddComponent<engine::Image>();
    image->color = color;
    // Full-screen pictures must not catch the taps meant for what lies beneath them.
    image->raycastTarget = false;
    return image;
}

zuSystem::zuGlyphTextPanel* Label(engine::GameObject& go, const std::string& key, float size) {
    go.AddComponent<engine::RichTextLabel>()->SetFontSize(size);
    auto* label = go.AddComponent<zuSystem::zuGlyphTextPanel>();
    // The panel is given a text key, not the text to show.
    label->textLabel = key;
    return label;
}

void BuildIntro(engine::GameObject& root) {
    FullRect(root);
    // Over the stage art and the sector's light, under the ship that rises with it.
    root.AddComponent<engine::Canvas>()->sortingOrder = kIntroSortingOrder;
    auto* intro = root.AddComponent<StageIntro>();
    engine::GameObject* bg = Child("bg", root);
    FullRect(*bg);
    intro->m_bg = Picture(*bg, {0.01f, 0.01f, 0.05f, 1});
    // The star field behind the story, one screen high; it rises with the stage at the end.
    engine::GameObject* picture = Child("bg_picture", root);
    intro->m_rtfBg = SizedRect(*picture, kScreen, {0, 0});
    Picture(*picture, {0.05f, 0.06f, 0.2f, 1});
    engine::GameObject* particle = Child("vfx_opening", root);
    SizedRect(*particle, {0, 0}, {0, 0});
    auto* particles = particle->AddComponent<engine::ParticleSystem>();
    particles->SetEffect("vfx_opening");
    intro->m_particle = particles;
    engine::GameObject* text1 = Child("text1", root);
    intro->m_rtfText1 = SizedRect(*text1, {640, 160}, {0, 80});
    intro->m_text1 = Label(*text1, "TL_OPENING_TEXT_001", 30);
    // The story starts just below the screen and scrolls up through it.
    engine::GameObject* text2 = Child("text2", root);
    // Half of both heights added: -(1334 + 900) / 2 = -1117 for the centre, which puts the top
    // edge at -1117 + 450 = -667, exactly the screen's bottom edge. Change the 900 in both places
    // together.
    intro->m_rtfText2 = SizedRect(*text2, {640, 900}, {0, -(kScreen.y + 900) / 2});
    intro->m_text2 = Label(*text2, "TL_OPENING_TEXT_002", 34);
    engine::GameObject* title = Child("title", root);
    SizedRect(*title, {560, 200}, {0, 200});
    intro->m_title = Picture(*title, {1, 1, 1, 1});
    // Looked up when the intro is built, not when its template is registered, so the sprite has to
    // be a resource by then.
    intro->m_title->sprite = engine::Resources::Load<engine::Sprite>("img_title");
}

void BuildEnding(engine::GameObject& root) {
    FullRect(root);
    auto* ending = root.AddComponent<StageEnding>();
    engine::GameObject* bg = Child("bg", root);
    ending->m_rtfBg = FullRect(*bg);
    ending->m_bg = Picture(*bg, {0, 0, 0, 1});
    engine::GameObject* particle = Child("vfx_ending", root);
    SizedRect(*particle, {0, 0}, {0, 0});
    auto* particles = particle->AddComponent<engine::ParticleSystem>();
    particles->SetEffect("vfx_ending");
    ending->m_particle = particles;
    // The credits start below the screen and roll up through it.
    engine::GameObject* text = Child("credits", root);
    // The same sum as for the intro's story: the centre at -(1334 + 1600) / 2 = -1467 puts the top
    // edge at -1467 + 800 = -667.
    ending->m_rtfText = SizedRect(*text, {640, 1600}, {0, -(kScreen.y + 1600) / 2});
    Label(*text, "TL_TITLE_ROLE_TEXT_001", 34);
}

}  // namespace

void RegisterStagePresentationTemplates() {
    engine::Resources::RegisterTemplate(kStageIntroTemplate, BuildIntro);
    engine::Resources::RegisterTemplate(kStageEndingTemplate, BuildEnding);
}

void AddStageShakes(engine::Animator& _animator) {
    // A state with no length and no keys, so nothing moves while no shake is running.
    _animator.AddState({"Idle", 0, {}, ""});
    struct Shake {
        const char* name;
        float amplitude;
        float duration;
    };
    for (const Shake& s : {Shake{"Shake_Shoot", 0.05f, 0.2f}, Shake{"Shake_Lv1", 0.08f, 0.25f},
                           Shake{"Shake_Lv2", 0.22f, 0.45f}}) {
        // All shakes share one curve, with times as fractions of the duration and offsets as
        // fractions of the amplitude. Shake_Lv2 (0.22 over 0.45 s) reaches {0.11, -0.11} at 0.45 *
        // 0.6 = 0.27 s. The first and last keys are zero, so a shake that plays out leaves no
        // offset behind.
        const float a = s.amplitude, d = s.duration;
        _animator.AddState({s.name,
                            d,
                            {{0, {}},
                             {d * 0.15f, {a, a * 0.5f, 0}},
                             {d * 0.35f, {-a, -a * 0.3f, 0}},
                             {d * 0.6f, {a * 0.5f, -a * 0.5f, 0}},
                             {d * 0.8f, {-a * 0.25f, a * 0.25f, 0}},
                             {d, {}}},
                            ""});
        // The trigger carries the state's own name, so callers fire a shake by the name in the
        // list above.
        _animator.AddTrigger(s.name, s.name);
    }
}

}  // namespace zuGame
