#pragma once

// Puts the fixed assets (907) and the ledger reports (931 to 935) on the main window's menu.
void RegisterLedgerReportWindows();
