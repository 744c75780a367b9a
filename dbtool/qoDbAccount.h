#pragma once
#include <QString>

struct TqoDbSetup;

// account DB USER: the program's account on DB with the program's rights and no other; a new
// password comes on stdin (empty: keep the old one). Only a program's account: the server's
// administrators, the tests' account and a restore's loader are refused in words. A new password
// the server's password validation refuses changes nothing; one refused at a host after another
// took it is said with what the account then holds at each host, every grant put back.
int AccountCommand(const TqoDbSetup& Setup, const QString& Db, const QString& User);
