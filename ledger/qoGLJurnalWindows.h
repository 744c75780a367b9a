#pragma once

// Joins the ledger's currency, exchange-rate, journal-template and memorial-journal windows
// to the main window's menu (903, 904, 908, 911).
void RegisterGLJurnalWindows();
