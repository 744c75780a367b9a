#pragma once

// The posting windows join the main window's menu: 901 posting, 902 cancel posting.
void RegisterPostingModule();

// The shell and every module join the main window's menu and the connect's seeds, in the order
// of the layers: once at the program's start (and in tests that open every window).
void RegisterEveryModule();
