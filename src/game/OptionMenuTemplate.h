#pragma once
// The options screen's object template "OptionMenu": the main page with its switches and buttons,
// the language page over it, the legal notice, and three manual pages.
namespace zuGame {

void RegisterOptionMenuTemplate();

}  // namespace zuGame
