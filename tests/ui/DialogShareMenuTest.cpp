// The share dialog opened through the guide seam, as the menus' share buttons open it: the picture
// it writes is the screen as it was without the dialog, a JPEG of the screen's size written whole,
// the share button hands it with "#Halvora" to the share sheet and counts the share, and a picture
// that cannot be written is never handed on while the game goes on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "GuideMenuFixture.h"
#include "LogCapture.h"
#include "engine/device/ShareSheet.h"
#include "engine/render/SdlRenderer.h"
#include "framework/zuGuideServices.h"
#include "rules/GRPlaylog.h"
#include "ui/guide/DialogShareMenuController.h"

namespace {

using zuGame::DialogShareMenuController;
using zuGame::GRPlaylog;

// Mean absolute difference per channel of two RGBA pictures of one size.
double Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / (static_cast<double>(a.size()) * 3 / 4);
}

// The file decoded to RGBA rows; empty when it is not a picture.
std::vector<std::uint8_t> Decode(const std::filesystem::path& path, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(
            &rows[static_cast<std::size_t>(y) * width * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(rgba);
    return rows;
}

class DialogShareMenuTest : public GuideMenuFixture {
protected:
    void SetUp() override {
        GuideMenuFixture::SetUp();
        Boot();
        auto renderer = engine::SdlRenderer::CreateOffscreen(engine->screenWidth(), engine->screenHeight());
        ASSERT_NE(renderer, nullptr);
        offscreen = renderer.get();
        engine->SetRenderer(std::move(renderer));
        Step(2, kFrame);
    }
    std::vector<std::uint8_t> Frame() const {
        int w = 0, h = 0;
        return offscreen->ReadPixels(w, h);
    }
    std::filesystem::path Image() const { return scratch.path() / "img.jpg"; }

    engine::SdlRenderer* offscreen = nullptr;
};

TEST_F(DialogShareMenuTest, ThePictureIsTheScreenWithoutTheDialogAndIsShared) {
    const std::vector<std::uint8_t> before = Frame();
    const int shares = GRPlaylog::snsUploadNum();
    zuSystem::zuGuideServices::Get().ShowDialogShareMenu();
    DialogShareMenuController* dialog = DialogShareMenuController::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->m_canvasRoot->enabled()) << "hidden while the screen is captured";
    Step(1, kFrame);
    ASSERT_TRUE(std::filesystem::exists(Image())) << "written before the dialog shows";
    EXPECT_FALSE(dialog->m_canvasRoot->enabled());
    Step(1, kFrame);
    EXPECT_TRUE(dialog->m_canvasRoot->enabled());
    Settle();
    const std::vector<std::uint8_t> withDialog = Frame();

    int width = 0, height = 0;
    const std::vector<std::uint8_t> picture = Decode(Image(), width, height);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(width, engine->screenWidth());
    EXPECT_EQ(height, engine->screenHeight());
    ASSERT_EQ(picture.size(), before.size());
    const double toBefore = Difference(picture, before);
    const double toDialog = Difference(picture, withDialog);
    EXPECT_LT(toBefore, 8) << "the picture is the screen as it was";
    EXPECT_GT(toDialog, 3 * toBefore + 10) << "the picture does not show the dialog";
    ASSERT_NE(dialog->workTexture(), nullptr);
    EXPECT_EQ(dialog->m_imgScreenShot->sprite, dialog->workTexture());
    EXPECT_NEAR(dialog->screenImageScale().x, 1, 1e-3);
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    Tap("ShareButton");
    EXPECT_FALSE(DialogShareMenuController::IsShow());
    EXPECT_EQ(GRPlaylog::snsUploadNum(), shares + 1);
    EXPECT_EQ(dialog->workTexture(), nullptr);
    std::stringstream text;
    text << std::ifstream(scratch.path() / engine::ShareSheet::kTextName).rdbuf();
    EXPECT_EQ(text.str(), "#Halvora\n");
    EXPECT_EQ(std::filesystem::file_size(scratch.path() / engine::ShareSheet::kImageName),
              std::filesystem::file_size(Image()));

    // Each opening captures again and replaces the picture.
    const auto written = std::filesystem::last_write_time(Image());
    zuSystem::zuGuideServices::Get().ShowDialogShareMenu();
    Step(3, kFrame);
    EXPECT_GE(std::filesystem::last_write_time(Image()), written);
    EXPECT_NE(dialog->workTexture(), nullptr);
    Tap("ShareCloseButton");
    EXPECT_FALSE(DialogShareMenuController::IsShow());
    EXPECT_EQ(GRPlaylog::snsUploadNum(), shares + 1) << "a close shares nothing";
}

TEST_F(DialogShareMenuTest, APictureThatCannotBeWrittenIsNeverShared) {
    // A folder where the picture goes: it cannot be replaced.
    std::filesystem::create_directories(Image() / "in-the-way");
    const int shares = GRPlaylog::snsUploadNum();
    LogCapture log;
    zuSystem::zuGuideServices::Get().ShowDialogShareMenu();
    Step(3, kFrame);
    Settle();
    DialogShareMenuController* dialog = DialogShareMenuController::instance();
    ASSERT_TRUE(DialogShareMenuController::IsShow());
    EXPECT_GE(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(dialog->workTexture(), nullptr);
    EXPECT_EQ(dialog->m_btnShare->state(), zuSystem::zuButton2::State::DISABLE);
    Tap("ShareButton");
    EXPECT_EQ(GRPlaylog::snsUploadNum(), shares);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / engine::ShareSheet::kImageName));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / engine::ShareSheet::kTextName));
    // The game goes on: the dialog closes as ever, and the battle runs behind it.
    Tap("ShareCloseButton");
    EXPECT_FALSE(DialogShareMenuController::IsShow());
    EXPECT_TRUE(std::filesystem::is_directory(Image()));
}

TEST_F(DialogShareMenuTest, OnATallerScreenThePreviewIsNarrower) {
    engine->SetScreenSize(750, 1624);
    zuSystem::zuGuideServices::Get().ShowDialogShareMenu();
    DialogShareMenuController* dialog = DialogShareMenuController::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(dialog->screenImageScale().x, 1.7786666 / (1624.0 / 750.0), 1e-3);
    EXPECT_EQ(dialog->screenImageScale().y, 1);
}

// A headless run that draws no picture: the dialog opens and closes as ever, says plainly that there
// is nothing to share, and its share button stays off.
class DialogShareHeadlessTest : public GuideMenuFixture {
protected:
    void SetUp() override {
        GuideMenuFixture::SetUp();
        Boot();
        Step(2, kFrame);
    }
};

TEST_F(DialogShareHeadlessTest, WithoutAPictureTheShareIsAWarningAndTheButtonStaysOff) {
    ASSERT_EQ(engine->renderer(), nullptr);
    const int shares = GRPlaylog::snsUploadNum();
    LogCapture log;
    zuSystem::zuGuideServices::Get().ShowDialogShareMenu();
    Step(3, kFrame);
    Settle();
    DialogShareMenuController* dialog = DialogShareMenuController::instance();
    ASSERT_TRUE(DialogShareMenuController::IsShow());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.messages(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "share: a headless run without a picture draws no screen; nothing to share"}));
    EXPECT_EQ(dialog->m_btnShare->state(), zuSystem::zuButton2::State::DISABLE);
    Tap("ShareButton");
    EXPECT_EQ(GRPlaylog::snsUploadNum(), shares);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / engine::ShareSheet::kImageName));
    Tap("ShareCloseButton");
    EXPECT_FALSE(DialogShareMenuController::IsShow());
}

}  // namespace
