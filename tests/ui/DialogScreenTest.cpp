// The dialog's six layouts at rest, each with the longest kind of text it shows, through the
// screen check in all nine languages: references set, texts inside their boxes, buttons apart and
// big enough for a thumb.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "DialogFixture.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/DialogHelper.h"

namespace {

using Dialog = zuGame::DialogMenuController;
using PasuType = Dialog::PasuType;
using zuGame::DialogHelper;
using zuGame::kit::ScreenCheck;

// One row of the suite below. `name` becomes the test's suffix through CaseName, and `show` takes
// no arguments, so each row binds its own texts, callback and pause mode.
struct LayoutCase {
    std::string name;
    std::function<void()> show;
};

// Opens one layout per LayoutCase on the dialog fixture and hands the live dialog to ScreenCheck
// along with the state of its references.
class DialogScreenTest : public DialogFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Pairs each reference's member path with whether it is set, so that an unset one can be
    // reported by name. A new reference in the dialog goes unchecked until it gets a row here.
    static std::vector<ScreenCheck::Reference> References(const Dialog& d) {
        const auto& g = d.m_getData;
        // The list is the same for every case: the Text case also hands over the flags of
        // `m_imageData` and `m_getData`. The `m_subIcon` row tests `m_btnOk` first, so an unset
        // button gives two false rows instead of a null dereference.
        return {{"m_defaultData.canvas", bool(d.m_defaultData.canvas)},
                {"m_defaultData.tlMain", bool(d.m_defaultData.tlMain)},
                {"m_imageData.canvas", bool(d.m_imageData.canvas)},
                {"m_imageData.tlMain", bool(d.m_imageData.tlMain)},
                {"m_imageData.imgMain", bool(d.m_imageData.imgMain)},
                {"m_getData.canvasMain", bool(g.canvasMain)},
                {"m_getData.canvasSub", bool(g.canvasSub)},
                {"m_getData.tlHeader", bool(g.tlHeader)},
                {"m_getData.tlMain", bool(g.tlMain)},
                {"m_getData.tlFotter", bool(g.tlFotter)},
                {"m_getData.imgMain", bool(g.imgMain)},
                {"m_getData.rtfMain", bool(g.rtfMain)},
                {"m_getData.rtfFooter", bool(g.rtfFooter)},
                {"m_getData.skeAnimation", bool(g.skeAnimation)},
                {"m_getData.particle", bool(g.particle)},
                {"m_tlTitle", bool(d.m_tlTitle)},
                {"m_tlButtonText", bool(d.m_tlButtonText)},
                {"m_imgClose", bool(d.m_imgClose)},
                {"m_btnBg", bool(d.m_btnBg)},
                {"m_btnOk", bool(d.m_btnOk)},
                {"m_btnClose", bool(d.m_btnClose)},
                {"m_btnPanel", bool(d.m_btnPanel)},
                {"m_btnOk.m_subIcon", d.m_btnOk && d.m_btnOk->m_subIcon},
                {"m_tfShowScaleAnimation", bool(d.m_tfShowScaleAnimation)}};
    }
};

TEST_P(DialogScreenTest, PassesTheScreenCheckInEveryLanguage) {
    GetParam().show();
    // At rest: past the pop-in and the whole reveal.
    Seconds(2.5f);
    // Fatal on purpose: the lines below dereference the instance, which is null as long as no
    // dialog has been shown.
    ASSERT_TRUE(Dialog::IsShow());
    Dialog* dialog = Dialog::instance();
    // The check starts at the dialog's root object, and an empty list of faults is the pass.
    const std::vector<ScreenCheck::Fault> faults =
        ScreenCheck::Run(*dialog->gameObject(), References(*dialog));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DialogScreenTest,
    ::testing::Values(
        LayoutCase{"Text", [] { DialogHelper::ShowCommandCheckWarpDialog(nullptr, "120"); }},
        LayoutCase{"TextWithImage", [] { DialogHelper::ShowComebackRewardDialog(nullptr, "123.45K"); }},
        LayoutCase{"GuideImage", [] { DialogHelper::ShowLearnCaptainSkillStartStormDialog(); }},
        LayoutCase{"GuideText",
                   [] {
                       // The label is set on the data the call returns, before the test steps its
                       // first frame, so the wait and the check both see this text.
                       Dialog::ShowGuideDialog(nullptr, Dialog::PasuType::Pause, false)
                           .tlMain->SetLabel("TL_GUIDE_MEMORY");
                   }},
        LayoutCase{"ItemGet", [] { Dialog::ShowGetSkipVedeoPassDialog(nullptr, Dialog::PasuType::Pause); }},
        LayoutCase{"Present",
                   [] {
                       Dialog::ShowPresentModuleDialog(zuGame::CaptainModuleNameDef::Blaster_000, 25, nullptr,
                                                       Dialog::PasuType::Pause);
                   }}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
