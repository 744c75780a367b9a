#pragma once
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QFrame;
class QLabel;

// The keys typed before the log-in shows, to be typed into it.
using TqoTypedKeys = std::vector<std::unique_ptr<QKeyEvent>>;

// Shown without owner while the program connects; the start-up fills the fields first.
// It takes the keys typed at it meanwhile, which the log-in is given once it shows.
class TFormqoSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFormqoSplash(QWidget* parent = nullptr);

    QString Title;
    QString Version;
    QString Developer;

    QFrame* Panel;
    QLabel* Image1;
    QLabel* LabelTitleShade;
    QLabel* LabelTitle;
    QLabel* LabelVersion;
    QLabel* LabelLoading;
    QLabel* LabelDeveloper;

    // The keys typed at the splash, in their order; the splash keeps none after.
    TqoTypedKeys TakeTyped() { return std::move(Typed_); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TqoTypedKeys Typed_;
};
