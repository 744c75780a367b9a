#pragma once

// Joins the cash and bank module to the program: its windows by menu number, and the
// company's bank account that the company profile finds and picks. Called once by the
// program start.
void RegisterCashBankModule();
