#pragma once

// The administration windows of the main window's menu: company profile (11), transaction
// history (12), reminders (13), levels (14), users (15), change password (16) and data
// repair (17).
void RegisterShellWindows();
