#pragma once

// The posting windows join the main window's menu: 901 posting, 902 cancel posting.
void RegisterPostingModule();
