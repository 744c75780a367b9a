#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Database Setting" dialog: host, user, password, port and database of the
// connection, asked before a connect and after every failed attempt.
class TFormqoSetDBMySQL : public QDialog {
    Q_OBJECT
public:
    explicit TFormqoSetDBMySQL(QWidget* Owner = nullptr);

    QString HostName;
    QString UserName;
    QString Password;
    int Port = 0;
    QString DatabaseName;
    bool UseDefaultPassword = true;
    // The local server starter offered by "Restart Server" when the file exists.
    QString ServerStartFile;
    bool Accepted = false;

    void SetColors(qint32 FormColor, qint32 LineColor);

    QLineEdit* EditHostName;
    QLineEdit* EditUserName;
    QCheckBox* CheckBoxPassword;
    QLineEdit* EditPassword;
    QLineEdit* EditPort;
    QLineEdit* EditDatabaseName;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QLabel* LabelOnConnError;
    QLabel* LabelRestartServer;
    QFrame* ShapeLineTop;
    QFrame* ShapeLineBottom;

    void FormShow();
    void ButtonOkClick();
    void CheckBoxPasswordClick();
    void LabelRestartServerClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
