#pragma once
#include <QDialog>
#include <QString>

class QLabel;

// Closes on a click anywhere on it or on any key; the caller destroys it.
class TFormqoAbout : public QDialog {
    Q_OBJECT
public:
    TFormqoAbout(QWidget* Owner, const QString& CompanyName);

    QString CompanyName;
    QString Title;
    QString Version;
    QString Date;
    QString Developer;

    QLabel* Image;
    QLabel* LabelTitle;
    QLabel* LabelVersion;
    QLabel* LabelDate;
    QLabel* LabelDeveloper;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
