#include "game/DialogMenuTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/SkeletonOverRect.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {
namespace {

// In front of every other menu, which sort at the menu order itself; its layouts' canvases just
// above it.
constexpr int kDialogOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder + 50;
// The item reveal's burst and sparkles draw over the window, behind the picture and the texts.
constexpr int kRevealOrder = kDialogOrder + 1;
constexpr int kLayoutOrder = kDialogOrder + 2;

// The window, and the strip at its bottom that the OK button takes.
constexpr float kWindowWidth = 640;
constexpr float kWindowHeight = 760;
constexpr float kButtonStrip = 140;
constexpr float kTextWidth = 560;

}  // namespace

void RegisterDialogMenuTemplate() {
    engine::Resources::RegisterTemplate(DialogMenuController::kTemplateName, [](engine::GameObject& root) {
        using enum kit::Anchor;
        const kit::Theme& theme = kit::Theme::Default();
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        root.AddComponent<engine::Canvas>()->sortingOrder = kDialogOrder;
        root.AddComponent<engine::CanvasRaycaster>();
        auto* dialog = root.AddComponent<DialogMenuController>();

        // The backdrop over the battle: a tap on it closes with false once it is live. It keeps
        // its size when pressed.
        zuSystem::zuButton2* background = nullptr;
        kit::Layout(root, theme)
            .Image("DialogBackground", theme.backdrop)
            .Fill()
            .Add(background)
            .Bind(dialog->m_btnBg);
        background->m_scaleOffset = 0;
        background->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;

        // The window lies in the backdrop, a button of its own that keeps its taps from it: an
        // item dialog's window closes as the backdrop does ("Tap to continue"), a text dialog's
        // takes no tap. The close mark closes as the backdrop does.
        engine::Ref<engine::GameObject> window;
        zuSystem::zuButton2* panel = nullptr;
        zuSystem::zuButton2* closeMark = nullptr;
        engine::Canvas* canvas[4] = {};
        engine::SkeletonAnimation* skeleton = nullptr;
        engine::ParticleSystem* particle = nullptr;
        // clang-format off
        kit::Layout(*background->gameObject(), theme)
            .Panel("DialogWindow").Anchor(Center).Size(kWindowWidth, kWindowHeight).Add(panel).Bind(window)
            .Bind(dialog->m_btnPanel)
                .Label("Title", "TL_DIALOG_TITLE_001").Style(theme.title).Anchor(Top).At(0, -24)
                .Size(kTextWidth - 120, 72).Bind(dialog->m_tlTitle)
                .Icon("CloseMark", "img_icon_close").Anchor(TopRight).At(-12, -12)
                .Size(theme.touchTarget, theme.touchTarget).Add(closeMark).Bind(dialog->m_imgClose)
                .Bind(dialog->m_btnClose)

                // Text: the message between the title and the OK button.
                .Group("DefaultCanvas").Fill().Add(canvas[0]).Bind(dialog->m_defaultData.canvas)
                    .Label("MainText").Fill({40, 40, 110, kButtonStrip + 10}).Bind(dialog->m_defaultData.tlMain)
                .End()

                // Text with image, and the tutorial cards: a picture above the message.
                .Group("ImageCanvas").Fill().Add(canvas[1]).Bind(dialog->m_imageData.canvas)
                    .Icon("Picture", "img_tutorial_001").Anchor(Center).At(0, 130).Size(240, 160)
                    .Bind(dialog->m_imageData.imgMain)
                    .Label("MainText").Anchor(Center).At(0, -100).Size(kTextWidth, 200)
                    .Bind(dialog->m_imageData.tlMain)
                .End()

                // The item reveal: the picture fades in at the reveal's first event, the texts at
                // its second.
                .Group("ItemCanvas").Fill().Add(canvas[2]).Bind(dialog->m_getData.canvasMain)
                    .Group("Reveal").Anchor(Center).At(0, 160).Size(160, 160).Add(skeleton).Add(particle)
                    .Bind(dialog->m_getData.skeAnimation).Bind(dialog->m_getData.particle)
                    .End()
                    .Icon("ItemPicture", "img_icon_mineral_l").Anchor(Center).At(0, 160).Size(96, 96)
                    .Bind(dialog->m_getData.imgMain)
                    .Label("MainText").Anchor(Center).Size(kTextWidth, 110)
                    .Bind(dialog->m_getData.tlMain).Bind(dialog->m_getData.rtfMain)
                .End()
                .Group("ItemSubCanvas").Fill({0, 0, 0, kButtonStrip}).Add(canvas[3]).Bind(dialog->m_getData.canvasSub)
                    .Label("Header", "TL_DIALOG_PRESENT_HEADER").Style(theme.price).Align(engine::HorizontalAlign::Center)
                    .Anchor(Top).At(0, -110).Size(kTextWidth, 52).Bind(dialog->m_getData.tlHeader)
                    .Label("Footer", "TL_DIALOG_GET_FOOTER").Style(theme.caption).Align(engine::HorizontalAlign::Center)
                    .Anchor(Bottom).Size(kTextWidth, 48).Bind(dialog->m_getData.tlFotter)
                    .Bind(dialog->m_getData.rtfFooter)
                .End()

                .Button("DialogOkButton", "TL_COMMON_OK").Anchor(Bottom).At(0, 24).Bind(dialog->m_btnOk)
            .End();
        // clang-format on
        dialog->m_tfShowScaleAnimation = window->transform();
        dialog->m_btnOk->On();
        for (engine::Canvas* layout : canvas) layout->sortingOrder = kLayoutOrder;
        skeleton->SetSkeleton("dialog_reveal");
        skeleton->SetDrawCanvasOrder(kRevealOrder);
        particle->SetEffect("vfx_dialog_getobject");
        particle->SetDrawCanvasOrder(kRevealOrder);
        // A UI object's transform does not follow its rectangle: the reveal is kept over it.
        auto* placed = skeleton->gameObject()->AddComponent<SkeletonOverRect>();
        placed->m_area = skeleton->gameObject()->GetComponent<engine::RectTransform>();
        placed->m_skeleton = skeleton;
        placed->m_inFrontOfCanvas = false;

        // The OK button's caption, and its badge for an offer paid by watching a video.
        zuSystem::zuButton2* ok = dialog->m_btnOk.get();
        kit::Layout(*ok->gameObject(), theme)
            .Icon("VideoMark", "img_icon_video")
            .Anchor(TopRight)
            .At(18, 18)
            .Size(56, 56)
            .Bind(ok->m_subIcon);
        for (engine::Transform* child : ok->transform()->children())
            if (child->gameObject()->name() == "Caption")
                dialog->m_tlButtonText = child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
        ok->m_OnClick.AddListener([d = engine::Ref<DialogMenuController>(dialog)] {
            if (DialogMenuController* c = d.get()) c->OnOkButton();
        });
        // The pop-in owns the window's scale: it does not shrink when pressed.
        panel->m_scaleOffset = 0;
        dialog->m_imgClose->raycastTarget = true;
        for (zuSystem::zuButton2* closes : {background, panel, closeMark})
            closes->m_OnClick.AddListener([d = engine::Ref<DialogMenuController>(dialog)] {
                if (DialogMenuController* c = d.get()) c->OnCloseButon();
            });
    });
}

}  // namespace zuGame
