#pragma once
#include <QList>

#include "foundation/query/qoTable.h"

// The in-use rules of a cash account (Jenis 'K') or a bank account (Jenis 'B'), in the order
// they are asked: the opening balance once posted, then every live document (void or not)
// that spends or receives through the account. "%1" of the messages is the cash account's
// name or the bank account's number.
QList<TqoInUse> AccountInUse(char Jenis);
