#pragma once
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

// Shown without owner while the program connects; the start-up fills the fields first.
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

protected:
    void showEvent(QShowEvent* event) override;
};
