#pragma once
#include <QString>

struct TqoDbSetup;

// account DB USER: the program's account on DB with the program's rights and no other; a new
// password comes on stdin (empty: keep the old one). Only a program's account: the server's
// administrators, the tests' account and a restore's loader are refused in words.
int AccountCommand(const TqoDbSetup& Setup, const QString& Db, const QString& User);
