#pragma once
// Tints and fades a whole group of graphics at once: the UI images, rich-text labels, world sprites
// and skeletal animations on its object and its active descendants (the labels of the object itself
// excluded), each kind only when enabled. The graphics are collected at creation; each one's colour when the
// group first appears is kept, so `ResetColor` can bring the group back to it, at once or as an
// ease-in sine fade on scaled time (it stands still while the game is paused).
//
// The initial colours are taken at the first start, or by the first colour operation when that
// comes earlier, so an operation on a changer made this frame changes the group instead of failing.
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"

namespace zuSystem {

class zuUIColorChanger : public engine::Behaviour {
public:
    // Editor-set: which kinds of graphics are tracked.
    bool m_enableImage = true;
    bool m_enableSprite = false;
    bool m_enableRig = false;
    bool m_enableText = true;

    void SetTargetColor(engine::Color _color);
    void SetTargetColor(float _r, float _g, float _b, float _a) { SetTargetColor({_r, _g, _b, _a}); }
    // Red, green and blue replaced; the stored alpha goes to every graphic with them.
    void SetTargetColorRGB(float _r, float _g, float _b);
    // Every graphic keeps its own colour and takes this alpha.
    void SetTargetColorA(float _a);
    // Graphics at least this opaque take this alpha; more transparent ones keep theirs.
    void SetFadeOutColorA(float _a);
    // Graphics at most this opaque take this alpha; more opaque ones keep theirs.
    void SetFadeInColorA(float _a);
    // Back to the initial colours: a fade over `_time` seconds, or at once for 0 or less.
    void ResetColor(float _time);

    engine::Color targetColor() const { return m_targetColor; }
    bool isFading() const { return m_elaspeadTime >= 0; }
    std::size_t graphicCount() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The tracked graphics of one kind with, index by index, their initial colours and the begin
    // and end colours of the running fade.
    template <class G>
    struct Kind {
        std::vector<engine::Ref<G>> graphics;
        std::vector<engine::Color> initial;
        std::vector<engine::Color> begin;
        std::vector<engine::Color> end;
    };

    void TakeInitialColors();
    // Calls `f(colour, initial, begin, end)` for every live graphic, kind by kind, and writes back the
    // colour it returns.
    template <class F>
    void ForEachGraphic(F&& f);
    void UpdateColor();
    void UpdateColorAlpha(float _a);

    Kind<engine::Image> m_images;
    Kind<engine::RichTextLabel> m_texts;
    Kind<engine::SpriteRenderer> m_sprites;
    Kind<engine::SkeletonAnimation> m_rigAnims;
    bool m_hasInitialColors = false;

    engine::Color m_targetColor = engine::Color::white();
    engine::Color m_colorWork = engine::Color::white();
    float m_elaspeadTime = -1;
    float m_targetTime = 1;
};

}  // namespace zuSystem
