#include "ui/guide/DialogShareMenuController.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "data/SoundDataID.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/device/ShareSheet.h"
#include "engine/render/JpegImage.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRPlaylog.h"
#include "stage/SoundManager.h"

namespace zuGame {

void DialogShareMenuController::Show() {
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<DialogShareMenuController>() : nullptr;
    }
    DialogShareMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("DialogShareMenuController: no \"", kTemplateName, "\" menu; nothing is shared");
        return;
    }
    menu->_Show();
}

void DialogShareMenuController::Hide() {
    if (DialogShareMenuController* menu = m_instance.get()) menu->_Hide();
}

bool DialogShareMenuController::IsShow() {
    const DialogShareMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

std::string DialogShareMenuController::ImagePath() {
    return engine::DataFolder::Path() + "/" + kImageFile;
}

void DialogShareMenuController::Awake() {
    // The preview keeps the screen's shape: narrower on a taller screen, broader on a wider one.
    engine::Image* preview = m_imgScreenShot.get();
    const engine::Engine& current = engine::Engine::Current();
    if (!preview || current.screenWidth() <= 0 || current.screenHeight() <= 0) return;
    const float aspect =
        static_cast<float>(current.screenHeight()) / static_cast<float>(current.screenWidth());
    m_screenImageScale = preview->transform()->localScale();
    m_screenImageScale.x *= kReferenceAspect / aspect;
    preview->transform()->SetLocalScale(m_screenImageScale);
}

void DialogShareMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    zuMenuControllerBase::_Show();
    SetCanvas(false);
    // Until this opening's picture is written there is nothing to share.
    if (zuSystem::zuButton2* share = m_btnShare.get()) share->Disable();
    // The frame drawn before the capture must be kept to be read back (a window keeps none), and
    // rendered by an engine that renders only the frames asked for (a headless screenshot run).
    engine::Engine::Current().RenderNextFrame();
    if (engine::Renderer* renderer = engine::Engine::Current().renderer();
        renderer && !renderer->keepLastFrame()) {
        renderer->SetKeepLastFrame(true);
        m_keptFrame = true;
    }
    StopSequence(m_capture);
    m_capture = StartSequence(CaptureSequence());
}

engine::Sequence DialogShareMenuController::CaptureSequence() {
    // The frame this opening began in is drawn without the dialog; it is read back in the next.
    co_await engine::NextFrame{};
    if (Capture()) {
        if (zuSystem::zuButton2* share = m_btnShare.get()) share->On();
    }
    if (std::exchange(m_keptFrame, false))
        if (engine::Renderer* renderer = engine::Engine::Current().renderer())
            renderer->SetKeepLastFrame(false);
    co_await engine::NextFrame{};
    SetCanvas(true);
}

bool DialogShareMenuController::Capture() {
    const engine::Renderer* renderer = engine::Engine::Current().renderer();
    // A headless run that draws no picture has no screen to share: the share button stays off.
    if (!renderer) {
        engine::Log::Warning("share: a headless run without a picture draws no screen; nothing to share");
        return false;
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba = renderer->ReadPixels(width, height);
    ENGINE_FAIL_RETURN(rgba.empty(), false, "share: the screen cannot be read back; nothing to share");
    const std::vector<std::uint8_t> jpeg = engine::JpegImage::Encode(rgba, width, height);
    ENGINE_FAIL_RETURN(jpeg.empty(), false, "share: the screen picture cannot be encoded; nothing to share");
    std::string error;
    const auto folder = engine::DataFolder::Open(error);
    ENGINE_FAIL_RETURN(!folder, false, "share: no data folder for the picture: ", error);
    ENGINE_FAIL_RETURN(!engine::AtomicFile::Write(*folder, kImageFile, jpeg, error), false, "share: ", error,
                       "; nothing to share");
    auto sprite = std::make_shared<engine::Sprite>("ScreenShot", width, height);
    sprite->SetPixels(std::move(rgba));
    m_workTexture = std::move(sprite);
    if (engine::Image* preview = m_imgScreenShot.get()) preview->sprite = m_workTexture;
    return true;
}

void DialogShareMenuController::SetCanvas(bool _enable) {
    if (engine::Canvas* canvas = m_canvasRoot.get(); canvas && canvas->enabled() != _enable)
        canvas->SetEnabled(_enable);
}

void DialogShareMenuController::DoShareButton() {
    SoundManager::Play(SoundDataID::OkDialogMenuSE);
    // Only the picture of this opening is ever shared.
    if (m_workTexture) {
        engine::ShareSheet::Share(kShareText, "", ImagePath());
        // Counted as handed over, whatever the share sheet then does with it.
        GRPlaylog::snsUploadNum(GRPlaylog::snsUploadNum() + 1);
    } else {
        engine::Log::Warning("share: no picture of this opening; nothing is shared");
    }
    _Hide();
}

void DialogShareMenuController::OnCloseButton() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    _Hide();
}

void DialogShareMenuController::_Hide() {
    StopSequence(m_capture);
    m_capture = 0;
    if (std::exchange(m_keptFrame, false))
        if (engine::Renderer* renderer = engine::Engine::Current().renderer())
            renderer->SetKeepLastFrame(false);
    if (m_workTexture) {
        m_workTexture.reset();
        if (engine::Image* preview = m_imgScreenShot.get()) preview->sprite = nullptr;
    }
    SetCanvas(false);
    zuMenuControllerBase::_Hide();
}

}  // namespace zuGame
