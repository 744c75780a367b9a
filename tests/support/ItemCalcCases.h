#pragma once
// The item documents' arithmetic as both sides compute it: one table of line cases and one
// walk of header edits, each row with its reason, run by the sales side over the calculator
// and by the purchasing side through its entry window.
#include "forms/qoItemCalc.h"

namespace ombrit::test {

// A line typed: quantity, price, the discount percent and amount as they stand, which of them
// the clerk typed (the amount: true), the field typed last (qoItemCalc::FieldQty ...), and
// what the line becomes.
struct ItemLineCase {
    const char* why;
    int qty;
    const char *hrgStn, *discP, *discV;
    bool amountTyped;
    int field;
    const char *expDiscP, *expDiscV, *expSubTotal;
};

inline const ItemLineCase kItemLineCases[] = {
    {"10 at 1,000 less 5 %", 10, "1000", "5", "0", false, qoItemCalc::FieldDiscP, "5", "50", "9500"},
    {"an amount typed on a price of 200 makes its percent", 1, "200", "0", "25", false, qoItemCalc::FieldDiscV,
     "12.5", "25", "175"},
    {"an amount on a price of 0 stands as typed, the percent as it was", 4, "0", "10", "5", false,
     qoItemCalc::FieldDiscV, "10", "5", "-20"},
    {"a percent on a price of 0", 4, "0", "10", "0", false, qoItemCalc::FieldDiscP, "10", "0", "0"},
    {"a new quantity keeps the percent", 3, "10.01", "12.5", "1.25", false, qoItemCalc::FieldQty, "12.5", "1.25",
     "26.28"},
    {"a tie at the fourth decimal goes to the even 0.1250, then 0.13", 1, "99.96", "0.125", "0", false,
     qoItemCalc::FieldHrgStn, "0.125", "0.13", "99.83"},
    {"a tie at the fourth decimal goes to the even 0.1248, then 0.12", 1, "99.88", "0.125", "0", false,
     qoItemCalc::FieldHrgStn, "0.125", "0.12", "99.76"},
    {"a new quantity keeps the amount typed, not its rounded percent's 12.300", 2, "1000000", "1.23", "12345", true,
     qoItemCalc::FieldQty, "1.23", "12345", "1975310"},
    {"one unit of 1.791.324,35 less 257.936,87 typed, not 14,4 %'s 257.950,71", 1, "1791324.35", "14.4",
     "257936.87", true, qoItemCalc::FieldQty, "14.4", "257936.87", "1533387.48"},
    {"a new price keeps the amount typed, its percent follows (0,61725 %)", 2, "2000000", "1.23", "12345", true,
     qoItemCalc::FieldHrgStn, "0.62", "12345", "3975310"},
    {"a new price keeps the percent typed, its amount follows", 2, "2000000", "1.23", "12345", false,
     qoItemCalc::FieldHrgStn, "1.23", "24600", "3950800"},
    {"a new price below the amount typed: its percent past 100 for the line check to refuse", 1, "10000", "1.23",
     "12345", true, qoItemCalc::FieldHrgStn, "123.45", "12345", "-2345"},
    {"a percent typed over an amount typed: the amount follows again", 2, "1000000", "1.5", "12345", true,
     qoItemCalc::FieldDiscP, "1.5", "15000", "1970000"},
};

// One header edit, each from the previous row's amounts: what was edited (qoItemCalc::
// EditedBruto ...) with its value, the percent editors' contents, and the amounts after.
struct ItemHeaderStep {
    const char* why;
    int edited;
    const char *value, *editDiscP, *editPPNP;
    const char *bruto, *discP, *discV, *dpp, *ppnP, *ppnV, *netto;
};

inline const ItemHeaderStep kItemHeaderSteps[] = {
    {"lines of 1,234.56", qoItemCalc::EditedBruto, "1234.56", "0", "11", "1234.56", "0", "0", "1234.56", "11",
     "135.8", "1370.36"},
    {"a header discount of 10 %", qoItemCalc::EditedDiscP, "10", "10", "11", "1234.56", "10", "123.46", "1111.1",
     "11", "122.22", "1233.32"},
    {"PPN typed as an amount makes its percent", qoItemCalc::EditedPPNV, "100", "10", "11", "1234.56", "10",
     "123.46", "1111.1", "9", "100", "1211.1"},
    {"a discount amount equal to Bruto leaves no tax base; the PPN amount typed stands", qoItemCalc::EditedDiscV,
     "1234.56", "10", "9", "1234.56", "100", "1234.56", "0", "9", "100", "100"},
    {"then a PPN amount on no base stands as typed, the percent as it was", qoItemCalc::EditedPPNV, "50", "100",
     "9", "1234.56", "100", "1234.56", "0", "9", "50", "50"},
};

}  // namespace ombrit::test
