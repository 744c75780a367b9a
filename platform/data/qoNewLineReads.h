#pragma once
#include <QObject>
#include <functional>

// Attached to a line model (TqoMemDataSetModel) as its child: the writing of a new line's first
// value (the line's defaults read, then a typed code's look-up) runs through Run, as one step
// the window names, so that a read it cannot do now is told once, in a read's words.
class TqoNewLineReads : public QObject {
public:
    using TRun = std::function<void(const std::function<void()>& Write)>;
    // Attaches Run to Model, in place of one attached before.
    static void Attach(QObject* Model, TRun Run);
    // What is attached to Model; null when nothing is.
    static const TqoNewLineReads* Of(const QObject* Model);
    void Run(const std::function<void()>& Write) const { Run_(Write); }

private:
    TqoNewLineReads(QObject* Model, TRun Run);
    TRun Run_;
};
