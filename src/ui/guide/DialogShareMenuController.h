#pragma once
// The screenshot share dialog. Opening it captures the screen as it was without the dialog, writes
// the picture as a JPEG to the data folder ("/img.jpg", replaced whole at each opening) and shows it
// as a preview; the share button hands "#Halvora" and the picture to the share sheet. The dialog's
// canvas stays off from the opening until a frame after the capture, so the picture never shows
// the dialog and the file is written before the player can share it. A capture or write that
// fails is logged, the preview stays empty and the share button disabled: nothing is handed to the
// share sheet, and the game goes on. The game is not paused. Made from the template
// "DialogShareMenu" on first show and kept.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticState.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame {

class DialogShareMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "DialogShareMenu";
    static constexpr const char* kShareText = "#Halvora";
    static constexpr const char* kImageFile = "img.jpg";
    // The reference screen's shape (1334 / 750) the preview was laid out for.
    static constexpr float kReferenceAspect = 1.7786666f;

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvasRoot;
    engine::Ref<engine::Image> m_imgScreenShot;
    engine::Ref<zuSystem::zuButton2> m_btnShare;

    static DialogShareMenuController* instance() { return m_instance.get(); }
    static void Show();
    // Nothing when there is no dialog.
    static void Hide();
    static bool IsShow();
    // Data folder + "/img.jpg".
    static std::string ImagePath();

    // The picture of this opening, once captured and written; none otherwise.
    const std::shared_ptr<engine::Sprite>& workTexture() const { return m_workTexture; }
    engine::Vector3 screenImageScale() const { return m_screenImageScale; }

    // Button handlers.
    void DoShareButton();
    void OnCloseButton();

    void Awake() override;
    void _Show() override;
    void _Hide() override;

private:
    engine::Sequence CaptureSequence();
    // The captured frame made into the preview's picture and written to the file; false (logged)
    // when either fails.
    bool Capture();
    void SetCanvas(bool _enable);

    std::shared_ptr<engine::Sprite> m_workTexture;
    engine::Vector3 m_screenImageScale = engine::Vector3::one();
    // Whether this opening turned on the renderer's keeping of the last frame.
    bool m_keptFrame = false;
    std::uint64_t m_capture = 0;

    static inline engine::Ref<DialogShareMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<DialogShareMenuController>(); });
};

}  // namespace zuGame
