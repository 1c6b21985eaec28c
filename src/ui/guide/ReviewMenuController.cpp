/*
 * Runs one rating from opening to close. Show stores the exit callback and the pause flag, pauses
 * if asked, then displays the menu. The star buttons go through UpdateMenu, which keeps m_rank,
 * the star sprites and the send button in step. Closing and sending both end in _Hide, which
 * undoes the pause and fires the callback; sending goes on to the store request or the feedback
 * form after that.
 */
#include "ui/guide/ReviewMenuController.h"

#include <utility>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemLanguage.h"
#include "framework/zuMenuDatabaseManager.h"
#include "framework/zuReviewManager.h"
#include "rules/GRPlaylog.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/guide/WebFormAddress.h"

namespace zuGame {

void ReviewMenuController::Show(bool _pause, OnCloseEvent _cb) {
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<ReviewMenuController>() : nullptr;
    }
    ReviewMenuController* menu = m_instance.get();
    if (!menu) {
        // Nothing shows, so nothing is left waiting for the close.
        engine::Log::Error("ReviewMenuController: no \"", kTemplateName,
                           "\" menu; the review is not offered");
        if (_cb) _cb();
        return;
    }
    menu->m_cbExit = std::move(_cb);
    menu->m_pause = _pause;
    if (_pause) GamePause::PauseGame(false);
    menu->_Show();
}

void ReviewMenuController::Hide() {
    if (ReviewMenuController* menu = m_instance.get()) menu->_Hide();
}

bool ReviewMenuController::IsShow() {
    const ReviewMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

std::string ReviewMenuController::RatingText(int _rank) {
    // U+2605 and the full-width digits U+FF10..U+FF19, in UTF-8.
    std::string text = "\xE2\x98\x85\xEF\xBC";
    // Rank 1 makes the last byte 0x91, which completes U+FF11. There is room for a single digit,
    // so the rank must be from 0 to 9.
    text += static_cast<char>(0x90 + _rank);
    return text;
}

void ReviewMenuController::_Show() {
    // m_rank starts at -1, so the first opening also draws the unlit state.
    if (m_rank != 0) UpdateMenu(0);
    zuMenuControllerBase::_Show();
}

void ReviewMenuController::UpdateMenu(int _rank) {
    m_rank = _rank;
    for (int i = 1; i <= kStarNum; ++i) {
        engine::Image* star = m_imgStars[static_cast<std::size_t>(i - 1)].get();
        if (!star) continue;
        // With rank 3, stars 1 and 2 get the on sprite, star 3 the select sprite, stars 4 and 5
        // the off sprite; rank 0 turns all five off.
        star->sprite = i < _rank ? m_spriteOn : i == _rank ? m_spriteSelect : m_spriteOff;
        star->SetNativeSize();
    }
    zuSystem::zuButton2* send = m_btnClose.get();
    zuSystem::zuGlyphTextPanel* caption = m_tlDoClose.get();
    if (_rank > 0) {
        if (send) send->On();
        if (caption) caption->SetColor(engine::Color::white());
    } else {
        if (send) send->Disable();
        if (caption) caption->SetColor(s_gray_444444FF);
    }
}

void ReviewMenuController::OnReviewButton(int _stars) {
    SoundManager::Play(SoundDataID::TapSE);
    if (m_rank != _stars) UpdateMenu(_stars);
}

void ReviewMenuController::OnCloseButton() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    _Hide();
}

void ReviewMenuController::OnDoReviewButton() {
    SoundManager::Play(SoundDataID::TapSE);
    // The button is disabled without a rating; a send always carries one from 1 to 5.
    const int rank = m_rank;
    if (rank < 1 || rank > kStarNum) return;
    GRPlaylog::doneReviewCount(-1);
    // Hiding runs the exit callback, which may open the screen again and reset m_rank; the local
    // copy keeps the sent rating.
    _Hide();
    if (rank >= 4) {
        zuSystem::zuReviewManager::RequestReview();
        return;
    }
    const bool japanese = engine::SystemLanguage::Current() == engine::SystemLanguage::Language::Japanese;
    const std::string address = engine::Settings::GetString(japanese ? "feedbackFormJa" : "feedbackForm", "");
    WebFormAddress::Open(address, kFeedbackQuery, {RatingText(rank)});
}

void ReviewMenuController::_Hide() {
    // Clearing the flag as it is read keeps a second _Hide from resuming the game again.
    if (std::exchange(m_pause, false)) GamePause::ResumeGame();
    zuMenuControllerBase::_Hide();
    // Taken out of the member before the call, so it runs once, and a callback that calls Show can
    // store a new one.
    if (OnCloseEvent cb = std::exchange(m_cbExit, {})) cb();
}

}  // namespace zuGame
