#pragma once
// The menu template "DialogMenu": the shared dialog's backdrop, window, title, close mark and OK
// button, and the canvases of its layouts (text, text with image, item reveal).
namespace zuGame {

void RegisterDialogMenuTemplate();

}  // namespace zuGame
