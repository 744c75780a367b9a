#pragma once

// Puts the windows of the chart of accounts on the main window's menu: account types (905),
// accounts (906) and account opening balances (28).
void RegisterLedgerAccountWindows();
