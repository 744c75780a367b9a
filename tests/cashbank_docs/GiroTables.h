#pragma once

// Every table a giro's use or status is read from, emptied before each giro test.
inline const char* const kGiroTables[] = {
    "qoKBMGiroM", "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK", "qoKBTTransfer", "qoKBTTransferD",
    "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD",
    "qoARTBPiut", "qoARTBPiutDB", "qoAPTBHut", "qoAPTBHutDB", "qoGLPosting", "qoKBMBank",
    "qoARMCust", "qoKBMRek", "qoAPMSup"};
