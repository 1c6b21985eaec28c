#pragma once
// One floating damage number: waits out its delay, rises, holds and fades, all on scaled time,
// then hides itself for its manager to reuse.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

namespace engine {
class Canvas;
class RectTransform;
class RichTextLabel;
}  // namespace engine

namespace zuGame {

class UIDamage final : public engine::Behaviour {
public:
    static constexpr float kRiseHeight = 60;

    // Editor-set; the canvas defaults to the one on the number's own object.
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::RichTextLabel> m_textDamage;
    float m_moveTime = 0.5f;
    float m_drawTime = 0.2f;
    float m_fadeTime = 0.2f;

    float delay() const { return m_delay; }
    float elaspeadMoveTime() const { return m_elaspeadMoveTime; }
    bool activeSelf() const;

    void OnDraw(const std::string& _text, engine::Color _color, engine::Vector3 _worldPos, int _fontSize,
                float _delay);
    // One frame of motion; true once the number has finished and hidden itself.
    bool UpdatePose();
    void SetActive(bool _active);
    void SetText(const std::string& _text);
    void SetColor(engine::Color _color);
    void SetFont(int _fontSize);

protected:
    void Start() override;

private:
    void Setup();

    static inline engine::Vector3 m_workVec;
    static inline engine::Color m_workColor = engine::Color::white();
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        m_workVec = {};
        m_workColor = engine::Color::white();
    });

    engine::Vector3 m_originalLocalPos;
    float m_elaspeadMoveTime = -1;
    float m_elaspeadDrawTime = -1;
    float m_elaspeadFadeTime = -1;
    float m_delay = -1;
    bool m_setUp = false;
    // The text's rectangle, which rises every frame.
    engine::Ref<engine::RectTransform> m_textRect;
};

}  // namespace zuGame
