// The edit controls: read-only colours, and the numeric editors' key filter, formatting,
// leave conversion and value reading, under the Indonesian and an English locale.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <type_traits>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "platform/ui/qoTypedDate.h"
#include "platform/ui/qoTextLimit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Windows.h"

// Dates and texts told as they read when a check fails.
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr qint32 FieldColor = 16777215;          // white
constexpr qint32 FieldReadOnlyColor = 14811135;  // light yellow
constexpr qint32 OtherColor = 0x0000FF;          // red

QColor baseColor(const QWidget* w) { return w->palette().color(QPalette::Base); }

class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia)); }
};

const QLocale Indonesian(QLocale::Indonesian, QLocale::Indonesia);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// A shown window holding the editor under test and a plain editor to move the focus to.
template <class Edit>
struct Window {
    QWidget window;
    Edit* edit = new Edit(&window);
    QLineEdit* next = new QLineEdit(&window);

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        ombrit::test::showActive(&window);
        next->setFocus();
    }
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    // Puts the editor in a row beside a label, as entry windows name their fields.
    void caption(const QString& text)
    {
        auto* row = new QGridLayout;
        static_cast<QVBoxLayout*>(window.layout())->insertLayout(0, row);
        row->addWidget(new QLabel(text, &window), 0, 0);
        row->addWidget(edit, 0, 1);
    }
    // Types into the editor, entered freshly, over its whole text.
    void type(const QString& keys)
    {
        enter();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }
    void leave()
    {
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(WindowsColor, RedIsInTheLowByte)
{
    EXPECT_EQ(qoWindowsColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(qoWindowsColor(10040064), QColor(0x00, 0x33, 0x99));
    EXPECT_EQ(qoWindowsColorValue(QColor(0xE7, 0xEF, 0xF6)), 16183271);
}

// ---- Read-only colours, the same for every member of the family ----

template <class T>
class ReadOnlyColours : public ::testing::Test {
protected:
    static bool nativeReadOnly(const TqoDateTimePicker* w) { return !w->isEnabled(); }
    template <class W>
    static bool nativeReadOnly(const W* w) { return w->isReadOnly(); }
};
using Members = ::testing::Types<TqoEdit, TqoMemo, TqoDateTimePicker, TqoIntegerEdit, TqoFloatEdit>;
TYPED_TEST_SUITE(ReadOnlyColours, Members);

TYPED_TEST(ReadOnlyColours, StartWithTheEditorsOwnColour)
{
    TypeParam w;
    const qint32 own = qoWindowsColorValue(baseColor(&w));
    EXPECT_EQ(w.OriginalColor(), own);
    EXPECT_EQ(w.ReadOnlyColor(), own);
    EXPECT_FALSE(w.ReadOnly());
}

TYPED_TEST(ReadOnlyColours, SwitchColourAndEditorState)
{
    TypeParam w;
    w.SetOriginalColor(FieldColor);
    w.SetReadOnlyColor(FieldReadOnlyColor);
    EXPECT_EQ(baseColor(&w), qoWindowsColor(FieldColor));

    w.SetReadOnly(true);
    EXPECT_TRUE(this->nativeReadOnly(&w));
    EXPECT_EQ(baseColor(&w), qoWindowsColor(FieldReadOnlyColor));
    EXPECT_EQ(w.palette().color(QPalette::Disabled, QPalette::Base), qoWindowsColor(FieldReadOnlyColor));

    // A colour change paints with the colour of the present state.
    w.SetReadOnlyColor(OtherColor);
    EXPECT_EQ(baseColor(&w), qoWindowsColor(OtherColor));
    w.SetOriginalColor(FieldColor + 1);
    EXPECT_EQ(baseColor(&w), qoWindowsColor(OtherColor));

    w.SetReadOnly(false);
    EXPECT_FALSE(this->nativeReadOnly(&w));
    EXPECT_EQ(baseColor(&w), qoWindowsColor(FieldColor + 1));
}

TYPED_TEST(ReadOnlyColours, SettingTheSameStateChangesNothing)
{
    TypeParam w;
    w.SetReadOnlyColor(FieldReadOnlyColor);
    w.SetReadOnly(true);
    QPalette p = w.palette();
    p.setColor(QPalette::All, QPalette::Base, qoWindowsColor(OtherColor));
    w.setPalette(p);
    w.SetReadOnly(true);
    EXPECT_EQ(baseColor(&w), qoWindowsColor(OtherColor));
    EXPECT_TRUE(this->nativeReadOnly(&w));
}

TEST(DateTimePicker, ColourFollowsTheEnabledState)
{
    TqoDateTimePicker w;
    w.SetReadOnlyColor(FieldReadOnlyColor);
    w.setEnabled(false);  // disabled by its window, not through ReadOnly
    w.SetOriginalColor(OtherColor);
    EXPECT_EQ(baseColor(&w), qoWindowsColor(FieldReadOnlyColor));
}

TEST(DateTimePicker, StartsTodayAtMidnight)
{
    TqoDateTimePicker w;
    EXPECT_EQ(w.dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(w.width(), 121);
}

// ---- Dates typed as one text ----

// Every form a clerk types or pastes a date in, and what is refused, in words quoting the
// text as typed.
TEST(TypedDate, ReadsTheWholeTextOrSaysWhyNot)
{
    const QString notRead = QStringLiteral("Tanggal '%1' tidak dapat dibaca: ketik dd/mm/yyyy, misalnya 25/01/2026.");
    const QString shortYear = QStringLiteral("Tanggal '%1': tahun diketik 4 angka, dd/mm/yyyy, misalnya 25/01/2026.");
    const QString none = QStringLiteral("Tanggal '%1' tidak ada.");
    const QString outside = QStringLiteral("Tanggal '%1' di luar 01/01/1900 s.d. 31/12/9999.");
    const struct {
        const char* text;
        QDate date;             // read; invalid: refused
        const QString* refusal;  // with the text put in
    } cases[] = {
        {"25/01/2026", QDate(2026, 1, 25), nullptr},
        {"25-01-2026", QDate(2026, 1, 25), nullptr},
        {"25.01.2026", QDate(2026, 1, 25), nullptr},
        {"25012026", QDate(2026, 1, 25), nullptr},          // no separators
        {"2026-01-25", QDate(2026, 1, 25), nullptr},        // as a sheet gives it
        {"1/2/2026", QDate(2026, 2, 1), nullptr},           // day and month of one digit
        {"2026-2-1", QDate(2026, 2, 1), nullptr},
        {" 01/02/2026  ", QDate(2026, 2, 1), nullptr},      // blanks around it
        {"29/02/2028", QDate(2028, 2, 29), nullptr},        // a leap year
        {"01/01/1900", QDate(1900, 1, 1), nullptr},         // the first date kept
        {"31/12/9999", QDate(9999, 12, 31), nullptr},
        {"31/04/2026", QDate(), &none},                     // April has 30 days
        {"29/02/2026", QDate(), &none},                     // not a leap year
        {"29/02/2100", QDate(), &none},                     // a century, not a leap year
        {"00/01/2026", QDate(), &none},
        {"01/13/2026", QDate(), &none},
        {"32012026", QDate(), &none},
        {"01/01/0001", QDate(), &outside},                  // before any date the server keeps
        {"31/12/1899", QDate(), &outside},                  // the day before stands for none
        {"1/2/26", QDate(), &shortYear},                    // the century is not guessed
        {"010226", QDate(), &shortYear},
        {"01/02/202", QDate(), &shortYear},
        {"01/02/20260", QDate(), &shortYear},
        {"01/02-2026", QDate(), &notRead},                  // two separators
        {"1 feb 2026", QDate(), &notRead},                  // letters
        {"101/02/2026", QDate(), &notRead},
        {"2026/01/25", QDate(), &notRead},
        {"25/01/2026x", QDate(), &notRead},
        {"\xef\xbc\x92\xef\xbc\x95/01/2026", QDate(), &notRead},  // full-width digits
        {"\xd9\xa2\xd9\xa5/01/2026", QDate(), &notRead},  // Arabic-Indic digits
        {"01 /02/2026", QDate(), &notRead},                 // a blank inside
        {"001/02/2026", QDate(), &notRead},                 // a day of three digits
        {"01/02/2026/", QDate(), &notRead},                 // a separator after it
        {"+01/02/2026", QDate(), &notRead},
        {"2026-01-01T10:00", QDate(), &notRead},            // a sheet's date with its time
        {"01/02/2026 10", QDate(), &notRead},               // two pasted lines made one
        {"01/01/10000", QDate(), &shortYear},               // a year of five digits
        {"\xc2\xa0" "01-2-2026", QDate(2026, 2, 1), nullptr},  // a non-breaking blank before it
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QDate date(1999, 9, 9);
        const QString refusal = qoReadTypedDate(text, &date);
        EXPECT_EQ(refusal, c.refusal ? c.refusal->arg(text) : QString()) << c.text;
        EXPECT_EQ(date, c.date.isValid() ? c.date : QDate(1999, 9, 9)) << c.text;
    }
    QDate date;
    EXPECT_EQ(qoReadTypedDate(QStringLiteral("  "), &date), QStringLiteral("Tanggal harus diisi."));
}

// Types Keys into a date editor captioned "Tgl" showing Start (its time 07:30), entered with
// Tab as the clerk does (Backspace as '\b', Home as '\x01'), and leaves it with Leave: the
// warnings told.
QStringList typeDate(Window<TqoDateTimePicker>& win, const QDate& start, const QString& keys, Qt::Key leave,
                     ombrit::test::ScriptedDialogs& dialogs)
{
    win.edit->setDateTime(QDateTime(start, QTime(7, 30)));
    dialogs.clear();
    win.enter();
    QApplication::processEvents();
    for (const QChar k : keys) {
        if (k == u'\b')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else if (k == u'\x01')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(k));
    }
    QTest::keyClick(QApplication::focusWidget(), leave);
    QApplication::processEvents();
    QApplication::processEvents();
    return dialogs.texts(ombrit::test::ScriptedDialogs::Warning);
}

// Typed key by key over the date shown, whatever the key order passes through (a day the
// month shown has not, a year begun), the date is the one typed, its time kept; or it is
// refused in words quoting what was typed and naming the field, once, the former date kept
// and the typed text left in the field with the focus there, on Tab as on Enter. It once
// took the keys section by section over the date shown: "2026-01-01" made 20/02/6010.
TEST(DateTimePicker, ATypedDateIsTakenWholeOrRefusedAsTyped)
{
    ombrit::test::ScriptedDialogs dialogs;
    const struct {
        QDate start;
        const char* keys;
        const char* refusal;  // none: taken
        QDate taken;
    } cases[] = {
        {QDate(2026, 2, 1), "2026-01-01", nullptr, QDate(2026, 1, 1)},
        {QDate(2026, 6, 15), "29/02/2028", nullptr, QDate(2028, 2, 29)},  // through 29/02/2026
        {QDate(2026, 6, 15), "31/12/2026", nullptr, QDate(2026, 12, 31)},  // 31 over June
        {QDate(2026, 2, 1), "1.2.2026", nullptr, QDate(2026, 2, 1)},
        {QDate(2026, 2, 1), "25122026", nullptr, QDate(2026, 12, 25)},
        {QDate(2026, 2, 1), "05/03/2026  ", nullptr, QDate(2026, 3, 5)},
        {QDate(2026, 2, 1), "31/04/2026\b\b\b\b\b\b\b\b\b\b30/04/2026", nullptr, QDate(2026, 4, 30)},
        {QDate(2026, 2, 1), "29/02/2026", "Tgl: Tanggal '29/02/2026' tidak ada.", QDate()},
        {QDate(2026, 2, 1), "31/04/2026", "Tgl: Tanggal '31/04/2026' tidak ada.", QDate()},
        {QDate(2026, 2, 1), "00/01/2026", "Tgl: Tanggal '00/01/2026' tidak ada.", QDate()},
        {QDate(2026, 2, 1), "29/02/2100", "Tgl: Tanggal '29/02/2100' tidak ada.", QDate()},
        {QDate(2026, 2, 1), "01/01/0001", "Tgl: Tanggal '01/01/0001' di luar 01/01/1900 s.d. 31/12/9999.", QDate()},
        {QDate(2026, 2, 1), "1/2/26",
         "Tgl: Tanggal '1/2/26': tahun diketik 4 angka, dd/mm/yyyy, misalnya 25/01/2026.", QDate()},
        {QDate(2026, 2, 1), "\b", "Tgl: Tanggal harus diisi.", QDate()},
        // Home puts the cursor before the date shown: the digit goes in front of it.
        {QDate(2026, 2, 1), "\x01" "1",
         "Tgl: Tanggal '101/02/2026' tidak dapat dibaca: ketik dd/mm/yyyy, misalnya 25/01/2026.", QDate()},
    };
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return})
        for (const auto& c : cases) {
            Window<TqoDateTimePicker> win;
            win.caption(QStringLiteral("Tgl :"));
            const QString keys = QString::fromLatin1(c.keys);
            const QStringList told = typeDate(win, c.start, keys, leave, dialogs);
            const auto where = [&] { return keys.toStdString() + (leave == Qt::Key_Tab ? " Tab" : " Enter"); };
            EXPECT_EQ(told, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList()) << where();
            EXPECT_EQ(win.edit->date(), c.refusal ? c.start : c.taken) << where();
            EXPECT_EQ(win.edit->time(), QTime(7, 30)) << where();
            EXPECT_EQ(win.edit->hasFocus(), c.refusal || leave == Qt::Key_Return) << where();
            if (c.refusal) {
                const QString typed = QString::fromLatin1(c.refusal).section(u'\'', 1, 1);
                EXPECT_EQ(win.edit->findChild<QLineEdit*>()->text(), c.keys[0] == '\b' ? QString() : typed)
                    << where();
            }
            else
                EXPECT_EQ(win.edit->findChild<QLineEdit*>()->text(), c.taken.toString(QStringLiteral("dd/MM/yyyy")))
                    << where();
        }
}

// A refusal names its field once: a field captioned "Tanggal" read "Tanggal: Tanggal '14/12/26'
// ...", the caption said over the words that begin with it.
TEST(DateTimePicker, ARefusalNamesItsFieldOnce)
{
    ombrit::test::ScriptedDialogs dialogs;
    const struct {
        const char* caption;
        const char* refusal;
    } cases[] = {
        {"Tanggal :", "Tanggal '31/04/2026' tidak ada."},            // the words begin with it
        {"Tgl Kurs :", "Tgl Kurs: Tanggal '31/04/2026' tidak ada."},  // another caption goes first
        {"Tanggal Akhir :", "Tanggal Akhir: Tanggal '31/04/2026' tidak ada."},  // longer than the word
    };
    for (const auto& c : cases) {
        Window<TqoDateTimePicker> win;
        win.caption(QString::fromLatin1(c.caption));
        EXPECT_EQ(typeDate(win, QDate(2026, 2, 1), QStringLiteral("31/04/2026"), Qt::Key_Tab, dialogs),
                  QStringList{QString::fromLatin1(c.refusal)})
            << c.caption;
        EXPECT_EQ(win.edit->date(), QDate(2026, 2, 1)) << c.caption;
    }
}

// A click that enters a date editor, wherever it lands, selects its whole text, so that a
// date typed replaces it; a second click places the cursor.
TEST(DateTimePicker, AClickReadiesTheWholeTextForTyping)
{
    Window<TqoDateTimePicker> win;
    win.edit->setDate(QDate(2019, 1, 31));
    QLineEdit* text = win.edit->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const auto clickAt = [&](const QString& before) {
        const QPoint at(text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance(before) + 2,
                        text->height() / 2);
        QTest::mouseClick(text, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    clickAt(QStringLiteral("31/01/20"));  // in the year
    EXPECT_TRUE(win.edit->hasFocus());
    EXPECT_EQ(text->selectedText(), QStringLiteral("31/01/2019"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15032024"));
    win.leave();
    EXPECT_EQ(win.edit->date(), QDate(2024, 3, 15));
}

// The arrow keys step the part under the cursor of a whole date, the typed one taken first;
// a refused text is not stepped. A shortcut pressed in the editor (F2 saves) acts on the
// date typed, or does not run when it is refused.
TEST(DateTimePicker, ArrowsAndShortcutsTakeTheTypedDateFirst)
{
    ombrit::test::ScriptedDialogs dialogs;
    Window<TqoDateTimePicker> win;
    win.caption(QStringLiteral("Tgl :"));
    QDate atShortcut;
    int shortcuts = 0;
    auto* save = new QAction(&win.window);
    save->setShortcut(Qt::Key_F2);
    win.window.addAction(save);
    QObject::connect(save, &QAction::triggered, [&] {
        ++shortcuts;
        atShortcut = win.edit->date();
    });
    win.edit->setDate(QDate(2026, 2, 1));
    win.enter();
    QTest::keyClicks(win.edit, QStringLiteral("05/03/2026"));
    QTest::keyClick(win.edit, Qt::Key_Up);  // the cursor stands in the year
    EXPECT_EQ(win.edit->date(), QDate(2027, 3, 5));
    win.edit->selectAll();
    QTest::keyClicks(win.edit, QStringLiteral("31/02/2026"));
    QTest::keyClick(win.edit, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(win.edit->date(), QDate(2027, 3, 5));
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), QStringList{QStringLiteral("Tgl: Tanggal '31/02/2026' tidak ada.")});

    dialogs.clear();
    QTest::keyClick(win.edit, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(shortcuts, 0);
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), QStringList{QStringLiteral("Tgl: Tanggal '31/02/2026' tidak ada.")});
    EXPECT_EQ(win.edit->findChild<QLineEdit*>()->text(), QStringLiteral("31/02/2026"));
    // Ctrl pressed alone on its way to Ctrl+A (as a keyboard sends it) is no shortcut.
    dialogs.clear();
    QTest::keyPress(win.edit, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(win.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(win.edit, Qt::Key_Control);
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), QStringList());
    QTest::keyClicks(win.edit, QStringLiteral("2026-01-28"));
    QTest::keyClick(win.edit, Qt::Key_F2);
    EXPECT_EQ(shortcuts, 1);
    EXPECT_EQ(atShortcut, QDate(2026, 1, 28));

    // Enter, where it is the window's own key (a list's choice), too.
    save->setShortcut(Qt::Key_Return);
    win.edit->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(win.edit, QStringLiteral("30/02/2026"));
    dialogs.clear();
    QTest::keyClick(win.edit, Qt::Key_Return);
    EXPECT_EQ(shortcuts, 1);
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), QStringList{QStringLiteral("Tgl: Tanggal '30/02/2026' tidak ada.")});
    win.edit->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(win.edit, QStringLiteral("27.1.2026"));
    QTest::keyClick(win.edit, Qt::Key_Return);
    EXPECT_EQ(shortcuts, 2);
    EXPECT_EQ(atShortcut, QDate(2026, 1, 27));
}

// An editor of a month and year, or of a time, is typed section by section as the editor
// types it: only a whole date is typed as one text.
TEST(DateTimePicker, AMonthOrATimeIsTypedByItsSections)
{
    Window<TqoDateTimePicker> month;
    month.edit->setDisplayFormat(QStringLiteral("MM/yyyy"));
    month.edit->setDate(QDate(2026, 2, 1));
    month.enter();
    month.edit->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(month.edit, QStringLiteral("03"));
    month.leave();
    EXPECT_EQ(month.edit->date(), QDate(2026, 3, 1));

    Window<TqoDateTimePicker> time;
    time.edit->setDisplayFormat(QStringLiteral("HH:mm"));
    time.edit->setTime(QTime(7, 30));
    time.enter();
    time.edit->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(time.edit, QStringLiteral("09"));
    time.leave();
    EXPECT_EQ(time.edit->time(), QTime(9, 30));
}

// Pasted from a sheet, a date comes with its line break; it is read as typed.
TEST(DateTimePicker, APastedDateIsReadAsTyped)
{
    Window<TqoDateTimePicker> win;
    win.edit->setDate(QDate(2026, 2, 1));
    win.enter();
    QApplication::clipboard()->setText(QStringLiteral("2026-07-15\n"));
    QTest::keyClick(win.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(win.edit->findChild<QLineEdit*>()->text(), QStringLiteral("2026-07-15"));
    win.leave();
    EXPECT_EQ(win.edit->date(), QDate(2026, 7, 15));
}

// Whatever takes the focus from a date editor while a text is typed in it, or hides it, the
// date stays the former one or becomes the one typed, and no handler of its date hears of
// another. A menu or another window over it once had the editor read the typed text by its
// sections ("31/04/2026" made 30/04/2026, "1/3/2026" taken before it was left); its page or
// window hidden did the same, or dropped a date that reads.
TEST(DateTimePicker, ATypedTextOutlivesWhatPassesOverIt)
{
    enum Path { Menu, OtherWindow, PageHidden, WindowHidden };
    const struct {
        Path path;
        const char* typed;
        QDate after;  // invalid: the former date, the typed text still in the editor
    } cases[] = {
        {Menu, "31/04/2026", QDate()},         // the editor made the last day of April of it
        {Menu, "1/3/2026", QDate()},           // a date, but not left yet
        {OtherWindow, "31/04/2026", QDate()},
        {OtherWindow, "2026-03-01", QDate()},
        {PageHidden, "2026-03-01", QDate(2026, 3, 1)},  // the focus moves on: taken, as on Tab
        {PageHidden, "1/3/2026", QDate(2026, 3, 1)},
        {PageHidden, "31/04/2026", QDate()},   // refused when saved, its page out of sight
        {WindowHidden, "31/04/2026", QDate()},
        {WindowHidden, "1/3/2026", QDate()},
    };
    const QDate former(2026, 1, 15);
    ombrit::test::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        const std::string where = std::to_string(c.path) + " " + c.typed;
        QWidget window;
        auto* pages = new QTabWidget(&window);
        auto* page = new QWidget;
        pages->addTab(page, QStringLiteral("Data"));
        pages->addTab(new QWidget, QStringLiteral("Lain"));
        auto* rows = new QGridLayout(page);
        rows->addWidget(new QLabel(QStringLiteral("Tgl :"), page), 0, 0);
        auto* edit = new TqoDateTimePicker(page);
        rows->addWidget(edit, 0, 1);
        rows->addWidget(new QLineEdit(page), 1, 1);
        (new QVBoxLayout(&window))->addWidget(pages);
        ombrit::test::showActive(&window);
        edit->setDateTime(QDateTime(former, QTime(7, 30)));
        QList<QDate> heard;
        QObject::connect(edit, &QDateTimeEdit::dateChanged, [&](const QDate& d) { heard << d; });
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, typed);
        dialogs.clear();
        switch (c.path) {
        case Menu: {
            QMenu menu(&window);
            menu.addAction(QStringLiteral("Salin"));
            menu.popup(window.mapToGlobal(QPoint(5, 5)));
            QApplication::processEvents();
            menu.close();
            break;
        }
        case OtherWindow: {
            QWidget other;
            ombrit::test::showActive(&other);
            other.close();
            window.activateWindow();
            break;
        }
        case PageHidden:
            pages->setCurrentIndex(1);
            break;
        case WindowHidden:
            window.hide();
            break;
        }
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(edit->date(), c.after.isValid() ? c.after : former) << where;
        EXPECT_EQ(heard, c.after.isValid() ? QList<QDate>{c.after} : QList<QDate>()) << where;
        EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), c.after.isValid() ? c.after.toString(u"dd/MM/yyyy") : typed)
            << where;
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), QStringList()) << where;
        if (!c.after.isValid()) {  // read whole when the window is saved
            QDate date;
            const bool reads = qoReadTypedDate(typed, &date).isEmpty();
            EXPECT_EQ(qoTakeTypedDate(edit).isEmpty(), reads) << where;
            EXPECT_EQ(edit->date(), reads ? date : former) << where;
        }
    }
}

// A click elsewhere in the window while a date is typed acts on the date typed: it is taken
// first, or refused, said once, the click not acted on, the text and the focus kept. A tool
// button takes no focus: its Show, reading the editor's date, once ran on the former date
// with the typed text shown. A save button that reads the typed date itself once heard the
// refusal said a second time.
TEST(DateTimePicker, AClickElsewhereActsOnTheTypedDate)
{
    enum Target { Field, SaveButton, ToolButton };
    const struct {
        Target target;
        const char* typed;
        QDate acted;  // the date the click acted on; invalid: refused, not acted on
    } cases[] = {
        {Field, "31/04/2026", QDate()},
        {Field, "2026-03-01", QDate(2026, 3, 1)},
        {SaveButton, "31/04/2026", QDate()},
        {SaveButton, "1/3/2026", QDate(2026, 3, 1)},
        {ToolButton, "31/04/2026", QDate()},
        {ToolButton, "2026-03-01", QDate(2026, 3, 1)},
    };
    const QDate former(2026, 1, 15);
    ombrit::test::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.target) + " " + c.typed;
        Window<TqoDateTimePicker> win;
        win.caption(QStringLiteral("Tgl :"));
        QDate acted;
        const auto act = [&] {
            if (const QString refused = qoTakeTypedDate(win.edit); !refused.isEmpty()) {
                Dialogs().ShowWarning(refused);  // as a window's save reads it
                win.edit->setFocus(Qt::OtherFocusReason);
                return;
            }
            acted = win.edit->date();
        };
        auto* save = new QPushButton(QStringLiteral("Simpan"), &win.window);
        QObject::connect(save, &QPushButton::clicked, act);
        auto* show = new QToolButton(&win.window);
        show->setFocusPolicy(Qt::NoFocus);
        QObject::connect(show, &QToolButton::clicked, [&] { acted = win.edit->date(); });  // a report's Show
        win.window.layout()->addWidget(save);
        win.window.layout()->addWidget(show);
        QApplication::processEvents();  // the layout shows the buttons
        win.edit->setDate(former);
        win.enter();
        QTest::keyClicks(win.edit, QString::fromLatin1(c.typed));
        dialogs.clear();
        QWidget* target = c.target == Field ? win.next : c.target == SaveButton ? static_cast<QWidget*>(save) : show;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        QApplication::processEvents();
        QApplication::processEvents();
        if (c.target != Field)
            EXPECT_EQ(acted, c.acted) << where;
        const QStringList refusal{QStringLiteral("Tgl: Tanggal '%1' tidak ada.").arg(QString::fromLatin1(c.typed))};
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), c.acted.isValid() ? QStringList() : refusal) << where;
        EXPECT_EQ(win.edit->date(), c.acted.isValid() ? c.acted : former) << where;
        if (!c.acted.isValid()) {
            EXPECT_TRUE(win.edit->hasFocus()) << where;
            EXPECT_EQ(win.edit->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.typed)) << where;
        }
    }
}

// The editor's context menu (its Step up and Step down) opens on the date typed, taken
// first, or not at all when it is refused, said once: its steps once stepped the former
// date, dropping the typed text.
TEST(DateTimePicker, TheContextMenuOpensOnTheTypedDate)
{
    const QDate former(2026, 1, 15);
    ombrit::test::ScriptedDialogs dialogs;
    for (const auto& [typed, taken] : {std::pair{"2026-03-01", QDate(2026, 3, 1)}, {"31/04/2026", QDate()}}) {
        Window<TqoDateTimePicker> win;
        win.caption(QStringLiteral("Tgl :"));
        win.edit->setDate(former);
        win.enter();
        QTest::keyClicks(win.edit, QString::fromLatin1(typed));
        dialogs.clear();
        QDate atMenu;
        bool menu = false;
        QTimer::singleShot(0, [&] {  // runs in the menu's own loop, when it opens
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menu = true;
                atMenu = win.edit->date();
                popup->close();
            }
        });
        const QPoint at(win.edit->width() / 2, win.edit->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, win.edit->mapToGlobal(at));
        QApplication::sendEvent(win.edit->findChild<QLineEdit*>(), &event);
        QApplication::processEvents();
        EXPECT_EQ(menu, taken.isValid()) << typed;
        EXPECT_EQ(atMenu, taken) << typed;
        EXPECT_EQ(win.edit->date(), taken.isValid() ? taken : former) << typed;
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  taken.isValid() ? QStringList() : QStringList{QStringLiteral("Tgl: Tanggal '31/04/2026' tidak ada.")})
            << typed;
        if (!taken.isValid())
            EXPECT_EQ(win.edit->findChild<QLineEdit*>()->text(), QString::fromLatin1(typed));
    }
}

// Ctrl+Z, or Undo in the editor's right click menu, gives back the date the editor held
// before the clerk changed it since he entered it: typed (read or not, taken with Enter or
// not), stepped with the arrow keys, or both; the time kept, a Tab after it says nothing and
// leaves that date. A date the window set meanwhile is the one held; one taken as the editor
// was left stands. Before, Ctrl+Z did nothing: the typed or stepped date stayed.
TEST(DateTimePicker, AnUndoGivesBackTheDateItHeld)
{
    enum How { Key, Menu };
    const QDate former(2026, 1, 15), set(2026, 2, 20), typed(2026, 3, 5);
    const struct {
        const char* why;
        const char* keys;  // typed; '^' the Up arrow, '\n' Enter, '\t' a Tab out and back in,
                           // '@' the window sets the date, '#' the next day picked in the calendar,
                           // '~' 05/03/2026 pasted with Ctrl+V over the text selected
        How how;
        QDate back;     // the date after the undo
        bool offered = true;  // the menu's Undo enabled
    } cases[] = {
        {"typed, not left", "05/03/2026", Key, former},
        {"typed a text that is no date", "31/04/2026", Key, former},
        {"the text partly rubbed out", "05/03/2026\b\b\b\b", Key, former},
        {"stepped with the arrow keys", "^^", Key, former},
        {"pasted", "~", Key, former},
        {"pasted, taken with Enter, Undo of the menu", "~\n", Menu, former},
        {"typed, taken with Enter", "05/03/2026\n", Key, former},
        {"typed, then stepped", "05/03/2026^", Key, former},
        {"a day picked in the calendar", "#", Key, former},
        {"typed, then a day picked in the calendar, Undo of the menu", "05/03/2026#", Menu, former},
        {"typed, Undo of the menu, which takes the typed date first", "05/03/2026", Menu, former},
        {"stepped, Undo of the menu", "^", Menu, former},
        {"typed and taken with Enter, Undo of the menu", "05/03/2026\n", Menu, former},
        {"the window set the date meanwhile: that one is held", "@05/03/2026", Key, set},
        {"left with the date typed and entered again: it stands", "05/03/2026\t", Key, typed},
        {"left with the date typed and entered again: the menu offers nothing", "05/03/2026\t", Menu, typed, false},
        {"nothing changed", "", Key, former},
        {"nothing changed: the menu offers nothing", "", Menu, former, false},
    };
    ombrit::test::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Window<TqoDateTimePicker> win;
        win.caption(QStringLiteral("Tgl :"));
        QLineEdit* line = win.edit->findChild<QLineEdit*>();
        win.edit->setDateTime(QDateTime(former, QTime(7, 30)));
        dialogs.clear();
        win.enter();
        QApplication::processEvents();
        for (const char k : std::string(c.keys)) {
            if (k == '^')
                QTest::keyClick(win.edit, Qt::Key_Up);
            else if (k == '\n')
                QTest::keyClick(win.edit, Qt::Key_Return);
            else if (k == '\b')
                QTest::keyClick(win.edit, Qt::Key_Backspace);
            else if (k == '\t') {
                win.leave();
                ASSERT_FALSE(win.edit->hasFocus());
                win.enter();
            } else if (k == '@')
                win.edit->setDateTime(QDateTime(set, QTime(7, 30)));
            else if (k == '~') {
                QApplication::clipboard()->setText(typed.toString(QStringLiteral("dd/MM/yyyy")));
                line->selectAll();
                QTest::keyClick(win.edit, Qt::Key_V, Qt::ControlModifier);
                ASSERT_EQ(line->text(), typed.toString(QStringLiteral("dd/MM/yyyy")));
            }
            else if (k == '#') {
                // The click takes a typed date first.
                QTest::mouseClick(win.edit, Qt::LeftButton, {}, QPoint(win.edit->width() - 4, win.edit->height() / 2));
                const QDate before = win.edit->date();
                QWidget* calendar = QApplication::activePopupWidget();
                ASSERT_NE(calendar, nullptr);
                QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
                QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
                ASSERT_EQ(win.edit->date(), before.addDays(1));
                if (!win.edit->hasFocus()) {
                    win.window.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&win.window, 60000));
                }
            }
            else
                QTest::keyClicks(win.edit, QString(QChar::fromLatin1(k)));
        }
        QApplication::processEvents();
        ASSERT_TRUE(win.edit->hasFocus());
        if (c.how == Key) {
            QTest::keyClick(win.edit, Qt::Key_Z, Qt::ControlModifier);
        } else {
            bool opened = false, offered = false;
            QTimer::singleShot(0, [&] {  // runs in the menu's own loop, when it opens
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                opened = true;
                QAction* undo = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Undo")) undo = a;
                offered = undo && undo->isEnabled();
                if (offered) {
                    menu->setActiveAction(undo);
                    QTest::keyClick(menu, Qt::Key_Return);
                } else
                    menu->close();
            });
            const QPoint at(win.edit->width() / 2, win.edit->height() / 2);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, win.edit->mapToGlobal(at));
            QApplication::sendEvent(line, &click);
            QApplication::processEvents();
            ASSERT_TRUE(opened);
            EXPECT_EQ(offered, c.offered);
            if (!win.edit->hasFocus()) {  // the window active again, as the menu closed over it
                win.window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&win.window, 60000));
            }
            ASSERT_TRUE(win.edit->hasFocus());
        }
        EXPECT_EQ(win.edit->date(), c.back);
        EXPECT_EQ(line->text(), c.back.toString(QStringLiteral("dd/MM/yyyy")));
        win.leave();
        EXPECT_FALSE(win.edit->hasFocus());
        EXPECT_EQ(win.edit->dateTime(), QDateTime(c.back, QTime(7, 30)));
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), QStringList());
    }
}

// ---- Text limits: characters as the database counts them, nothing cut ----

const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units, one character

TEST(TextLimit, CountsCharactersNotUnits)
{
    EXPECT_EQ(qoCharCount(u"abc"), 3);
    EXPECT_EQ(qoCharCount(QStringLiteral("a") + Emoji + Emoji), 3);
    EXPECT_EQ(qoCharCount(Emoji.left(1)), 1);  // a lone half still counts
}

// Types Text key by key, a character outside the basic plane as one key.
void typeChars(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(w, &press);
        i += n - 1;
    }
}

// Typed keys stop at the limit; a paste that would go past it keeps what fits, cut at the
// limit (never half a character), and is told with its length: refused whole, it was lost
// and the field saved without it.
TEST(Edit, MaxLengthTakesWholeCharactersAndCutsAPasteAtTheLimit)
{
    ombrit::test::ScriptedDialogs dialogs;
    const QString A = QStringLiteral("a");
    struct Case {
        int limit;
        QString start;
        QString typed;   // key by key
        QString pasted;  // at the end, after the typing
        QString text;
        int told = 0;  // the length told, when cut
    } cases[] = {
        {3, "", "abcd", "", "abc"},
        {3, "", A + Emoji + "b" + Emoji, "", A + Emoji + "b"},
        {3, "a", "", Emoji + Emoji, A + Emoji + Emoji},
        {3, "a", "", Emoji + Emoji + Emoji, A + Emoji + Emoji, 4},  // no half emoji
        {255, QString(254, u'x'), "", Emoji, QString(254, u'x') + Emoji},
        {255, "", "", QString(256, u'r'), QString(255, u'r'), 256},  // a remark one past its column
        {0, "", "abcdef", "", "abcdef"},  // no limit
    };
    for (const Case& c : cases) {
        dialogs.clear();
        Window<TqoEdit> win;
        win.edit->SetMaxLength(c.limit);
        EXPECT_EQ(win.edit->MaxLength(), c.limit);
        win.edit->setFocus();
        win.edit->setText(c.start);
        typeChars(win.edit, c.typed);
        win.edit->insert(c.pasted);
        EXPECT_EQ(win.edit->text(), c.text) << c.limit << " " << c.text.toStdString();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  c.told ? QStringList{QStringLiteral("Teks terlalu panjang: %1 karakter, dipotong menjadi %2 karakter.")
                                           .arg(c.told)
                                           .arg(c.limit)}
                         : QStringList())
            << c.limit << " " << c.text.toStdString();
    }
}

TEST(Memo, MaxLengthCutsWhatGoesPastAndTabLeaves)
{
    ombrit::test::ScriptedDialogs dialogs;
    Window<TqoMemo> win;
    win.edit->SetMaxLength(5);
    win.edit->setFocus();
    QTest::keyClicks(win.edit, QStringLiteral("abcdefgh"));
    EXPECT_EQ(win.edit->toPlainText(), QStringLiteral("abcde"));
    win.edit->setPlainText(QStringLiteral("abcd"));
    win.edit->moveCursor(QTextCursor::End);
    win.edit->insertPlainText(Emoji);  // one character: fits
    EXPECT_EQ(win.edit->toPlainText(), QStringLiteral("abcd") + Emoji);
    win.edit->setPlainText(QStringLiteral("ab"));
    win.edit->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.texts(TqoDialogService::Warning).isEmpty());
    win.edit->insertPlainText(QStringLiteral("cdefg"));  // a paste past the limit: its end cut
    EXPECT_EQ(win.edit->toPlainText(), QStringLiteral("abcde"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
              QStringList{QStringLiteral("Teks terlalu panjang: 7 karakter, dipotong menjadi 5 karakter.")});
    // Pasted in the middle, the paste's own end is cut; what stood after it stays.
    dialogs.clear();
    win.edit->setPlainText(QStringLiteral("a") + Emoji);
    QTextCursor middle = win.edit->textCursor();
    middle.setPosition(1);
    win.edit->setTextCursor(middle);
    win.edit->insertPlainText(Emoji + QStringLiteral("xyz"));
    EXPECT_EQ(win.edit->toPlainText(), QStringLiteral("a") + Emoji + QStringLiteral("xy") + Emoji);
    EXPECT_EQ(win.edit->textCursor().position(), 5) << "after what was kept of the paste";
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
              QStringList{QStringLiteral("Teks terlalu panjang: 6 karakter, dipotong menjadi 5 karakter.")});
    QTest::keyClick(win.edit, Qt::Key_Tab);
    EXPECT_TRUE(win.next->hasFocus());
}

// A length message names the field as the window shows it: the label left of it in its row
// (without " :" and the required mark), or the label given it as buddy.
TEST(TextLimit, TheMessageNamesTheFieldsCaption)
{
    ombrit::test::ScriptedDialogs dialogs;
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* remark = new QPlainTextEdit(&window);
    auto* name = new QLineEdit(&window);
    auto* buddy = new QLabel(QStringLiteral("&Kota"), &window);
    auto* city = new QLineEdit(&window);
    grid->addWidget(new QLabel(QStringLiteral("Keterangan :"), &window), 0, 0);
    grid->addWidget(remark, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nama Supplier : *"), &window), 1, 0);
    grid->addWidget(name, 1, 1);
    auto* below = new QVBoxLayout;
    below->addWidget(buddy);
    below->addWidget(city);
    buddy->setBuddy(city);
    grid->addLayout(below, 2, 0, 1, 2);
    ombrit::test::showActive(&window);
    qoLimitText(remark, 3);
    qoLimitText(name, 3);
    qoLimitText(city, 3);
    remark->insertPlainText(QStringLiteral("abcd"));
    name->insert(QStringLiteral("abcde"));
    city->insert(QStringLiteral("abcdef"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
              (QStringList{"Isian Keterangan terlalu panjang: 4 karakter, dipotong menjadi 3 karakter.",
                           "Isian Nama Supplier terlalu panjang: 5 karakter, dipotong menjadi 3 karakter.",
                           "Isian Kota terlalu panjang: 6 karakter, dipotong menjadi 3 karakter."}));
    EXPECT_EQ(qoFieldCaption(name), "Nama Supplier");
}

// A paste, a drop or a key on a field with a limit, in a line editor and a multi-line one,
// whatever the field held before. What does not fit is cut at the limit and told, naming the
// field; only one typed character at the limit is refused with a beep. Before, a change of
// one character was taken for a typed key: one character too many pasted over a full field
// was dropped with a beep (a line) or cut unseen (a memo).
TEST(TextLimit, WhatDoesNotFitIsCutAndToldWhateverTheFieldHeld)
{
    ombrit::test::ScriptedDialogs dialogs;
    enum How { Paste, Drop, Key };
    const struct Case {
        const char* reason;
        QString start;
        int from, length;  // the selection (the cursor when empty) the edit goes into
        How how;
        QString put;
        QString kept;
        int told;  // the length told when cut; 0: nothing said
    } cases[] = {
        {"over an empty field", "", 0, 0, Paste, "abcdef", "abcde", 6},
        {"over a shorter text", "ab", 2, 0, Paste, "cdef", "abcde", 6},
        {"one character over a full field", "abcde", 5, 0, Paste, "f", "abcde", 6},
        {"a text one longer over the whole full field", "abcde", 0, 5, Paste, "uvwxyz", "uvwxy", 6},
        {"into a selection, one longer than it", "abcde", 1, 2, Paste, "XYZ", "aXYde", 6},
        {"in the middle: the paste's end is cut, the text after it stays", "abcd", 2, 0, Paste, "XY", "abXcd", 6},
        {"beyond the basic plane: never half a character", "abcd", 4, 0, Paste, Emoji + Emoji, "abcd" + Emoji, 6},
        {"a paste that fits exactly", "abc", 3, 0, Paste, "de", "abcde", 0},
        {"dropped over a full field", "abcde", 5, 0, Drop, "f", "abcde", 6},
        {"dropped into a shorter text", "abc", 3, 0, Drop, "defg", "abcde", 7},
        {"a key typed at the limit: a beep", "abcde", 5, 0, Key, "f", "abcde", 0},
        {"a key typed over a selection of a full field fits", "abcde", 4, 1, Key, "z", "abcdz", 0},
    };
    const auto put = [](QWidget* Target, const Case& c) {
        switch (c.how) {
        case Paste:
            QApplication::clipboard()->setText(c.put);
            QTest::keyClick(Target, Qt::Key_V, Qt::ControlModifier);
            break;
        case Drop: {
            QMimeData mime;
            mime.setText(c.put);
            const QPoint at(Target->width() - 2, 4);
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Target, &move);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Target, &drop);
            break;
        }
        case Key:
            typeChars(Target, c.put);
            break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        dialogs.clear();
        const QString told = QStringLiteral("Isian Keterangan terlalu panjang: %1 karakter, dipotong menjadi 5 karakter.")
                                 .arg(c.told);
        {
            SCOPED_TRACE("line");
            Window<TqoEdit> win;
            win.caption(QStringLiteral("Keterangan :"));
            win.edit->SetMaxLength(5);
            win.edit->setText(c.start);
            win.enter();
            win.edit->setSelection(c.from, c.length);
            if (c.length == 0) win.edit->setCursorPosition(c.from);
            put(win.edit, c);
            EXPECT_EQ(win.edit->text(), c.kept);
            QApplication::processEvents();
            EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), c.told ? QStringList{told} : QStringList());
            // Nothing past the limit comes back by undo.
            QTest::keyClick(win.edit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_LE(qoCharCount(win.edit->text()), 5);
        }
        dialogs.clear();
        {
            SCOPED_TRACE("memo");
            Window<TqoMemo> win;
            win.caption(QStringLiteral("Keterangan :"));
            win.edit->SetMaxLength(5);
            win.edit->setPlainText(c.start);
            win.enter();
            QTextCursor cursor = win.edit->textCursor();
            cursor.setPosition(c.from);
            cursor.setPosition(c.from + c.length, QTextCursor::KeepAnchor);
            win.edit->setTextCursor(cursor);
            put(c.how == Drop ? win.edit->viewport() : win.edit, c);
            EXPECT_EQ(win.edit->toPlainText(), c.kept);
            QApplication::processEvents();
            EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), c.told ? QStringList{told} : QStringList());
            QTest::keyClick(win.edit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_LE(qoCharCount(win.edit->toPlainText()), 5);
        }
    }
}

// An upper-case field cut at its limit is told once, with what was pasted, and keeps the cut
// text in upper case.
TEST(TextLimit, AnUpperCaseFieldCutIsToldOnce)
{
    ombrit::test::ScriptedDialogs dialogs;
    Window<TqoEdit> win;
    win.caption(QStringLiteral("No. Referensi :"));
    win.edit->SetUpperCase(true);
    win.edit->SetMaxLength(5);
    win.edit->setText(QStringLiteral("ABCDE"));
    win.enter();
    win.edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("uvwxyz"));
    QTest::keyClick(win.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(win.edit->text(), QStringLiteral("UVWXY"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
              QStringList{"Isian No. Referensi terlalu panjang: 6 karakter, dipotong menjadi 5 karakter."});
}

TEST(IntegerEdit, ReadOnlyRefusesTyping)
{
    Window<TqoIntegerEdit> win;
    win.edit->SetValue(7);
    win.edit->SetReadOnly(true);
    win.type(QStringLiteral("5"));
    EXPECT_EQ(win.edit->text(), QStringLiteral("7"));
    EXPECT_EQ(win.edit->Value(), 7);
}

// ---- Key filter ----

struct KeyCase {
    const char* start;  // text before typing, with the cursor at its end
    const char* keys;
    bool allowNeg;
    const char* text;
};

template <class Edit>
void checkKeys(const KeyCase& c)
{
    Window<Edit> win;
    win.edit->SetAllowNeg(c.allowNeg);
    win.enter();
    win.edit->setText(QString::fromUtf8(c.start));
    QTest::keyClicks(win.edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(win.edit->text(), QString::fromUtf8(c.text)) << c.start << " + " << c.keys;
}

TEST(IntegerEdit, KeyFilter)
{
    // Only a refused minus is filtered: everything else stays as typed, to be read (or
    // refused with a message) on leaving.
    const KeyCase cases[] = {
        {"", "12a3", true, "12a3"},
        {"", "1.234", true, "1.234"},
        {"", "-5", true, "-5"},
        {"", "-5", false, "5"},
        {"", "1+2/ ", true, "1+2/ "},
    };
    for (const KeyCase& c : cases) checkKeys<TqoIntegerEdit>(c);
}

TEST(FloatEdit, KeyFilter)
{
    const KeyCase cases[] = {
        {"", "12.5", true, "12.5"},
        {"", ".5", true, ".5"},  // an empty editor takes a separator
        {"", ",5", true, ",5"},
        {"", "1.234.567,5", true, "1.234.567,5"},  // grouped as the locale writes it
        {"", "abc1e2", true, "abc1e2"},            // kept, to be refused on leaving
        {"", "-3", true, "-3"},
        {"", "-3", false, "3"},
    };
    for (const KeyCase& c : cases) checkKeys<TqoFloatEdit>(c);
}

TEST(NumberEdits, CtrlCombinationsAreNotFiltered)
{
    Window<TqoIntegerEdit> win;
    win.type(QStringLiteral("123"));
    QTest::keyClick(win.edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(win.edit->selectedText(), QStringLiteral("123"));
}

// ---- Leaving: conversion and formatting ----

struct LeaveCase {
    const char* typed;  // or pasted: the key filter is not in the way
    bool accepted;     // else a message, the focus stays and the stored number is unchanged
    const char* text;  // after leaving
    double value;
};

template <class Edit>
void checkLeave(const LeaveCase& c, const QLocale& locale)
{
    ScopedLocale scoped(locale);
    ombrit::test::ScriptedDialogs dialogs;
    Window<Edit> win;
    win.edit->SetValue(9);
    win.enter();
    win.edit->setText(QString::fromUtf8(c.typed));
    win.leave();
    const QString where = locale.name() + QStringLiteral(" typed \"") + QString::fromUtf8(c.typed) + u'"';
    EXPECT_EQ(win.edit->hasFocus(), !c.accepted) << where.toStdString();
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning).size(), c.accepted ? 0 : 1) << where.toStdString();
    EXPECT_EQ(win.edit->text(), QString::fromUtf8(c.text)) << where.toStdString();
    EXPECT_DOUBLE_EQ(double(win.edit->Value()), c.value) << where.toStdString();
    if (!c.accepted) {  // the number stays as it was when the editor is left some other way
        win.edit->setText(QStringLiteral("x"));
        EXPECT_DOUBLE_EQ(double(win.edit->Value()), 9) << where.toStdString();
    }
}

TEST(IntegerEdit, LeavingFormatsOrKeepsTheFocus)
{
    const LeaveCase indonesian[] = {
        {"1234567", true, "1.234.567", 1234567},
        {"1.234.567", true, "1.234.567", 1234567},
        {"-42", true, "-42", -42},
        {"0", true, "0", 0},
        {"", false, "", 9},
        {"1,5", false, "1,5", 9},
        {"12a3", false, "12a3", 9},
        {"99999999999", false, "99999999999", 9},
        {"2147483648", false, "2147483648", 9},
        {"-", false, "-", 9},
    };
    for (const LeaveCase& c : indonesian) checkLeave<TqoIntegerEdit>(c, Indonesian);
    const LeaveCase english[] = {
        {"1234567", true, "1,234,567", 1234567},
        {"2147483647", true, "2,147,483,647", 2147483647},
    };
    for (const LeaveCase& c : english) checkLeave<TqoIntegerEdit>(c, English);
}

TEST(FloatEdit, LeavingTakesEitherSeparator)
{
    const LeaveCase indonesian[] = {
        {"2,75", true, "2,75", 2.75},
        {"2.75", true, "2,75", 2.75},  // swapped
        {"1234567,5", true, "1.234.567,50", 1234567.5},
        {"-0,5", true, "(0,50)", -0.5},  // as the lists show amounts
        {",5", true, "0,50", 0.5},
        {"1,005", false, "1,005", 9},  // a third decimal would be rounded away unseen
        {"1.234,56", true, "1.234,56", 1234.56},
        {"1.234", true, "1.234,00", 1234},
        {"", false, "", 9},
        {",", false, ",", 9},
        {"1+2", false, "1+2", 9},
        {"1e5", false, "1e5", 9},
        {"l00000", false, "l00000", 9},
        {"1,234.5", false, "1,234.5", 9},  // grouped the other way round
    };
    for (const LeaveCase& c : indonesian) checkLeave<TqoFloatEdit>(c, Indonesian);
    const LeaveCase english[] = {
        {"2.75", true, "2.75", 2.75},
        {"2,75", true, "2.75", 2.75},  // swapped
        {"1234567.5", true, "1,234,567.50", 1234567.5},
        {"", false, "", 9},
    };
    for (const LeaveCase& c : english) checkLeave<TqoFloatEdit>(c, English);
}

TEST(FloatEdit, GroupedTextReadsAsTheLocaleWritesIt)
{
    checkLeave<TqoFloatEdit>({"1.234,5", true, "1.234,50", 1234.5}, Indonesian);
    checkLeave<TqoFloatEdit>({"1,234.5", true, "1,234.50", 1234.5}, English);
    checkLeave<TqoFloatEdit>({"1.234,5", false, "1.234,5", 9}, English);
}

TEST(NumberEdits, DisplayFormats)
{
    struct Case {
        const char* format;
        double value;
        const char* indonesian;
        const char* english;
    };
    const Case floats[] = {
        {"#,##0.##", 1234.5, "1.234,5", "1,234.5"},
        {"#,##0.##", 12, "12", "12"},
        {"#,##0.## %", 10.25, "10,25 %", "10.25 %"},
        {"###0.00", 1234.5, "1234,50", "1234.50"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)", "(1,234.50)"},
    };
    for (const Case& c : floats) {
        for (bool id : {true, false}) {
            ScopedLocale scoped(id ? Indonesian : English);
            TqoFloatEdit e;
            e.SetDisplayFormat(QString::fromUtf8(c.format));
            e.SetValue(c.value);
            EXPECT_EQ(e.text(), QString::fromUtf8(id ? c.indonesian : c.english)) << c.format;
            EXPECT_DOUBLE_EQ(e.Value(), c.value) << c.format;  // the stored number, not the text
        }
    }
    TqoIntegerEdit days;
    days.SetValue(1500);
    days.SetDisplayFormat(QStringLiteral("#,##0 hari"));
    EXPECT_EQ(days.text(), QStringLiteral("1.500 hari"));
    EXPECT_EQ(days.Value(), 1500);
}

TEST(NumberEdits, CreatedShowingZero)
{
    EXPECT_EQ(TqoIntegerEdit().text(), QStringLiteral("0"));
    EXPECT_EQ(TqoFloatEdit().text(), QStringLiteral("0,00"));
    ScopedLocale scoped(English);
    EXPECT_EQ(TqoFloatEdit().text(), QStringLiteral("0.00"));
}

// ---- Entering and reading ----

TEST(FloatEdit, EnteringShowsThePlainNumberSelected)
{
    for (bool id : {true, false}) {
        ScopedLocale scoped(id ? Indonesian : English);
        Window<TqoFloatEdit> win;
        win.edit->SetValue(1234.5);
        EXPECT_EQ(win.edit->text(), id ? QStringLiteral("1.234,50") : QStringLiteral("1,234.50"));
        win.enter();
        // No grouping, the pattern's two decimals, as the formatted text has them.
        const QString plain = id ? QStringLiteral("1234,50") : QStringLiteral("1234.50");
        EXPECT_EQ(win.edit->text(), plain);
        EXPECT_EQ(win.edit->selectedText(), plain);
    }
}

TEST(NumberEdits, EnteringByMouseSelectsNothing)
{
    Window<TqoIntegerEdit> win;
    win.edit->SetValue(1234);
    QTest::mouseClick(win.edit, Qt::LeftButton);
    EXPECT_TRUE(win.edit->hasFocus());
    EXPECT_EQ(win.edit->text(), QStringLiteral("1234"));
    EXPECT_FALSE(win.edit->hasSelectedText());
}

// What a window reads while the user is still in the editor is what he typed, read as
// leaving would read it; text that is not a number reads as the stored number, and the
// editor refuses it when the window asks before a save.
TEST(NumberEdits, ReadingWhileTypingGivesTheTypedNumber)
{
    ombrit::test::ScriptedDialogs dialogs;
    Window<TqoIntegerEdit> ints;
    ints.edit->SetValue(3);
    for (const auto& [typed, value] : {std::pair{"15", 15}, {"015", 15}, {"-", 3}}) {
        ints.type(QString::fromUtf8(typed));
        EXPECT_EQ(ints.edit->Value(), value) << typed;
    }

    struct Case {
        const char* typed;
        const char* value;  // as Currency text
        bool takes;         // CheckInput
        const char* warning = "";
    } cases[] = {
        {"2,5", "2.5", true},
        {"2,50", "2.5", true},
        {"2.5", "2.5", true},  // the other separator, as on leaving
        {"0500", "500", true},
        {"2500000,00", "2500000", true},
        {"1500,50", "1500.5", true},
        {"1.234,56", "1234.56", true},  // grouped as the locale writes it
        {"1.234", "1234", true},
        {",", "3", false, "',' bukan angka yang sah."},
        {"", "3", false, "Angka harus diisi."},
        {"1e5", "3", false, "'1e5' bukan angka yang sah."},
        {"l00000", "3", false, "'l00000' bukan angka yang sah."},
    };
    Window<TqoFloatEdit> floats;
    floats.edit->SetValue(3);
    for (const Case& c : cases) {
        dialogs.clear();
        floats.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(floats.edit->CurrencyValue().toSql(), QString::fromUtf8(c.value)) << c.typed;
        EXPECT_EQ(floats.edit->CheckInput(), c.takes) << c.typed;
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  c.takes ? QStringList() : QStringList{QString::fromUtf8(c.warning)})
            << c.typed;
        EXPECT_TRUE(floats.edit->hasFocus());
    }
}

// ---- The sign of a typed number ----

namespace {

// What came of a typed text: the number taken (or the former one kept), what the editor shows
// and the words said.
struct SignOutcome {
    bool taken = false;
    QString value;
    QString shown;
    QStringList told;
    bool operator==(const SignOutcome&) const = default;
};

// Types Text into an editor holding 9 (pasted: the key filter is not in the way) and leaves
// it with Tab, or, Save, as F2 does: the editor asked whether its text can be taken, and then
// left.
template <class Edit>
SignOutcome signOutcome(bool Negatives, const QString& Text, bool Save)
{
    ombrit::test::ScriptedDialogs dialogs;
    Window<Edit> win;
    win.edit->SetAllowNeg(Negatives);
    win.edit->SetValue(9);
    win.enter();
    win.edit->setText(Text);
    SignOutcome out;
    if (Save) {
        out.taken = win.edit->CheckInput();
        if (out.taken) win.next->setFocus(Qt::OtherFocusReason);
    } else {
        win.leave();
        out.taken = !win.edit->hasFocus();
    }
    QApplication::processEvents();
    if constexpr (std::is_same_v<Edit, TqoFloatEdit>)
        out.value = win.edit->CurrencyValue().toSql();
    else
        out.value = QString::number(win.edit->Value());
    out.shown = win.edit->text();
    out.told = dialogs.texts(TqoDialogService::Warning);
    return out;
}

}  // namespace

// A typed text is read once, one way: left with Tab or saved with F2, the same number is
// taken and shown, or the same words refuse it with the text kept and the former number
// held. Minus or plus zero, in any spelling, is 0 (never shown as a negative 0); a sign
// alone, twice or behind the digits is no number. The editors: whole numbers and amounts,
// each with and without negatives.
TEST(NumberEdits, ASignIsReadTheSameOnTabAsOnTheSave)
{
    ScopedLocale scoped(Indonesian);
    const QString negative = QStringLiteral("Nilai tidak boleh lebih kecil dari 0.");
    const QString whole = QStringLiteral("Nilai harus bilangan bulat.");
    const auto notANumber = [](const char* Text) { return QStringLiteral("'%1' bukan angka yang sah.").arg(QLatin1String(Text)); };
    const struct {
        const char* why;
        const char* typed;
        // What each editor takes, as its number's text, or the words that refuse it: whole
        // numbers with and without negatives, amounts with and without negatives.
        QString taken[4];
    } cases[] = {
        {"minus zero is 0", "-0", {"0", "0", "0", "0"}},
        {"minus zero after a space is 0", " -0", {"0", "0", "0", "0"}},
        {"plus zero is 0", "+0", {"0", "0", "0", "0"}},
        {"minus zero with decimals is 0", "-0,00", {"0", "0", "0", "0"}},
        {"a sign alone is no number", "-", {notANumber("-"), notANumber("-"), notANumber("-"), notANumber("-")}},
        {"two signs are no number", "--1", {notANumber("--1"), notANumber("--1"), notANumber("--1"), notANumber("--1")}},
        {"a sign behind the digits is no number", "1-", {notANumber("1-"), notANumber("1-"), notANumber("1-"), notANumber("1-")}},
        {"a sign behind zero is no number", "0-", {notANumber("0-"), notANumber("0-"), notANumber("0-"), notANumber("0-")}},
        {"a negative number where negatives are refused", "-5", {"-5", negative, "-5", negative}},
        {"a negative fraction: no whole number, and negative", "-0,5", {whole, whole, "-0.5", negative}},
    };
    for (const auto& c : cases)
        for (int kind = 0; kind < 4; ++kind) {
            const bool negatives = kind % 2 == 0;
            SCOPED_TRACE(std::string(c.why) + (kind < 2 ? ", whole number" : ", amount") +
                         (negatives ? " with negatives" : " without negatives"));
            const QString typed = QString::fromLatin1(c.typed);
            const SignOutcome tab = kind < 2 ? signOutcome<TqoIntegerEdit>(negatives, typed, false)
                                             : signOutcome<TqoFloatEdit>(negatives, typed, false);
            const SignOutcome save = kind < 2 ? signOutcome<TqoIntegerEdit>(negatives, typed, true)
                                              : signOutcome<TqoFloatEdit>(negatives, typed, true);
            EXPECT_EQ(tab.taken, save.taken);
            EXPECT_EQ(tab.value, save.value);
            EXPECT_EQ(tab.shown, save.shown);
            EXPECT_EQ(tab.told, save.told);
            const bool words = c.taken[kind].contains(u' ');
            EXPECT_EQ(tab.taken, !words);
            if (words) {
                EXPECT_EQ(tab.told, QStringList{c.taken[kind]});
                EXPECT_EQ(tab.shown, typed);
                EXPECT_EQ(tab.value, QStringLiteral("9"));
            } else {
                EXPECT_TRUE(tab.told.isEmpty());
                EXPECT_EQ(tab.value, c.taken[kind]);
                if (tab.value == QStringLiteral("0"))
                    EXPECT_FALSE(tab.shown.startsWith(u'(') || tab.shown.startsWith(u'-')) << tab.shown.toStdString();
            }
        }
}

// Money is a 64-bit count of ten-thousandths: larger amounts are refused where they are
// typed, on leaving and when a window asks before a save, never stored cut or wrapped.
TEST(FloatEdit, AmountsBeyondTheRangeOfMoneyAreRefusedWithAWarning)
{
    ombrit::test::ScriptedDialogs dialogs;
    const QString range = Currency::RangeText();
    EXPECT_EQ(range, QStringLiteral("Nilai melebihi batas: paling besar 922.337.203.685.477,58, "
                                    "paling kecil -922.337.203.685.477,58."));
    struct Case {
        const char* typed;
        bool fits;
    } cases[] = {
        {"922337203685477,5807", true},
        {"-922337203685477,5807", true},
        {"922337203685477,5808", false},
        {"999999999999999", false},
        {"-1000000000000000", false},
    };
    for (const Case& c : cases) {
        Window<TqoFloatEdit> win;
        win.edit->SetDecimals(4);  // all that money holds
        win.edit->SetValue(9);
        dialogs.clear();
        win.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(win.edit->CheckInput(), c.fits) << c.typed;
        win.leave();
        EXPECT_EQ(win.edit->hasFocus(), !c.fits) << c.typed;
        const QString stored = QString::fromUtf8(c.typed).replace(u',', u'.');
        EXPECT_EQ(win.edit->CurrencyValue().toSql(), c.fits ? stored : QStringLiteral("9")) << c.typed;
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  c.fits ? QStringList() : (QStringList{range, range}))
            << c.typed;
    }
}

// A window's own bound on an amount editor (a percent at most 100) refuses a number typed
// past it as the range does: on leaving, the focus and the text kept, the number held before
// still the one read; and once more when the window asks before a save. Pasted with
// thousands separators it is read whole, never cut.
TEST(FloatEdit, AWindowsBoundRefusesAsTheRangeDoes)
{
    ScopedLocale scoped(Indonesian);
    ombrit::test::ScriptedDialogs dialogs;
    const QString above = QStringLiteral("Disc (%) harus lebih kecil dari atau sama dengan 100.");
    const struct {
        const char* typed;
        const char* taken;  // nullptr: refused
    } cases[] = {
        {"100", "100"}, {"100,00", "100"}, {"0", "0"}, {"100,01", nullptr}, {"1.000.000", nullptr},
        {"99999999999999,99", nullptr}, {"922337203685477,58", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Window<TqoFloatEdit> win;
        win.edit->SetValue(9);
        win.edit->Bound = [&](Currency Value) { return Value > Currency(100) ? above : QString(); };
        dialogs.clear();
        win.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(win.edit->Refuses(), !c.taken);
        EXPECT_EQ(win.edit->CheckInput(), bool(c.taken));
        win.leave();
        EXPECT_EQ(win.edit->hasFocus(), !c.taken);
        EXPECT_EQ(win.edit->CurrencyValue().toSql(), c.taken ? QLatin1String(c.taken) : QLatin1String("9"));
        if (c.taken) {
            EXPECT_TRUE(dialogs.shown.isEmpty());
            continue;
        }
        EXPECT_EQ(win.edit->text(), QString::fromUtf8(c.typed));
        // Past the range of money the range speaks; else the bound, in its own words.
        const QString words = Currency::parse(QString::fromUtf8(c.typed).remove(u'.').replace(u',', u'.'))
                                  ? above
                                  : Currency::RangeText();
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), (QStringList{words, words}));
    }
}

// A negative number written by the window is shown and read as its absolute value; one
// pasted is refused as other text is, naming the field, never taken without its sign.
TEST(NumberEdits, NegativesRefusedAreShownAndReadAbsolute)
{
    ombrit::test::ScriptedDialogs dialogs;
    Window<TqoIntegerEdit> ints;
    ints.caption(QStringLiteral("Tempo :"));
    ints.edit->SetAllowNeg(false);
    ints.edit->SetValue(-5);
    EXPECT_EQ(ints.edit->text(), QStringLiteral("5"));
    EXPECT_EQ(ints.edit->Value(), 5);
    ints.enter();
    ints.edit->setText(QStringLiteral("-8"));
    EXPECT_EQ(ints.edit->Value(), 5);
    EXPECT_FALSE(ints.edit->CheckInput());
    ints.leave();
    EXPECT_TRUE(ints.edit->hasFocus());
    EXPECT_EQ(ints.edit->text(), QStringLiteral("-8"));
    EXPECT_EQ(ints.edit->Value(), 5);
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
              QStringList(2, QStringLiteral("Tempo: Nilai tidak boleh lebih kecil dari 0.")));

    TqoFloatEdit floats;
    floats.SetAllowNeg(false);
    floats.SetValue(-5);
    EXPECT_EQ(floats.text(), QStringLiteral("5,00"));
    EXPECT_DOUBLE_EQ(floats.Value(), 5);
    floats.SetCurrencyValue(Currency::fromRaw(-12345));
    EXPECT_EQ(floats.CurrencyValue(), Currency::fromRaw(12345));
}

// ---- Money ----

TEST(FloatEdit, MoneyIsExactBeyondWhatADoubleHolds)
{
    Window<TqoFloatEdit> win;
    win.edit->SetDecimals(4);
    win.type(QStringLiteral("123456789012,3456"));
    EXPECT_EQ(win.edit->CurrencyValue(), Currency::fromRaw(1234567890123456));  // while typing
    win.leave();
    EXPECT_EQ(win.edit->text(), QStringLiteral("123.456.789.012,35"));
    EXPECT_EQ(win.edit->CurrencyValue(), Currency::fromRaw(1234567890123456));

    win.edit->SetDisplayFormat(QStringLiteral("#,##0.####"));
    win.edit->SetCurrencyValue(Currency::fromRaw(9876543210987651));
    EXPECT_EQ(win.edit->text(), QStringLiteral("987.654.321.098,7651"));
    win.enter();
    EXPECT_EQ(win.edit->text(), QStringLiteral("987654321098,7651"));
    win.leave();
    EXPECT_EQ(win.edit->CurrencyValue(), Currency::fromRaw(9876543210987651));

    // More than four decimals are refused, never rounded.
    ombrit::test::ScriptedDialogs dialogs;
    win.type(QStringLiteral("-0,00005"));
    win.leave();
    EXPECT_TRUE(win.edit->hasFocus());
    EXPECT_EQ(win.edit->CurrencyValue(), Currency::fromRaw(9876543210987651));
    EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
              QStringList{QStringLiteral("Nilai paling banyak 4 angka di belakang koma.")});
}

// A typed number takes no more decimals than the editor's places (its column's): more would
// be rounded away unseen, so they are refused on leaving and before a save, naming the field,
// and the number stays as it was. A number the window put there with more (worked out) is
// taken back unchanged when the editor is entered and left.
TEST(FloatEdit, DecimalsPastItsPlacesAreRefusedNamingTheField)
{
    ombrit::test::ScriptedDialogs dialogs;
    struct Case {
        int places;
        const char* typed;
        const char* stored;  // CurrencyValue afterwards
        bool taken;
    } cases[] = {
        {2, "0,01", "0.01", true},
        {2, "0,001", "9", false},
        {2, "0,005", "9", false},
        {2, "1.234,567", "9", false},
        {2, "2,500", "2.5", true},  // zeros past the places lose nothing
        {0, "1,5", "9", false},
        {6, "15000,123456", "15000.1235", true},  // a rate: its column keeps six
    };
    for (const Case& c : cases) {
        Window<TqoFloatEdit> win;
        win.caption(QStringLiteral("HPP :"));
        win.edit->SetDecimals(c.places);
        win.edit->SetValue(9);
        dialogs.clear();
        win.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(win.edit->CheckInput(), c.taken) << c.typed;
        win.leave();
        EXPECT_EQ(win.edit->hasFocus(), !c.taken) << c.typed;
        EXPECT_EQ(win.edit->CurrencyValue().toSql(), QString::fromUtf8(c.stored)) << c.typed;
        const QString refusal = c.places == 0 ? QStringLiteral("HPP: Nilai harus bilangan bulat.")
                                              : QStringLiteral("HPP: Nilai paling banyak %1 angka di belakang koma.").arg(c.places);
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning), c.taken ? QStringList() : QStringList(2, refusal))
            << c.typed;
    }
    Window<TqoFloatEdit> worked;
    worked.edit->SetCurrencyValue(Currency::fromRaw(12345));
    dialogs.clear();
    worked.enter();
    EXPECT_TRUE(worked.edit->CheckInput());
    worked.leave();
    EXPECT_FALSE(worked.edit->hasFocus());
    EXPECT_EQ(worked.edit->CurrencyValue(), Currency::fromRaw(12345));
    EXPECT_TRUE(dialogs.texts(TqoDialogService::Warning).isEmpty());
}

TEST(FloatEdit, ValueTakesFifteenSignificantDigits)
{
    TqoFloatEdit e;
    e.SetValue(0.1 + 0.2);
    EXPECT_EQ(e.CurrencyValue(), Currency::fromRaw(3000));
    e.SetDisplayFormat(QStringLiteral("#,##0.##########"));
    EXPECT_EQ(e.text(), QStringLiteral("0,3"));
}