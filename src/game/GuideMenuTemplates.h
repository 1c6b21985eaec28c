#pragma once
// The object templates of the review screen ("ReviewMenu") and the screenshot share dialog
// ("DialogShareMenu").
namespace zuGame {

void RegisterReviewMenuTemplate();
void RegisterDialogShareMenuTemplate();

}  // namespace zuGame
