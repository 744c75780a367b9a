#pragma once

// Joins the reports that read several sub-ledgers to the program: their windows by menu
// number. Called once by the program start.
void RegisterReportsModule();
