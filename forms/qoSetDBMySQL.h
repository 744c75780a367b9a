#pragma once
#include <QDialog>
#include <QString>

#include "foundation/query/qoDBMySQL.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Database Setting" dialog: host, user, password, port and database of the
// connection, asked before a connect and after every failed attempt.
// The values it shows and returns are its own fields (HostName ... UseDefaultPassword).
class TFormqoSetDBMySQL : public QDialog, public TqoDBSettingValues {
    Q_OBJECT
public:
    explicit TFormqoSetDBMySQL(QWidget* Owner = nullptr);

    // The local server starter offered by "Restart Server" when the file exists.
    QString ServerStartFile;
    bool Accepted = false;

    void SetColors(qint32 FormColor, qint32 LineColor);

    // The connection's prompt: shows this dialog modally, painted in the given colours,
    // over the values and returns them as the user accepted them.
    static TqoDBMySQL::TPrompt Prompt(qint32 FormColor, qint32 LineColor);
    bool Ask(TqoDBSettingValues& Values);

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
