#pragma once
// The menu template "CaptainCommandMenu": one captain command's details at this level and the next.
namespace zuGame {

void RegisterCaptainCommandMenuTemplate();

}  // namespace zuGame
