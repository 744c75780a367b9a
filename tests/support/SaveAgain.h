#pragma once
#include <functional>

class TqoDBMySQL;

namespace ombrit::test {

// What a clerk does when a save is refused because another workstation saved at the same
// moment (the message TqoDBMySQL::ConflictText, "Silakan simpan lagi"): saves again, as the
// message asks. On a cluster that may happen to any save that meets another node's commit.
// On one server the saving transactions wait for each other and it never happens: there a
// conflict is not saved again, the save stays failed and so fails its test.
class SaveAgain {
public:
    explicit SaveAgain(TqoDBMySQL* Connection) : Connection_(Connection) {}

    // Runs Try (one save, on this connection; true when it saved) until it saved, failed for
    // another reason than a conflict, or was refused by conflicts kTries times in a row.
    bool operator()(const std::function<bool()>& Try);

    // The times a save of this clerk was refused by a conflict.
    int Told() const { return Told_; }

    // On a cluster a clerk may lose to every save of another workstation while it saves at
    // full speed over one lock row (a hundred and more in a row): enough for any test's race.
    static constexpr int kTries = 1000;

private:
    TqoDBMySQL* Connection_;
    int Told_ = 0;
};

}  // namespace ombrit::test
